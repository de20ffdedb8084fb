// Path panel commands: three-state readers over the selection, setters with
// their "when it had none" defaults, and conversions between crafting types.
#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/lettering/LetteringElement.h"
#include "document/PathElement.h"
#include "document/PathProperties.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"

#include <initializer_list>

namespace document {

namespace {

constexpr CraftingDocumentRGB kBlack{0, 0, 0};
constexpr CraftingDocumentRGB kBlue{0, 0, 255};
constexpr float kPerforationLength = 3.0f;
constexpr float kGuideOpacity = 0.5f;

using PathType = CraftingPathType;

ICraftingDocumentPathElement* pathLike(ICraftingDocumentElement* element) {
    return CraftingElementTypeExtension::AsPathElement(element);
}

bool isOneOf(PathType type, std::initializer_list<PathType> types) {
    for (PathType t : types)
        if (t == type) return true;
    return false;
}

bool anyPathLike(const ICraftingDocumentPathElement&) {
    return true;
}

template <PathType Type>
bool ofType(const ICraftingDocumentPathElement& path) {
    return path.PathType() == Type;
}

// The first considered value, and whether every later one equals it.
template <typename T, typename Include, typename Read>
ICraftingDocument::SelectedValue<T> readThreeState(std::span<ICraftingDocumentElement* const> elements, Include include,
                                                   Read read) {
    PathPropertyState state = PathPropertyState::unknown;
    std::optional<T> value;
    for (ICraftingDocumentElement* element : elements) {
        const ICraftingDocumentPathElement* path = pathLike(element);
        if (!path || !include(*path)) continue;
        const std::optional<T> seen = read(*path);
        if (state == PathPropertyState::unknown) {
            value = seen;
            state = PathPropertyState::on;
        } else if (state == PathPropertyState::on && seen != value) {
            state = PathPropertyState::mixed;
        }
    }
    return {state, value};
}

std::optional<CraftingDocumentRGB> materialOf(const ICraftingDocumentPathElement& path) {
    return path.MaterialColor();
}

// Writes a value into the considered elements; true when one of them changed.
template <typename T, typename Include, typename Get, typename Set>
bool writeChanged(std::span<ICraftingDocumentElement* const> elements, Include include, Get get, Set set, T value) {
    bool changed = false;
    for (ICraftingDocumentElement* element : elements) {
        ICraftingDocumentPathElement* path = pathLike(element);
        if (!path || !include(*path)) continue;
        changed |= get(*path) != std::optional<T>(value);
        set(*path, value);
    }
    return changed;
}


constexpr std::initializer_list<PathType> kCuttingTypes{PathType::pen,   PathType::cut,     PathType::perforated_cut,
                                                         PathType::score, PathType::engrave, PathType::deboss};

} // namespace

std::vector<ICraftingDocumentElement*> CraftingDocument::selectedLeaves() const {
    // The same order as SelectedObjects() in a plain loop: the path panel reads
    // the selection a dozen times after every selection change.
    std::vector<ICraftingDocumentElement*> selected;
    std::vector<ICraftingDocumentElement*> stack{_rootElement.get()};
    while (!stack.empty()) {
        ICraftingDocumentElement* element = stack.back();
        stack.pop_back();
        if (element->ElementKind() != CraftingElementType::root && element->IsSelected()) selected.push_back(element);
        const auto children = element->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return selected;
}

// Readers

std::string CraftingDocument::GetSelectedPathName() const {
    const ICraftingDocumentElement* only = nullptr;
    int count = 0;
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        if (!pathLike(element)) continue;
        only = element;
        ++count;
    }
    return count == 1 ? only->Name().value_or("") : "";
}

std::pair<bool, SelectedPathProperties> CraftingDocument::GetSelectedPathProperties() const {
    const std::vector<ICraftingDocumentElement*> selection = selectedLeaves();
    bool singleLettering = selection.size() == 1;
    SelectedPathProperties properties;
    for (ICraftingDocumentElement* element : selection) {
        const ICraftingDocumentPathElement* path = pathLike(element);
        if (!path) continue;
        if (!CraftingElementTypeExtension::AsLetteringElement(element)) singleLettering = false;
        properties.SetPathType(*path);
        properties.SetPenType(*path);
    }
    return {singleLettering, properties};
}

ICraftingDocument::SelectedValue<CraftingDocumentRGB> CraftingDocument::GetSelectedPathStrokeColor() const {
    return readThreeState<CraftingDocumentRGB>(selectedLeaves(), anyPathLike, [](auto& p) { return p.Stroke(); });
}

ICraftingDocument::SelectedValue<CraftingDocumentRGB> CraftingDocument::GetSelectedPathFillColor() const {
    return readThreeState<CraftingDocumentRGB>(selectedLeaves(), anyPathLike, [](auto& p) { return p.Fill(); });
}

ICraftingDocument::SelectedValue<float> CraftingDocument::GetSelectedPathStrokeWidth() const {
    return readThreeState<float>(selectedLeaves(), anyPathLike, [](auto& p) { return p.StrokeWidth(); });
}

ICraftingDocument::SelectedValue<float> CraftingDocument::GetSelectedPathStrokeCutLength() const {
    return readThreeState<float>(selectedLeaves(), ofType<PathType::perforated_cut>,
                                 [](auto& p) { return p.StrokeCutLength(); });
}

ICraftingDocument::SelectedValue<float> CraftingDocument::GetSelectedPathStrokeGapLength() const {
    return readThreeState<float>(selectedLeaves(), ofType<PathType::perforated_cut>,
                                 [](auto& p) { return p.StrokeGapLength(); });
}

ICraftingDocument::SelectedValue<float> CraftingDocument::GetSelectedPathStrokeOpacity() const {
    return readThreeState<float>(selectedLeaves(), ofType<PathType::guide>, [](auto& p) { return p.StrokeOpacity(); });
}

ICraftingDocument::SelectedValue<CraftingGuideColor> CraftingDocument::GetSelectedPathGuideColor() const {
    return readThreeState<CraftingGuideColor>(selectedLeaves(), ofType<PathType::guide>,
                                              [](auto& p) { return p.GuideColor(); });
}

ICraftingDocument::SelectedValue<CraftingDocumentRGB> CraftingDocument::GetSelectedPathPrintMaterialColor() const {
    return GetPathPrintMaterialColor(selectedLeaves());
}

ICraftingDocument::SelectedValue<CraftingDocumentRGB> CraftingDocument::GetSelectedPathMaterialColor() const {
    return GetPathMaterialColor(selectedLeaves());
}

ICraftingDocument::SelectedValue<CraftingDocumentRGB> CraftingDocument::GetPathPrintMaterialColor(
    std::span<ICraftingDocumentElement* const> elements) {
    return readThreeState<CraftingDocumentRGB>(elements, ofType<PathType::print>, materialOf);
}

ICraftingDocument::SelectedValue<CraftingDocumentRGB> CraftingDocument::GetPathMaterialColor(
    std::span<ICraftingDocumentElement* const> elements) {
    return readThreeState<CraftingDocumentRGB>(
        elements, [](auto& p) { return !isOneOf(p.PathType(), {PathType::print, PathType::guide}); }, materialOf);
}

// Setters

void CraftingDocument::SetSelectedPathsPenType(std::optional<std::string> penType, float penWidth) {
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        ICraftingDocumentPathElement* path = pathLike(element);
        if (!path || path->PathType() != PathType::pen) continue;
        path->SetPenType(penType);
        path->SetStrokeWidth(penWidth);
    }
}

void CraftingDocument::SetSelectedPathsStrokeColor(CraftingDocumentRGB strokeColor, float strokeWidth) {
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        if (ICraftingDocumentPathElement* path = pathLike(element)) {
            path->SetStroke(strokeColor);
            if (!path->StrokeWidth()) path->SetStrokeWidth(strokeWidth);
        }
    }
}

void CraftingDocument::SetSelectedPathsStrokeColorOff(CraftingDocumentRGB fillColor) {
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        if (ICraftingDocumentPathElement* path = pathLike(element)) {
            path->SetStroke(std::nullopt);
            if (!path->Fill()) path->SetFill(fillColor);
        }
    }
}

void CraftingDocument::SetSelectedPathsStrokeWidth(float strokeWidth, CraftingDocumentRGB strokeColor) {
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        if (ICraftingDocumentPathElement* path = pathLike(element)) {
            path->SetStrokeWidth(strokeWidth);
            if (!path->Stroke()) path->SetStroke(strokeColor);
        }
    }
}

void CraftingDocument::SetSelectedPathsFillColor(CraftingDocumentRGB fillColor) {
    for (ICraftingDocumentElement* element : selectedLeaves())
        if (ICraftingDocumentPathElement* path = pathLike(element)) path->SetFill(fillColor);
}

void CraftingDocument::SetSelectedPathsFillColorOff(CraftingDocumentRGB strokeColor, float strokeWidth) {
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        if (ICraftingDocumentPathElement* path = pathLike(element)) {
            path->SetFill(std::nullopt);
            if (!path->Stroke()) path->SetStroke(strokeColor);
            if (!path->StrokeWidth()) path->SetStrokeWidth(strokeWidth);
        }
    }
}

bool CraftingDocument::SetSelectedPathsStrokeOpacity(float opacity) {
    return writeChanged(
        selectedLeaves(), ofType<PathType::guide>, [](auto& p) { return p.StrokeOpacity(); },
        [](auto& p, float v) { p.SetStrokeOpacity(v); }, opacity);
}

bool CraftingDocument::SetSelectedPathsStrokeCutLength(float cutLength) {
    return writeChanged(
        selectedLeaves(), ofType<PathType::perforated_cut>, [](auto& p) { return p.StrokeCutLength(); },
        [](auto& p, float v) { p.SetStrokeCutLength(v); }, cutLength);
}

bool CraftingDocument::SetSelectedPathsStrokeGapLength(float gapLength) {
    return writeChanged(
        selectedLeaves(), ofType<PathType::perforated_cut>, [](auto& p) { return p.StrokeGapLength(); },
        [](auto& p, float v) { p.SetStrokeGapLength(v); }, gapLength);
}

void CraftingDocument::SetSelectedPathsGuideColor(CraftingGuideColor guideColor) {
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        ICraftingDocumentPathElement* path = pathLike(element);
        if (path && path->PathType() == PathType::guide) path->SetGuideColor(guideColor);
    }
}

bool CraftingDocument::SetSelectedPathsName(std::string_view name) {
    bool changed = false;
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        if (element->Name() == name) continue;
        if (auto* path = dynamic_cast<PathElement*>(element)) {
            path->SetName(std::string(name));
            changed = true;
        } else if (auto* lettering = dynamic_cast<LetteringElement*>(element)) {
            lettering->SetName(std::string(name));
            changed = true;
        }
    }
    return changed;
}

void CraftingDocument::SetSelectedPathsMaterialColor(CraftingDocumentRGB materialColor) {
    SetPathsMaterialColor(GetLeafElements(TopMostAttachedElements()), materialColor, false);
}

void CraftingDocument::SetPathsMaterialColor(std::span<ICraftingDocumentElement* const> elements,
                                             CraftingDocumentRGB materialColor, bool includingPrintPaths) {
    for (ICraftingDocumentElement* element : elements) {
        ICraftingDocumentPathElement* path = pathLike(element);
        if (!path || path->PathType() == PathType::guide) continue;
        if (path->PathType() == PathType::print && !includingPrintPaths &&
            !CraftingElementTypeExtension::IsInAttachedGroup(element))
            continue;
        path->SetMaterialColor(materialColor);
    }
}

// Converters

void CraftingDocument::convertSelectedPaths(CraftingPathType target, const ConversionRecord& fillRecord) {
    for (ICraftingDocumentElement* element : selectedLeaves()) {
        ICraftingDocumentPathElement* path = pathLike(element);
        if (!path || path->PathType() == target) continue;
        const PathType from = path->PathType();
        const bool inAttachedGroup = CraftingElementTypeExtension::IsInAttachedGroup(element);
        PathProperties record;
        record.PathType = target;
        fillRecord(record, *path);
        CraftingDocumentRGB material = inAttachedGroup ? path->MaterialColor() : kWhiteRgb;
        // A cutting type keeps its material when it becomes another cutting type.
        if (isOneOf(target, kCuttingTypes) && target != PathType::pen && isOneOf(from, kCuttingTypes))
            material = path->MaterialColor();
        if (target == PathType::cut && from == PathType::print && path->Fill() && !inAttachedGroup)
            material = *path->Fill();
        path->SetPathProperties(record, material);
    }
}

void CraftingDocument::ConvertSelectedPathsToPrint() {
    convertSelectedPaths(PathType::print, [](PathProperties& record, const ICraftingDocumentPathElement& path) {
        switch (path.PathType()) {
        case PathType::pen:
            record.Stroke = path.Stroke();
            record.StrokeWidth = path.StrokeWidth();
            break;
        case PathType::cut:
            record.Fill = path.MaterialColor();
            break;
        case PathType::perforated_cut:
        case PathType::guide:
            record.Fill = kWhiteRgb;
            break;
        case PathType::score:
        case PathType::engrave:
        case PathType::deboss:
            record.Stroke = kBlack;
            record.StrokeWidth = 1.0f;
            break;
        case PathType::print:
            break;
        }
    });
}

void CraftingDocument::ConvertSelectedPathsToPen(std::optional<std::string> defaultPenType, float penWidth) {
    convertSelectedPaths(PathType::pen, [&](PathProperties& record, const ICraftingDocumentPathElement& path) {
        record.PenType = defaultPenType;
        record.Stroke = kBlue;
        record.StrokeWidth = penWidth;
        if (path.PathType() == PathType::print && path.Stroke()) record.Stroke = path.Stroke();
    });
}

void CraftingDocument::ConvertSelectedPathsToCut() {
    convertSelectedPaths(PathType::cut, [](PathProperties&, const ICraftingDocumentPathElement&) {});
}

void CraftingDocument::ConvertSelectedPathsToPerforatedCut() {
    convertSelectedPaths(PathType::perforated_cut, [](PathProperties& record, const ICraftingDocumentPathElement&) {
        record.StrokeCutLength = kPerforationLength;
        record.StrokeGapLength = kPerforationLength;
    });
}

void CraftingDocument::ConvertSelectedPathsToScore() {
    convertSelectedPaths(PathType::score, [](PathProperties&, const ICraftingDocumentPathElement&) {});
}

void CraftingDocument::ConvertSelectedPathsToEngrave() {
    convertSelectedPaths(PathType::engrave, [](PathProperties&, const ICraftingDocumentPathElement&) {});
}

void CraftingDocument::ConvertSelectedPathsToDeboss() {
    convertSelectedPaths(PathType::deboss, [](PathProperties&, const ICraftingDocumentPathElement&) {});
}

void CraftingDocument::ConvertSelectedPathsToGuide() {
    convertSelectedPaths(PathType::guide, [](PathProperties& record, const ICraftingDocumentPathElement&) {
        record.GuideColor = CraftingGuideColor::Red;
        record.StrokeOpacity = kGuideOpacity;
    });
}

} // namespace document
