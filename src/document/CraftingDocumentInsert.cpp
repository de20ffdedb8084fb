// Adding new content to the document: builders that add into a named
// container, and insertion of ready-made elements centred on the canvas.
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/GroupElement.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/PathElement.h"
#include "document/PathProperties.h"
#include "document/StreamBytes.h"
#include "document/lettering/LetteringElement.h"
#include "geometry/svg/EmbeddedSvgElement.h"

#include <algorithm>
#include <stdexcept>

namespace document {

namespace {

ICraftingDocumentElementWithChildren& namedContainer(const CraftingDocument& doc, const std::optional<std::string>& name,
                                                     std::string_view messagePrefix) {
    if (!name) return dynamic_cast<ICraftingDocumentElementWithChildren&>(*doc.RootElement());
    for (ICraftingDocumentElement* element : doc.Elements()) {
        if (element->Name() != *name) continue;
        if (auto* container = dynamic_cast<ICraftingDocumentElementWithChildren*>(element)) return *container;
        break;
    }
    throw std::invalid_argument(std::string(messagePrefix) + *name);
}

void appendTo(ICraftingDocumentElementWithChildren& container, std::unique_ptr<ICraftingDocumentElement> element) {
    element->SetParent(dynamic_cast<ICraftingDocumentElement*>(&container));
    container.GetChildList().push_back(std::move(element));
}

void checkInsertIndex(document::RootElement& root, std::optional<int> index) {
    if (index && (*index < 0 || *index > static_cast<int>(root.GetChildList().size())))
        throw std::out_of_range("indexToPutAt");
}

std::vector<ICraftingDocumentElement*> leavesOf(const std::vector<ICraftingDocumentElement*>& elements) {
    return CraftingExtensions::GetLeafNodes(elements).toVector();
}

} // namespace

void CraftingDocument::AddPath(std::string_view pathData, std::optional<CraftingDocumentRGB> fill, FillRule fillRule,
                               std::optional<CraftingDocumentRGB> strokeColor, std::optional<float> strokeWidthInMm,
                               std::optional<std::string> addToNamedElement, std::optional<CraftingMatrix> transform) {
    ICraftingDocumentElementWithChildren& container =
        namedContainer(*this, addToNamedElement, "Couldn't find element with name=");
    auto path = std::make_unique<PathElement>();
    path->SetFill(fill);
    path->SetFillRule(fillRule);
    path->SetStroke(strokeColor);
    path->SetStrokeWidth(strokeWidthInMm);
    path->SetPathD(pathData);
    if (transform) path->SetTransform(transform);
    appendTo(container, std::move(path));
}

void CraftingDocument::AddGroup(std::optional<std::string> addToNamedGroup, std::optional<std::string> nameOfNewGroup,
                                std::optional<CraftingMatrix> transform) {
    ICraftingDocumentElementWithChildren& container =
        namedContainer(*this, addToNamedGroup, "Couldn't find group with name=");
    auto group = std::make_unique<GroupElement>();
    if (nameOfNewGroup) {
        group->SetName(nameOfNewGroup);
        if (transform) group->SetTransform(transform);
    }
    appendTo(container, std::move(group));
}

void CraftingDocument::AddEmbeddedSvg(std::string_view svg, std::optional<std::string> addToNamedElement,
                                      std::optional<CraftingMatrix> transform) {
    ICraftingDocumentElementWithChildren& container =
        namedContainer(*this, addToNamedElement, "Couldn't find element with name=");
    std::unique_ptr<geometry::EmbeddedSvgElement> element = geometry::EmbeddedSvgElement::Create(svg);
    if (!element) return;
    if (transform) element->SetTransform(transform);
    if (!addToNamedElement && m_multiplyProperties.MultiplyEnabled) element->SetForMultiply(true);
    appendTo(container, std::move(element));
}

void CraftingDocument::AddLettering(std::string_view text, const LetteringProperties& letteringProperties,
                                    const PathProperties& pathProperties, CraftingDocumentRGB materialColor) {
    LetteringElement lettering;
    lettering.SetPathType(pathProperties.PathType);
    lettering.SetPenType(pathProperties.PenType);
    lettering.SetFillRule(pathProperties.FillRule);
    lettering.SetFill(pathProperties.Fill);
    lettering.SetStroke(pathProperties.Stroke);
    lettering.SetStrokeWidth(pathProperties.StrokeWidth);
    lettering.SetStrokeOpacity(pathProperties.StrokeOpacity);
    lettering.SetGuideColor(pathProperties.GuideColor);
    lettering.SetMaterialColor(materialColor);
    lettering.SetIsSelected(true);
    lettering.SetLetteringProperties(text, letteringProperties);

    const gfx::Rect r = lettering.TightTransformedBoundingRect().value_or(gfx::Rect{});
    gfx::Point sourceCentre = r.center();
    const std::vector<ICraftingDocumentElement*> selected = SelectedObjects().toVector();
    const std::optional<gfx::Rect> s = CraftingExtensions::CalculateTotalTransformedBounds(leavesOf(selected));
    if (!selected.empty() && s) {
        // Centred under the selection, its top 5 mm below the selection's bottom.
        sourceCentre = {r.centerX() + _widthInMm / 2 - s->centerX(),
                        r.centerY() - r.height() / 2 - 5 + _heightInMm / 2 - s->bottom};
    }
    Insert({&lettering}, sourceCentre);
}

void CraftingDocument::InsertSVG(std::istream& stream, std::optional<std::string> objectName, std::optional<int> DPI) {
    // Every refusal reaches the caller, which shows it: an import that silently
    // adds nothing looks like a broken button.
    const std::optional<std::string> text = ReadStreamText(stream, geometry::svg::SvgDocument::kMaxSourceBytes);
    if (!text) throw CraftingDocumentOpenSaveException(geometry::svg::SvgDocument::TooLargeError());
    std::string whyNot;
    std::unique_ptr<geometry::EmbeddedSvgElement> element = geometry::EmbeddedSvgElement::Create(*text, DPI, &whyNot);
    if (!element) throw CraftingDocumentOpenSaveException(whyNot);
    element->SetName(objectName.value_or(""));
    const gfx::Rect bounds = element->TightTransformedBoundingRect().value_or(gfx::Rect{});
    if (_widthInMm == 0 || _heightInMm == 0) ChangeDocumentSize(bounds.width() + 20, bounds.height() + 20);
    Insert({element.get()}, bounds.center());
}

void CraftingDocument::Insert(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre) {
    std::shared_ptr<document::RootElement> newRoot = _rootElement->CloneRoot();
    if (m_multiplyProperties.MultiplyEnabled) {
        newRoot->SetForMultiply(true);
        for (ICraftingDocumentElement* element : elements) element->SetForMultiply(true);
    }
    InsertImpl(std::move(elements), sourceCentre, false, *newRoot);
    _rootElement = std::move(newRoot);
}

void CraftingDocument::InsertBorder(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre,
                                    std::optional<int> indexToPutAt) {
    // Checked before anything is marked: a refused insertion changes nothing.
    checkInsertIndex(*_rootElement, indexToPutAt);
    std::shared_ptr<document::RootElement> newRoot = _rootElement->CloneRoot();
    if (m_multiplyProperties.MultiplyEnabled) {
        newRoot->SetForMultiply(true);
        for (ICraftingDocumentElement* element : elements) element->SetForMultiply(true);
    }
    InsertImpl(std::move(elements), sourceCentre, false, *newRoot, indexToPutAt);
    _rootElement = std::move(newRoot);
}

std::unique_ptr<ICraftingDocumentElement> CraftingDocument::MakeClonedAndTranslatedIntoSingleGroupItem(
    const std::vector<ICraftingDocumentElement*>& elements, std::optional<gfx::Point> sourceCentre,
    bool positionElementsAsSource) const {
    if (!sourceCentre) {
        const std::optional<gfx::Rect> bounds = CraftingExtensions::CalculateTotalTransformedBounds(leavesOf(elements));
        sourceCentre = bounds ? bounds->center() : gfx::Point{0, 0};
    }
    const float dx = positionElementsAsSource ? 0 : _widthInMm / 2 - sourceCentre->x;
    const float dy = positionElementsAsSource ? 0 : _heightInMm / 2 - sourceCentre->y;
    std::vector<std::unique_ptr<ICraftingDocumentElement>> clones;
    for (ICraftingDocumentElement* element : elements) {
        std::unique_ptr<ICraftingDocumentElement> clone = element->Clone();
        if (dx != 0 || dy != 0) CraftingExtensions::TranslateElement(clone.get(), dx, dy);
        clones.push_back(std::move(clone));
    }
    if (clones.size() == 1) return std::move(clones.front());
    auto group = std::make_unique<GroupElement>();
    for (auto& clone : clones) group->Add(std::move(clone));
    return group;
}

void CraftingDocument::InsertImpl(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre,
                                  bool positionElementsAsSource, document::RootElement& newRootElement) {
    std::unique_ptr<ICraftingDocumentElement> item =
        MakeClonedAndTranslatedIntoSingleGroupItem(elements, sourceCentre, positionElementsAsSource);
    ICraftingDocumentElement* inserted = newRootElement.Add(std::move(item));

    ElementList& children = newRootElement.GetChildList();
    std::vector<ICraftingDocumentElement*> topLevel;
    for (const auto& child : children) topLevel.push_back(child.get());
    const int c = FindSelectedElementIndex(topLevel, true);
    const int last = static_cast<int>(children.size()) - 1;
    if (c >= 0 && children.size() >= 2 && c != last) {
        // Directly in front of the front-most element that holds a selection.
        std::unique_ptr<ICraftingDocumentElement> moved = std::move(children.back());
        children.pop_back();
        children.insert(children.begin() + c + 1, std::move(moved));
    }
    // Afterwards exactly the inserted item's leaves are selected.
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(&newRootElement)) element->SetIsSelected(false);
    for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(inserted)) leaf->SetIsSelected(true);
}

void CraftingDocument::InsertImpl(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre,
                                  bool positionElementsAsSource, document::RootElement& newRootElement,
                                  std::optional<int> indexToPutAt) {
    checkInsertIndex(newRootElement, indexToPutAt);
    ElementList& children = newRootElement.GetChildList();
    std::unique_ptr<ICraftingDocumentElement> item =
        MakeClonedAndTranslatedIntoSingleGroupItem(elements, sourceCentre, positionElementsAsSource);
    if (!indexToPutAt) return;
    item->SetParent(&newRootElement);
    children.insert(children.begin() + *indexToPutAt, std::move(item));
}

} // namespace document
