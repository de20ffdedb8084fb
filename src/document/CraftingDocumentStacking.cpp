// Stacking order: the film strip's drag and drop and the arrange commands.
// Elements move through a temporary group that marks the insertion point, so
// every move keeps its canvas placement and leaves groups it empties behind.
#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/grouping/Grouping.h"
#include "document/grouping/TreeMoves.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace document {

namespace {


using ElementSet = std::unordered_set<const ICraftingDocumentElement*>;

bool hasAncestorIn(const ICraftingDocumentElement* element, const ElementSet& set) {
    for (const ICraftingDocumentElement* p = element->Parent(); p; p = p->Parent())
        if (set.contains(p)) return true;
    return false;
}

// The material colour that elements dropped at the placeholder take on: that
// of the attached group around it, if any.
std::optional<CraftingDocumentRGB> attachedDestinationColour(ICraftingDocumentElement* placeholder,
                                                             std::span<ICraftingDocumentElement* const> moving) {
    ICraftingDocumentElement* attached = CraftingElementTypeExtension::TopMostAttachedGroupElement(placeholder);
    if (attached == placeholder) return std::nullopt;
    for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(attached))
        if (const auto* path = document::CraftingElementTypeExtension::AsPathElement(leaf)) return path->MaterialColor();
    auto [state, colour] = CraftingDocument::GetPathPrintMaterialColor(moving);
    if (state == PathPropertyState::unknown) colour = CraftingDocument::GetPathMaterialColor(moving).second;
    return colour.value_or(kWhiteRgb);
}

} // namespace

bool CraftingDocument::ReorderElements(int indexOfDropTarget, std::vector<int> indicesToMove,
                                       InsertPosition insertPosition) {
    const std::vector<ICraftingDocumentElement*> elements = Elements().toVector();
    const std::unordered_set<int> wanted(indicesToMove.begin(), indicesToMove.end());
    std::vector<ICraftingDocumentElement*> moving;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (wanted.contains(static_cast<int>(i))) moving.push_back(elements[i]);
    const bool validTarget = indexOfDropTarget >= 0 && indexOfDropTarget < static_cast<int>(elements.size());
    ICraftingDocumentElement* target = validTarget ? elements[indexOfDropTarget] : RootElement();
    return reorder(target, moving, insertPosition);
}

bool CraftingDocument::ReorderElements(ICraftingDocumentElement* elementOfDropTarget,
                                       const std::vector<ICraftingDocumentElement*>& elementsToMove,
                                       InsertPosition insertPosition) {
    std::unordered_map<const ICraftingDocumentElement*, int> index;
    int next = 0;
    for (ICraftingDocumentElement* element : Elements()) index.emplace(element, next++);
    std::vector<int> indices;
    for (ICraftingDocumentElement* element : elementsToMove)
        if (const auto it = index.find(element); it != index.end()) indices.push_back(it->second);
    const auto target = elementOfDropTarget ? index.find(elementOfDropTarget) : index.end();
    return ReorderElements(target == index.end() ? -1 : target->second, std::move(indices), insertPosition);
}

bool CraftingDocument::reorder(ICraftingDocumentElement* target, std::vector<ICraftingDocumentElement*> moving,
                               InsertPosition position) {
    const ElementSet movingSet(moving.begin(), moving.end());
    const bool intoTarget = position == InsertPosition::start || position == InsertPosition::end;
    ICraftingDocumentElement* container = intoTarget ? target : target->Parent();
    if (!moving.empty() && movingSet.contains(container)) {
        // Dropped into one of the moving elements: go next to it instead.
        while (container && movingSet.contains(container)) container = container->Parent();
        position = InsertPosition::before;
    }
    // A container inside a moving element would end up inside itself.
    if (!TreeMoves::AsContainer(container) || hasAncestorIn(container, movingSet)) return false;
    int index = 0;
    switch (position) {
    case InsertPosition::start: index = 0; break;
    case InsertPosition::end: index = static_cast<int>(container->Children().size()); break;
    case InsertPosition::before: index = TreeMoves::IndexOf(container, target); break;
    case InsertPosition::after: index = TreeMoves::IndexOf(container, target) + 1; break;
    }
    if (index < 0 || !TreeMoves::CanReceive(container)) return false;

    ICraftingDocumentElement* placeholder = TreeMoves::InsertNewGroup(container, index);
    const std::optional<CraftingDocumentRGB> colour = attachedDestinationColour(placeholder, moving);
    std::reverse(moving.begin(), moving.end());
    for (ICraftingDocumentElement* element : moving) TreeMoves::MoveKeepingPlacement(element, placeholder, 0);
    if (moving.empty()) {
        TreeMoves::DeleteElement(placeholder);
        return false;
    }
    if (colour) SetPathsMaterialColor(GetLeafElements(moving), *colour, true);
    for (ICraftingDocumentElement* element : moving) Grouping::UngroupElement(element);
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

bool CraftingDocument::MoveElementsToFront() {
    return ReorderElements(nullptr, TopMostSelectedElements(), InsertPosition::end);
}

bool CraftingDocument::MoveElementsToBack() {
    return ReorderElements(nullptr, TopMostSelectedElements(), InsertPosition::start);
}

bool CraftingDocument::MoveElementsForwards() {
    return moveOneStep(true);
}

bool CraftingDocument::MoveElementsBackwards() {
    return moveOneStep(false);
}

bool CraftingDocument::moveOneStep(bool forwards) {
    const std::vector<ICraftingDocumentElement*> selected = TopMostSelectedElements();
    if (selected.empty()) return false;
    const ElementSet selectedSet(selected.begin(), selected.end());
    const std::vector<ICraftingDocumentElement*> unselected = TopMostUnselectedElements();
    const ElementSet unselectedSet(unselected.begin(), unselected.end());
    std::vector<ICraftingDocumentElement*> elements = Elements().toVector();
    if (forwards) std::reverse(elements.begin(), elements.end());
    // The nearest top-most unselected neighbour on the moving side of the selection.
    ICraftingDocumentElement* neighbour = nullptr;
    for (ICraftingDocumentElement* element : elements) {
        if (selectedSet.contains(element)) break;
        if (unselectedSet.contains(element)) neighbour = element;
    }
    if (!neighbour)
        return ReorderElements(nullptr, selected, forwards ? InsertPosition::end : InsertPosition::start);
    const bool sameParent = neighbour->Parent() == selected.front()->Parent();
    const InsertPosition position =
        forwards == sameParent ? InsertPosition::after : InsertPosition::before;
    return ReorderElements(neighbour, selected, position);
}

std::vector<ICraftingDocumentElement*> CraftingDocument::selectionBlocks(
    const std::vector<ICraftingDocumentElement*>& elements) const {
    std::vector<ICraftingDocumentElement*> blocks;
    for (ICraftingDocumentElement* element : elements) {
        if (!element->IsSelected()) continue;
        ICraftingDocumentElement* parent = element->Parent();
        ICraftingDocumentElement* block = parent && parent != RootElement() ? parent : element;
        if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
    }
    return blocks;
}

void CraftingDocument::MoveElements(InsertPosition insertPosition) {
    const std::vector<ICraftingDocumentElement*> elements = Elements().toVector();
    const std::vector<ICraftingDocumentElement*> blocks = selectionBlocks(elements);
    if (blocks.empty()) return;
    const auto indexOf = [&](const ICraftingDocumentElement* e) {
        return static_cast<int>(std::find(elements.begin(), elements.end(), e) - elements.begin());
    };
    std::vector<int> indices;
    for (ICraftingDocumentElement* block : blocks) indices.push_back(indexOf(block));
    switch (insertPosition) {
    case InsertPosition::start:
    case InsertPosition::end:
        ReorderElements(-1, indices, insertPosition);
        return;
    case InsertPosition::after: {
        // The first element after the last block's whole subtree.
        ICraftingDocumentElement* last = blocks.back();
        int subtree = 0;
        for (ICraftingDocumentElement* e : CraftingExtensions::Enumerate(last)) subtree += e != last;
        ReorderElements(indexOf(last) + subtree + 1, indices, InsertPosition::after);
        return;
    }
    case InsertPosition::before: {
        const int first = indexOf(blocks.front());
        if (first == 0) return;
        const ICraftingDocumentElement* previous = elements[first - 1];
        const ICraftingDocumentElement* previousParent = previous->Parent();
        const int target = previousParent == RootElement()
                               ? first - 1
                               : first - static_cast<int>(previousParent->Children().size()) - 1;
        ReorderElements(target, indices, InsertPosition::before);
        return;
    }
    }
}

bool CraftingDocument::CanMoveElements(InsertPosition insertPosition) const {
    const std::vector<ICraftingDocumentElement*> elements = Elements().toVector();
    const std::vector<ICraftingDocumentElement*> blocks = selectionBlocks(elements);
    if (blocks.empty()) return false;
    switch (insertPosition) {
    case InsertPosition::start:
    case InsertPosition::before:
        return blocks.front() != elements.front();
    case InsertPosition::end:
    case InsertPosition::after:
        return blocks.back() != elements.back() && elements.back()->Parent() != blocks.back();
    }
    return false;
}

} // namespace document
