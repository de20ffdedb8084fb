// Align and distribute the top-most selected elements, each moved by one
// translation in document space.
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "geometry/arrange/CraftingExtensionsEdges.h"
#include "geometry/arrange/DistributeAlgorithm.h"

namespace document {

namespace {

// Moves each element that has bounds by the translation computed from them.
template <typename Translation>
void moveEach(const std::vector<ICraftingDocumentElement*>& elements, Translation translation) {
    for (ICraftingDocumentElement* element : elements) {
        const std::optional<gfx::Rect> bounds = geometry::CraftingExtensions::ElementBounds(element);
        if (!bounds) continue;
        const gfx::Point by = translation(*bounds);
        CraftingExtensions::TranslateElement(element, by.x, by.y);
    }
}

struct Measured {
    ICraftingDocumentElement* element;
    gfx::Rect bounds;
};

template <typename Min, typename Max, typename Move>
void distribute(const std::vector<ICraftingDocumentElement*>& selection, Min min, Max max, Move move) {
    std::vector<Measured> items;
    for (ICraftingDocumentElement* element : selection)
        if (const auto bounds = geometry::CraftingExtensions::ElementBounds(element)) items.push_back({element, *bounds});
    for (const auto& [index, translate] : geometry::DistributeAlgorithm::Distribute<Measured>(
             items, [&](const Measured& m) { return double(min(m.bounds)); },
             [&](const Measured& m) { return double(max(m.bounds)); }))
        move(items[index].element, static_cast<float>(translate));
}

} // namespace

bool CraftingDocument::CanAlign() const {
    return TopMostSelectedElements().size() >= 2;
}

std::vector<ICraftingDocumentElement*> CraftingDocument::elementsToArrange() const {
    std::vector<ICraftingDocumentElement*> selection = TopMostSelectedElements();
    if (selection.size() < 2) selection.clear();
    return selection;
}

void CraftingDocument::AlignLeft() {
    const auto selection = elementsToArrange();
    const float left = geometry::CraftingExtensions::GetMostLeftEdge(selection);
    moveEach(selection, [&](const gfx::Rect& b) { return gfx::Point{left - b.left, 0}; });
}

void CraftingDocument::AlignRight() {
    const auto selection = elementsToArrange();
    const float right = geometry::CraftingExtensions::GetMostRightEdge(selection);
    moveEach(selection, [&](const gfx::Rect& b) { return gfx::Point{right - b.right, 0}; });
}

void CraftingDocument::AlignTop() {
    const auto selection = elementsToArrange();
    const float top = geometry::CraftingExtensions::GetMostTopEdge(selection);
    moveEach(selection, [&](const gfx::Rect& b) { return gfx::Point{0, top - b.top}; });
}

void CraftingDocument::AlignBottom() {
    const auto selection = elementsToArrange();
    const float bottom = geometry::CraftingExtensions::GetMostBottomEdge(selection);
    moveEach(selection, [&](const gfx::Rect& b) { return gfx::Point{0, bottom - b.bottom}; });
}

void CraftingDocument::AlignCenter() {
    // The centre line is the leftmost edge plus half the widest element.
    const auto selection = elementsToArrange();
    const float centre =
        geometry::CraftingExtensions::GetMostLeftEdge(selection) + geometry::CraftingExtensions::GetWidestElement(selection) * 0.5f;
    moveEach(selection, [&](const gfx::Rect& b) { return gfx::Point{centre - (b.right - b.left) * 0.5f - b.left, 0}; });
}

void CraftingDocument::AlignMiddle() {
    const auto selection = elementsToArrange();
    const float middle =
        geometry::CraftingExtensions::GetMostTopEdge(selection) + geometry::CraftingExtensions::GetTallestElement(selection) * 0.5f;
    moveEach(selection, [&](const gfx::Rect& b) { return gfx::Point{0, middle - (b.bottom - b.top) * 0.5f - b.top}; });
}

void CraftingDocument::DistributeHorizontally() {
    distribute(
        elementsToArrange(), [](const gfx::Rect& b) { return b.left; }, [](const gfx::Rect& b) { return b.right; },
        [](ICraftingDocumentElement* e, float by) { CraftingExtensions::TranslateElement(e, by, 0); });
}

void CraftingDocument::DistributeVertically() {
    distribute(
        elementsToArrange(), [](const gfx::Rect& b) { return b.top; }, [](const gfx::Rect& b) { return b.bottom; },
        [](ICraftingDocumentElement* e, float by) { CraftingExtensions::TranslateElement(e, 0, by); });
}

} // namespace document
