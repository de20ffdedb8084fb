#include "geometry/selection/SelectByRectangleAlgorithm.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocumentElementWithChildren.h"

#include <algorithm>
#include <stdexcept>

namespace geometry::ICraftingDocumentExtensions {

bool SelectByRectangle(document::ICraftingDocument& document, gfx::Rect rectangle, bool isMultipleSelection) {
    SelectByRectangleAlgorithm algorithm;
    algorithm.Document = &document;
    algorithm.Rect = rectangle;
    algorithm.IsMultipleSelection = isMultipleSelection;
    algorithm.PrepareData();
    return algorithm.ApplyAlgorithm();
}

void SelectByRectangleAlgorithm::PrepareData() {
    for (document::ICraftingDocumentElement* element : Document->Elements()) {
        const auto* leaf = dynamic_cast<const document::ICraftingElementLeaf*>(element);
        if (!leaf) continue;
        if (element->IsSelected()) _leafsWereSelected.emplace_back(leaf, element);
        if (LeafIsInRectangle(*leaf, *element)) {
            _leafsSelectableSimple.emplace_back(leaf, element);
            _selectableSimple.insert(element);
        }
    }
}

bool SelectByRectangleAlgorithm::LeafIsInRectangle(const document::ICraftingElementLeaf& leaf,
                                                   const document::ICraftingDocumentElement& elem) const {
    const std::optional<gfx::Rect> bounds = leaf.BoundingRectWithStrokesEtc(document::CraftingExtensions::GetTotalMatrix(&elem));
    return bounds && bounds->left >= Rect.left && bounds->right <= Rect.right && bounds->top >= Rect.top &&
           bounds->bottom <= Rect.bottom;
}

std::vector<SelectByRectangleAlgorithm::LeafOrGroup>
SelectByRectangleAlgorithm::SiblingsOfLeaf(const document::ICraftingElementLeaf&, const document::ICraftingDocumentElement& leafAsElem) const {
    const document::ICraftingDocumentElement* parent = leafAsElem.Parent();
    const auto* container = dynamic_cast<const document::ICraftingDocumentElementWithChildren*>(parent);
    if (!parent || (container && container->IsRootElement())) return {};
    std::vector<LeafOrGroup> siblings;
    for (const auto& child : parent->Children()) {
        if (child.get() == &leafAsElem) continue;
        if (const auto* leaf = dynamic_cast<const document::ICraftingElementLeaf*>(child.get())) siblings.emplace_back(leaf, nullptr);
        else if (dynamic_cast<const document::ICraftingDocumentElementWithChildren*>(child.get())) siblings.emplace_back(nullptr, child.get());
    }
    return siblings;
}

bool SelectByRectangleAlgorithm::IsNotSelectable(const document::ICraftingElementLeaf* leafOnly,
                                                 const document::ICraftingDocumentElement* groupOnly) const {
    if ((leafOnly != nullptr) == (groupOnly != nullptr)) return true;
    if (leafOnly) return !_selectableSimple.contains(dynamic_cast<const document::ICraftingDocumentElement*>(leafOnly));
    return std::ranges::any_of(groupOnly->Children(), [this](const auto& child) {
        const auto [leaf, group] = FilterToLeafOrGroup(child.get());
        return IsNotSelectable(leaf, group);
    });
}

SelectByRectangleAlgorithm::LeafOrGroup SelectByRectangleAlgorithm::FilterToLeafOrGroup(document::ICraftingDocumentElement* elem) {
    if (dynamic_cast<document::ICraftingDocumentElementWithChildren*>(elem)) return {nullptr, elem};
    if (const auto* leaf = dynamic_cast<const document::ICraftingElementLeaf*>(elem)) return {leaf, nullptr};
    throw std::logic_error("Unexpected case");
}

bool SelectByRectangleAlgorithm::SelectableFilteredForSiblings(const document::ICraftingElementLeaf& leaf,
                                                               const document::ICraftingDocumentElement& leafAsElem) const {
    return std::ranges::none_of(SiblingsOfLeaf(leaf, leafAsElem),
                                [this](const LeafOrGroup& sibling) { return IsNotSelectable(sibling.first, sibling.second); });
}

bool SelectByRectangleAlgorithm::ApplyAlgorithm() {
    std::vector<document::ICraftingDocumentElement*> toSelect;
    for (const auto& [leaf, element] : _leafsSelectableSimple)
        if (SelectableFilteredForSiblings(*leaf, *element)) toSelect.push_back(element);

    if (IsMultipleSelection) {
        bool met = false;
        for (document::ICraftingDocumentElement* element : toSelect) {
            if (element->IsSelected()) continue;
            element->SetIsSelected(true); // stays false on a hidden or locked leaf
            met = true;
        }
        return met;
    }

    std::vector<document::ICraftingDocumentElement*> before;
    for (const auto& [leaf, element] : _leafsWereSelected) {
        before.push_back(element);
        element->SetIsSelected(false);
    }
    for (document::ICraftingDocumentElement* element : toSelect) element->SetIsSelected(true);
    // Both lists are in document order, so comparing the leaves compares
    // their positions. "Selected now" is the flag, which a hidden or locked
    // leaf refuses.
    std::vector<document::ICraftingDocumentElement*> after;
    for (const auto& [leaf, element] : _leafsSelectableSimple)
        if (element->IsSelected()) after.push_back(element);
    return before != after;
}

} // namespace geometry::ICraftingDocumentExtensions
