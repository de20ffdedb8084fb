// Grouping commands of the document: group, ungroup, detach, tidy and rename.
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/GroupElement.h"
#include "document/grouping/Grouping.h"
#include "document/grouping/TreeMoves.h"
#include "document/selection/SelectedOrGroupSelectedHelper.h"

#include <algorithm>
#include <unordered_set>

namespace document {

namespace {

// The groups holding the elements that ungroup and detach would move.
std::vector<ICraftingDocumentElementWithChildren*> parentGroups(Sequence<ICraftingDocumentElement*> elements) {
    std::vector<ICraftingDocumentElementWithChildren*> groups;
    for (ICraftingDocumentElement* element : elements) {
        if (!TreeMoves::IsGroup(element->Parent())) continue;
        auto* group = TreeMoves::AsContainer(element->Parent());
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    }
    return groups;
}

// Groups sit at the top or inside other groups: a design without one at the
// top has none, and nothing to ungroup or detach (a walk of thousands of
// selected elements spared at every selection change).
bool anyGroupAtTop(const ICraftingDocumentElement* root) {
    const auto children = root->Children();
    return std::any_of(children.begin(), children.end(),
                       [](const auto& child) { return TreeMoves::IsGroup(child.get()); });
}

} // namespace

bool CraftingDocument::CanGroup() const {
    const std::vector<ICraftingDocumentElement*> selection = TopMostSelectedElements();
    if (selection.empty()) return false;
    return selection.size() >= 2 || !TreeMoves::IsGroup(selection.front());
}

bool CraftingDocument::Group(bool attach) {
    const std::vector<ICraftingDocumentElement*> selection = TopMostSelectedElements();
    const auto first = std::find_if(selection.begin(), selection.end(),
                                    [](auto* e) { return TreeMoves::AsContainer(e->Parent()) != nullptr; });
    if (first == selection.end()) return false;
    ICraftingDocumentElement* parent = (*first)->Parent();
    if (!TreeMoves::CanReceive(parent)) return false;
    ICraftingDocumentElement* group = TreeMoves::InsertNewGroup(parent, TreeMoves::IndexOf(parent, *first), attach);
    if (!Grouping::GroupElements(group, selection)) {
        TreeMoves::DeleteElement(group);
        return false;
    }
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

bool CraftingDocument::CanUngroup() const {
    if (!anyGroupAtTop(RootElement())) return false;
    const auto groups = parentGroups(TopMostSelectedElementsInGroups());
    return std::any_of(groups.begin(), groups.end(), [](auto* g) { return !g->IsAttached(); });
}

bool CraftingDocument::Ungroup() {
    return ungroupSelected(false);
}

bool CraftingDocument::CanDetach() const {
    if (!anyGroupAtTop(RootElement())) return false;
    const auto groups = parentGroups(TopMostSelectedElementsInGroups());
    return std::any_of(groups.begin(), groups.end(), [](auto* g) { return g->IsAttached(); });
}

bool CraftingDocument::Detach() {
    return ungroupSelected(true);
}

bool CraftingDocument::ungroupSelected(bool attachedOnly) {
    const std::vector<ICraftingDocumentElement*> selection = TopMostSelectedElementsInGroups().toVector();
    bool moved = false;
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        auto* parent = TreeMoves::AsContainer((*it)->Parent());
        if (attachedOnly && !(parent && parent->IsAttached())) continue;
        moved |= Grouping::UngroupElement(*it);
    }
    if (!moved) return false;
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

void CraftingDocument::CleanupSingletonOrEmptyGroups() {
    Grouping::CleanupSingletonOrEmptyGroups(RootElement());
}

bool CraftingDocument::RenameSingleTopMostGroup(std::string_view newName) {
    ICraftingDocumentElement* leaf = nullptr;
    for (ICraftingDocumentElement* element : Elements()) {
        if (element->IsSelected() && !TreeMoves::AsContainer(element)) {
            leaf = element;
            break;
        }
    }
    if (!leaf) return false;
    SelectedOrGroupSelectedHelper helper;
    const std::vector<ICraftingDocumentElement*> selected = SelectedObjectsAndGroups().toVector();
    ICraftingDocumentElement* target = leaf->Parent();
    if (!(helper.IsSelectedOrGroupSelected(target) && selected.size() == target->Children().size() + 1)) {
        std::vector<ICraftingDocumentElement*> topGroups;
        for (ICraftingDocumentElement* element : selected) {
            if (TreeMoves::IsGroup(element) && !helper.IsSelectedOrGroupSelected(element->Parent()))
                topGroups.push_back(element);
        }
        if (topGroups.size() != 1) return false;
        target = topGroups.front();
        std::unordered_set<ICraftingDocumentElement*> subtree;
        for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(target)) subtree.insert(element);
        if (std::any_of(selected.begin(), selected.end(), [&](auto* e) { return !subtree.contains(e); })) return false;
    }
    auto* group = dynamic_cast<document::GroupElement*>(target);
    if (!group || group->Name() == newName) return false;
    group->SetName(std::string(newName));
    return true;
}

} // namespace document
