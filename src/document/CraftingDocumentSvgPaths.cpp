// Replacing the selected embedded SVG images by cut, pen or print paths.
#include "document/CraftingDocument.h"
#include "document/PathProperties.h"
#include "geometry/svg/ConvertSvgToCuttingPathExtension.h"

#include <algorithm>

namespace document {

namespace {

void removeFromParent(ICraftingDocumentElement* element) {
    auto* parent = dynamic_cast<ICraftingDocumentElementWithChildren*>(element->Parent());
    if (!parent) return;
    ElementList& siblings = parent->GetChildList();
    std::erase_if(siblings, [element](const auto& child) { return child.get() == element; });
}

void makePens(geometry::ExtractedPathsResult& result) {
    for (const auto& element : result.NewPaths) {
        auto& path = dynamic_cast<PathElement&>(*element);
        path.SetPathType(CraftingPathType::pen);
        path.SetMaterialColor(PathElement::DefaultMaterialColor());
    }
}

void makePrints(geometry::ExtractedPathsResult& result) {
    const bool strokesMatch = result.PathStrokes.size() == result.NewPaths.size();
    for (size_t i = 0; i < result.NewPaths.size(); ++i) {
        auto& path = dynamic_cast<PathElement&>(*result.NewPaths[i]);
        if (path.PathType() == CraftingPathType::print) continue;
        PathProperties properties;
        properties.PathType = CraftingPathType::print;
        properties.Fill = path.Fill();
        if (strokesMatch) std::tie(properties.Stroke, properties.StrokeWidth) = result.PathStrokes[i];
        // New paths are in no group yet, so their material is white.
        path.SetPathProperties(properties, PathElement::DefaultMaterialColor());
    }
}

} // namespace

geometry::ExtractedPathsResult CraftingDocument::ExtractPathsFromSelectedEmbeddedSvgs() {
    std::shared_ptr<document::RootElement> clone = _rootElement->CloneRoot();
    geometry::ExtractedPathsResult result =
        geometry::ConvertSvgToCuttingPathExtension::ExtractPathsFromSelectedEmbeddedSvgs(clone.get(), CraftingPathType::cut);
    result.Tree = std::move(clone);
    return result;
}

geometry::ExtractPathsStatus CraftingDocument::ConvertSelectedEmbeddedSvgs(CraftingPathType extractPathType) {
    std::shared_ptr<document::RootElement> clone = _rootElement->CloneRoot();
    geometry::ExtractedPathsResult result = geometry::ConvertSvgToCuttingPathExtension::ExtractPathsFromSelectedEmbeddedSvgs(clone.get(), extractPathType);
    if (result.Status == geometry::ExtractPathsStatus::failed_no_valid_paths_found) return result.Status;
    if (extractPathType == CraftingPathType::pen) makePens(result);
    if (extractPathType == CraftingPathType::print) makePrints(result);
    std::vector<ICraftingDocumentElement*> newPaths;
    for (const auto& path : result.NewPaths) newPaths.push_back(path.get());
    InsertImpl(newPaths, std::nullopt, true, *clone);
    for (ICraftingDocumentElement* image : result.ElementsToBeRemoved) removeFromParent(image);
    _rootElement = std::move(clone);
    CleanupSingletonOrEmptyGroups();
    return result.Status;
}

geometry::ExtractPathsStatus CraftingDocument::ConvertSelectedEmbeddedSvgsToCuttingPaths() {
    return ConvertSelectedEmbeddedSvgs(CraftingPathType::cut);
}

geometry::ExtractPathsStatus CraftingDocument::ConvertSelectedEmbeddedSvgsToPens() {
    return ConvertSelectedEmbeddedSvgs(CraftingPathType::pen);
}

geometry::ExtractPathsStatus CraftingDocument::ConvertSelectedEmbeddedSvgsToPrints() {
    return ConvertSelectedEmbeddedSvgs(CraftingPathType::print);
}

} // namespace document
