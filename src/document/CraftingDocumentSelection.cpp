// Selection queries and commands of the document. Selection lives only in the
// leaves' IsSelected flags; groups are "selected" when all their leaves are.
#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/selection/SelectedOrGroupSelectedHelper.h"

#include <algorithm>
#include <unordered_set>

namespace document {

namespace {

using Test = bool (*)(const std::vector<ICraftingDocumentElement*>& leaves, const ICraftingDocumentElement* element);

bool isGroup(const ICraftingDocumentElement* element) {
    return SelectedOrGroupSelectedHelper::IsGroup(element);
}

std::vector<ICraftingDocumentElement*> leavesOf(ICraftingDocumentElement* element) {
    return CraftingExtensions::GetLeafNodes(element).toVector();
}

bool allSelected(const std::vector<ICraftingDocumentElement*>& leaves) {
    return std::all_of(leaves.begin(), leaves.end(), [](auto* leaf) { return leaf->IsSelected(); });
}

bool anySelected(const std::vector<ICraftingDocumentElement*>& leaves) {
    return std::any_of(leaves.begin(), leaves.end(), [](auto* leaf) { return leaf->IsSelected(); });
}

bool hasAncestorIn(const ICraftingDocumentElement* element, const std::unordered_set<ICraftingDocumentElement*>& set) {
    for (auto* parent = element->Parent(); parent; parent = parent->Parent())
        if (set.contains(parent)) return true;
    return false;
}

// The walk shared by the top-most views: each element in document order
// unless an ancestor was already taken; groups decided by their leaves.
std::vector<ICraftingDocumentElement*> topMost(Sequence<ICraftingDocumentElement*> elements, Test groupTest,
                                               bool (*leafTest)(const ICraftingDocumentElement*)) {
    std::vector<ICraftingDocumentElement*> result;
    std::unordered_set<ICraftingDocumentElement*> taken;
    for (ICraftingDocumentElement* element : elements) {
        if (hasAncestorIn(element, taken)) continue;
        const bool add = isGroup(element) ? groupTest(leavesOf(element), element) : leafTest(element);
        if (add && taken.insert(element).second) result.push_back(element);
    }
    return result;
}

// A group holds a selection when a child or grandchild is selected.
bool holdsSelection(const ICraftingDocumentElement* element) {
    if (!isGroup(element)) return element->IsSelected();
    for (const auto& child : element->Children()) {
        if (child->IsSelected()) return true;
        for (const auto& grandchild : child->Children())
            if (grandchild->IsSelected()) return true;
    }
    return false;
}

int FindSelectedElementIndexHelper(const std::vector<ICraftingDocumentElement*>& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (holdsSelection(elements[i])) return static_cast<int>(i);
    return -1;
}

} // namespace

std::vector<int> CraftingDocument::SelectedPositions() const {
    std::vector<int> positions;
    int position = 0;
    for (ICraftingDocumentElement* element : Elements()) {
        if (element->IsSelected()) positions.push_back(position);
        ++position;
    }
    return positions;
}

Sequence<ICraftingDocumentElement*> CraftingDocument::SelectedObjects() const {
    for (ICraftingDocumentElement* element : Elements())
        if (element->IsSelected()) co_yield element;
}

Sequence<ICraftingDocumentElement*> CraftingDocument::SelectedObjectsAndGroups() const {
    SelectedOrGroupSelectedHelper helper;
    for (ICraftingDocumentElement* element : Elements())
        if (helper.IsSelectedOrGroupSelected(element)) co_yield element;
}

bool CraftingDocument::SetSelectedElement(ICraftingDocumentElement* element, bool isMultipleSelection) {
    const std::vector<int> before = SelectedPositions();
    if (!element || !isMultipleSelection)
        for (ICraftingDocumentElement* e : Elements()) e->SetIsSelected(false);
    if (element) {
        const std::vector<ICraftingDocumentElement*> leaves = leavesOf(element);
        if (!isMultipleSelection) {
            for (ICraftingDocumentElement* leaf : leaves) leaf->SetIsSelected(true);
        } else {
            // A second tap on a fully selected element takes it out of the selection.
            const bool wasAllSelected = allSelected(leaves);
            for (ICraftingDocumentElement* leaf : leaves) leaf->SetIsSelected(!wasAllSelected);
        }
    }
    return SelectedPositions() != before;
}

bool CraftingDocument::SetSelectedNone() {
    const std::vector<int> before = SelectedPositions();
    for (ICraftingDocumentElement* element : Elements()) element->SetIsSelected(false);
    return SelectedPositions() != before;
}

bool CraftingDocument::SetSelectedAll() {
    const std::vector<int> before = SelectedPositions();
    for (ICraftingDocumentElement* element : Elements()) element->SetIsSelected(true);
    return SelectedPositions() != before;
}

bool CraftingDocument::SetSelected(ICraftingDocumentElement* selectedSvgElement) {
    selectedSvgElement->SetIsSelected(true);
    return true;
}

int CraftingDocument::FindSelectedElementIndex(std::vector<ICraftingDocumentElement*> craftingDocumentElements,
                                               bool inverse) const {
    if (!inverse) return FindSelectedElementIndexHelper(craftingDocumentElements);
    std::reverse(craftingDocumentElements.begin(), craftingDocumentElements.end());
    const int p = FindSelectedElementIndexHelper(craftingDocumentElements);
    return p < 0 ? -1 : static_cast<int>(craftingDocumentElements.size()) - p - 1;
}

std::vector<ICraftingDocumentElement*> CraftingDocument::TopMostSelectedElements() const {
    return topMost(
        Elements(), [](const auto& leaves, const auto*) { return allSelected(leaves); },
        [](const ICraftingDocumentElement* e) { return e->IsSelected(); });
}

std::vector<ICraftingDocumentElement*> CraftingDocument::TopMostUnselectedElements() const {
    return topMost(
        Elements(), [](const auto& leaves, const auto*) { return !anySelected(leaves); },
        [](const ICraftingDocumentElement* e) { return !e->IsSelected(); });
}

std::vector<ICraftingDocumentElement*> CraftingDocument::TopMostAttachedElements() const {
    return topMost(
        Elements(),
        [](const auto& leaves, const auto* group) {
            const auto* container = CraftingElementTypeExtension::AsContainer(group);
            return container && container->IsAttached() ? anySelected(leaves) : allSelected(leaves);
        },
        [](const ICraftingDocumentElement* e) { return e->IsSelected(); });
}

std::vector<ICraftingDocumentElement*> CraftingDocument::FullySelectedGroupElements() const {
    std::vector<ICraftingDocumentElement*> result;
    std::unordered_set<ICraftingDocumentElement*> seen;
    const auto add = [&](ICraftingDocumentElement* e) {
        if (seen.insert(e).second) result.push_back(e);
    };
    for (ICraftingDocumentElement* element : TopMostSelectedElements()) {
        if (element->Children().empty()) add(element);
        for (const auto& child : element->Children()) add(child.get());
    }
    return result;
}

Sequence<ICraftingDocumentElement*> CraftingDocument::TopMostSelectedElementsInGroups() const {
    for (ICraftingDocumentElement* element : TopMostSelectedElements()) {
        if (element->Parent() && isGroup(element->Parent())) {
            co_yield element;
        } else if (isGroup(element)) {
            for (const auto& child : element->Children()) co_yield child.get();
        }
    }
}

} // namespace document
