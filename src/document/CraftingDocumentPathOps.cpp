// Commands that change how many path elements a shape is made of: combine,
// weld, uncombine, and lettering to paths.
#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ElementWithStrokeAndFill.h"
#include "document/GroupElement.h"
#include "document/PathProperties.h"
#include "document/grouping/Grouping.h"
#include "document/grouping/TreeMoves.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "geometry/pathops/ElementFactoryPaths.h"
#include "gfx/PathOps.h"

#include <algorithm>

namespace document {

namespace {

ICraftingDocumentPathElement* pathElement(ICraftingDocumentElement* element) {
    return CraftingElementTypeExtension::AsPathElement(element);
}

// The parsed contours of a path element's data; none when it does not parse.
std::vector<gfx::Path> contoursOf(ICraftingDocumentElement* element) {
    const ICraftingDocumentPathElement* path = pathElement(element);
    if (!path || !path->SvgPathData()) return {};
    // The element keeps its data parsed: no need to read the text again.
    const auto* drawn = CraftingElementTypeExtension::AsStrokedAndFilled(element);
    if (const gfx::Path* kept = drawn ? drawn->ParsedPathData() : nullptr)
        return geometry::ElementFactory::SplitContours(*kept);
    const std::optional<gfx::Path> parsed = gfx::Path::fromSvgString(*path->SvgPathData());
    return parsed ? geometry::ElementFactory::SplitContours(*parsed) : std::vector<gfx::Path>{};
}

// Counts contour starts: a moveto, or anything drawn after a closepath.
class ContourStarts {
public:
    void MoveTo() {
        ++m_starts;
        m_afterClose = false;
    }
    void Close() { m_afterClose = true; }
    void Drawn() {
        if (m_afterClose)
            MoveTo();
    }
    bool Several() const { return m_starts > 1; }

private:
    int m_starts = 0;
    bool m_afterClose = false;
};

// True when the path data cannot hold two contours, read from its commands
// alone (the kept parse's verbs when there is one: far fewer than the text's
// characters). Spares parsing every selected path after each selection
// change; anything unusual counts as a start and goes on to the full parse.
bool atMostOneContour(ICraftingDocumentElement* element) {
    const ICraftingDocumentPathElement* path = pathElement(element);
    if (!path || !path->SvgPathData()) return true;
    ContourStarts starts;
    const auto* drawn = CraftingElementTypeExtension::AsStrokedAndFilled(element);
    if (const gfx::Path* parsed = drawn ? drawn->ParsedPathData() : nullptr) {
        for (const gfx::PathVerb verb : parsed->verbs()) {
            if (verb == gfx::PathVerb::Move) starts.MoveTo();
            else if (verb == gfx::PathVerb::Close) starts.Close();
            else if (verb != gfx::PathVerb::Done) starts.Drawn();
            if (starts.Several()) return false;
        }
        return true;
    }
    for (const char c : *path->SvgPathData()) {
        if (c == 'M' || c == 'm') starts.MoveTo();
        else if (c == 'Z' || c == 'z') starts.Close();
        else if (c != ' ' && c != ',' && c != '\t' && c != '\n' && c != '\r') starts.Drawn();
        if (starts.Several()) return false;
    }
    return true;
}

struct SourceLooks {
    std::optional<std::string> name;
    PathProperties properties;
    CraftingDocumentRGB material{255, 255, 255};
};

SourceLooks looksOf(ICraftingDocumentElement* element) {
    SourceLooks looks;
    looks.name = element->Name();
    if (const ICraftingDocumentPathElement* path = pathElement(element)) {
        looks.properties.SetPathProperties(*path);
        looks.material = path->MaterialColor();
    }
    return looks;
}

std::unique_ptr<PathElement> CreatePathElement(const SourceLooks& looks, const gfx::Path& path) {
    auto element = std::make_unique<PathElement>();
    element->SetName(looks.name);
    element->SetSvgPathData(path.toSvgString());
    element->SetPathProperties(looks.properties, looks.material);
    return element;
}

} // namespace

std::vector<ICraftingDocumentElement*> CraftingDocument::selectedPathElements() const {
    std::vector<ICraftingDocumentElement*> result;
    for (ICraftingDocumentElement* element : selectedLeaves())
        if (pathElement(element)) result.push_back(element);
    return result;
}

Sequence<geometry::PathPair> CraftingDocument::GetPathElementsPathData(std::vector<ICraftingDocumentElement*> pathElements,
                                                             gfx::Matrix groupMatrix) {
    const std::optional<gfx::Matrix> inverse = groupMatrix.invert();
    if (!inverse) co_return;
    for (ICraftingDocumentElement* element : pathElements) {
        const gfx::Matrix m = *inverse * CraftingExtensions::GetTotalMatrix(element);
        std::vector<gfx::Path> contours = contoursOf(element);
        for (gfx::Path& contour : contours) {
            contour.transform(m);
            // Named first: a braced temporary in co_yield is destroyed twice by this compiler.
            geometry::PathPair pair{element, std::move(contour)};
            co_yield std::move(pair);
        }
    }
}

Sequence<geometry::PathPair> CraftingDocument::GetPathElementsPathData(std::vector<ICraftingDocumentElement*> elements) {
    for (ICraftingDocumentElement* element : elements) {
        std::vector<gfx::Path> contours = contoursOf(element);
        for (gfx::Path& contour : contours) {
            geometry::PathPair pair{element, std::move(contour)};
            co_yield std::move(pair);
        }
    }
}

std::vector<ICraftingDocumentElement*> CraftingDocument::ElementsContainingClosedPaths(
    const std::vector<ICraftingDocumentElement*>& elements) {
    std::vector<ICraftingDocumentElement*> result;
    for (ICraftingDocumentElement* element : elements) {
        const std::vector<gfx::Path> contours = contoursOf(element);
        if (std::any_of(contours.begin(), contours.end(), geometry::ElementFactory::IsPathClosed)) result.push_back(element);
    }
    return result;
}

std::optional<gfx::Path> CraftingDocument::CombinePaths(const std::vector<geometry::PathPair>& paths) {
    if (paths.empty()) return std::nullopt;
    gfx::Path result;
    std::optional<geometry::PathDirection> reference;
    const ICraftingDocumentElement* referenceElement = nullptr;
    const ICraftingDocumentElement* lastCompared = nullptr;
    bool reverse = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto& [element, path] = paths[i];
        const bool closed = geometry::ElementFactory::IsPathClosed(path);
        if (!reference && closed) {
            reference = geometry::ElementFactory::GetPathDirection(path);
            referenceElement = element;
        }
        if (i == 0) {
            result = path;
            continue;
        }
        // Later contours wind against the reference so that they read as its holes.
        if (reference && element != referenceElement) {
            if (element != lastCompared) reverse = false;
            if (closed) {
                lastCompared = element;
                if (geometry::ElementFactory::GetPathDirection(path) == *reference) reverse = true;
            }
        }
        if (reverse && element != referenceElement)
            result.reverseAddPath(path);
        else
            result.addPath(path);
    }
    return result;
}

std::optional<gfx::Path> CraftingDocument::MergePaths(const std::vector<geometry::PathPair>& paths) {
    // Each element's closed contours are one non-zero operand; all the
    // operands are united at once.
    std::vector<gfx::Path> operands;
    std::vector<const gfx::Path*> open;
    const ICraftingDocumentElement* collecting = nullptr;
    for (const auto& [element, path] : paths) {
        if (!geometry::ElementFactory::IsPathClosed(path)) {
            open.push_back(&path);
        } else if (element == collecting) {
            operands.back().addPath(path);
        } else {
            operands.push_back(path);
            operands.back().setFillType(gfx::FillType::Winding);
            collecting = element;
        }
    }
    std::optional<gfx::Path> result = gfx::unionOp(operands);
    if (!result) return std::nullopt;
    for (const gfx::Path* path : open) result->addPath(*path);
    return result;
}

bool CraftingDocument::replaceWithOutline(const std::vector<ICraftingDocumentElement*>& sources,
                                          const std::vector<ICraftingDocumentElement*>& anchors,
                                          std::optional<gfx::Path> (*build)(const std::vector<geometry::PathPair>&)) {
    const auto anchor = std::find_if(anchors.begin(), anchors.end(),
                                     [](auto* e) { return TreeMoves::AsContainer(e->Parent()) != nullptr; });
    if (anchor == anchors.end()) return false;
    ICraftingDocumentElement* parent = (*anchor)->Parent();
    // The outline is built in the parent's space; a singular parent would collapse it.
    if (!TreeMoves::CanReceive(parent)) return false;
    const std::vector<geometry::PathPair> pairs =
        GetPathElementsPathData(sources, CraftingExtensions::GetTotalMatrix(parent)).toVector();
    if (pairs.empty()) return false;
    const auto firstPath = std::find_if(sources.begin(), sources.end(), pathElement);
    const SourceLooks looks = firstPath == sources.end() ? SourceLooks{} : looksOf(*firstPath);
    const std::optional<gfx::Path> outline = build(pairs);
    if (!outline) return false;

    std::unique_ptr<PathElement> made = CreatePathElement(looks, *outline);
    made->SetFillRule(FillRule::evenodd);
    PathElement* element = made.get();
    TreeMoves::InsertChild(parent, TreeMoves::IndexOf(parent, *anchor), std::move(made));
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) TreeMoves::DeleteElement(*it);
    element->SetIsSelected(true);
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

bool CraftingDocument::CanCombine() const {
    return selectedPathElements().size() >= 2;
}

bool CraftingDocument::CombineSelectedPaths() {
    const std::vector<ICraftingDocumentElement*> selection = selectedPathElements();
    if (selection.size() < 2) return false;
    return replaceWithOutline(selection, selection, CombinePaths);
}

bool CraftingDocument::CanWeldSelectedPaths() const {
    const std::vector<ICraftingDocumentElement*> selection = selectedPathElements();
    return selection.size() >= 2 && ElementsContainingClosedPaths(selection).size() >= 2;
}

bool CraftingDocument::WeldSelectedPaths() {
    const std::vector<ICraftingDocumentElement*> selection = selectedPathElements();
    return selection.size() >= 2 && MergeElements(selection);
}

bool CraftingDocument::MergeElements(const std::vector<ICraftingDocumentElement*>& elements) {
    const std::vector<ICraftingDocumentElement*> anchors = ElementsContainingClosedPaths(elements);
    if (anchors.size() < 2) return false;
    return replaceWithOutline(elements, anchors, MergePaths);
}

void CraftingDocument::WeldAttachedPathsOfType(CraftingPathType pathType) {
    std::vector<std::pair<ICraftingDocumentElement*, std::vector<ICraftingDocumentElement*>>> groups;
    for (ICraftingDocumentElement* element : Elements()) {
        const ICraftingDocumentPathElement* path = pathElement(element);
        if (!path || path->PathType() != pathType) continue;
        ICraftingDocumentElement* group = CraftingElementTypeExtension::TopMostAttachedGroupElement(element);
        if (!TreeMoves::IsGroup(group)) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [group](const auto& g) { return g.first == group; });
        if (it == groups.end()) it = groups.insert(groups.end(), {group, {}});
        it->second.push_back(element);
    }
    for (const auto& [group, candidates] : groups) MergeElements(candidates);
}

bool CraftingDocument::CanUncombine() const {
    const std::vector<ICraftingDocumentElement*> selection = selectedPathElements();
    return std::any_of(selection.begin(), selection.end(),
                       [](auto* e) { return !atMostOneContour(e) && contoursOf(e).size() >= 2; });
}

bool CraftingDocument::Uncombine() {
    const std::vector<ICraftingDocumentElement*> selection = selectedPathElements();
    std::vector<ICraftingDocumentElement*> removed;
    std::vector<ICraftingDocumentElement*> made;
    for (ICraftingDocumentElement* element : selection) {
        ICraftingDocumentElement* parent = element->Parent();
        const int index = TreeMoves::IndexOf(parent, element);
        const std::vector<gfx::Path> contours = contoursOf(element);
        if (index < 0 || contours.size() < 2) continue;
        const SourceLooks looks = looksOf(element);
        for (auto it = contours.rbegin(); it != contours.rend(); ++it) {
            std::unique_ptr<PathElement> piece = CreatePathElement(looks, *it);
            piece->SetTransform(element->Transform());
            made.push_back(TreeMoves::InsertChild(parent, index, std::move(piece)));
        }
        removed.push_back(element);
    }
    if (removed.empty()) return false;
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) TreeMoves::DeleteElement(*it);
    for (ICraftingDocumentElement* piece : made) piece->SetIsSelected(true);
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

bool CraftingDocument::ConvertLetteringToPaths() {
    std::vector<ICraftingDocumentElement*> converted;
    for (ICraftingDocumentElement* element : SelectedObjects().toVector()) {
        auto* lettering = CraftingElementTypeExtension::AsLetteringElement(element);
        if (!lettering || !pathElement(element)) continue;
        auto* group = dynamic_cast<document::GroupElement*>(Grouping::GroupElement(RootElement(), element));
        if (!group) continue;
        group->SetName(lettering->Letters());
        const SourceLooks looks = looksOf(element);
        std::vector<gfx::Path> pieces;
        if (std::optional<std::vector<gfx::Path>> letters = lettering->GetLetteringPaths())
            pieces = std::move(*letters);
        else
            pieces = contoursOf(element);
        for (const gfx::Path& path : pieces) {
            if (path.isEmpty()) continue; // a space has no outline
            std::unique_ptr<PathElement> piece = CreatePathElement(looks, path);
            piece->SetTransform(element->Transform());
            piece->SetIsSelected(true);
            group->Add(std::move(piece));
        }
        converted.push_back(element);
    }
    if (converted.empty()) return false;
    for (auto it = converted.rbegin(); it != converted.rend(); ++it) TreeMoves::DeleteElement(*it);
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

} // namespace document
