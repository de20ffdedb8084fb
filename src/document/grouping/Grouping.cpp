#include "document/grouping/Grouping.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/grouping/TreeMoves.h"

#include <unordered_set>
#include <vector>

namespace document::Grouping {

using TreeMoves::IsGroup;

bool GroupElements(ICraftingDocumentElement* newGroup, std::span<ICraftingDocumentElement* const> selection) {
    if (!TreeMoves::AsContainer(newGroup)) return false;
    bool moved = false;
    for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        moved |= TreeMoves::MoveKeepingPlacement(*it, newGroup, 0);
    return moved;
}

ICraftingDocumentElement* GroupElement(ICraftingDocumentElement* root, ICraftingDocumentElement* element) {
    ICraftingDocumentElement* parent = element->Parent();
    const int index = TreeMoves::IndexOf(parent, element);
    if (index < 0 || !TreeMoves::CanReceive(parent)) return nullptr;
    ICraftingDocumentElement* group = TreeMoves::InsertNewGroup(parent, index);
    TreeMoves::MoveKeepingPlacement(element, group, 0);
    CraftingExtensions::VerifyParents(root);
    return group;
}

bool UngroupElement(ICraftingDocumentElement* element) {
    ICraftingDocumentElement* group = element->Parent();
    if (!IsGroup(group)) return false;
    ICraftingDocumentElement* destination = group->Parent();
    if (!TreeMoves::AsContainer(destination)) return false;
    return TreeMoves::MoveKeepingPlacement(element, destination, TreeMoves::IndexOf(destination, group) + 1);
}

void CleanupEmptyGroups(ICraftingDocumentElement* root) {
    // Descendants come after their ancestors in pre-order, so walking it
    // backwards sees a group only after everything inside it was tidied.
    std::vector<ICraftingDocumentElement*> groups;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(root))
        if (IsGroup(element)) groups.push_back(element);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if ((*it)->Children().empty()) TreeMoves::DeleteElement(*it);
    CraftingExtensions::VerifyParents(root);
}

void CleanupSingletonOrEmptyGroups(ICraftingDocumentElement* root) {
    std::size_t bound = 0;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(root)) bound += element != root;
    // Groups whose only child could not leave (a singular destination) stay.
    std::unordered_set<const ICraftingDocumentElement*> kept;
    for (std::size_t pass = 0; pass < bound; ++pass) {
        ICraftingDocumentElement* found = nullptr;
        for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(root)) {
            if (IsGroup(element) && element->Children().size() < 2 && !kept.contains(element)) {
                found = element;
                break;
            }
        }
        if (!found) break;
        if (found->Children().size() == 1) {
            ICraftingDocumentElement* parent = found->Parent();
            if (!TreeMoves::MoveKeepingPlacement(found->Children()[0].get(), parent,
                                                 TreeMoves::IndexOf(parent, found) + 1)) {
                kept.insert(found);
                continue;
            }
        }
        TreeMoves::DeleteElement(found);
    }
    CraftingExtensions::VerifyParents(root);
}

} // namespace document::Grouping
