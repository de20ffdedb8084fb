#pragma once
// The tree steps shared by the grouping, stacking, clipboard, path and
// multiply commands. Each keeps every moved element's canvas placement.
#include "document/ICraftingDocumentElement.h"

#include <span>

namespace document::Grouping {

// Moves the elements into the container at index 0, last to first, so they
// end in the given order. False when the container is not one or nothing moved.
bool GroupElements(ICraftingDocumentElement* newGroup, std::span<ICraftingDocumentElement* const> selection);
// Puts a new plain group in the element's place with the element inside; null
// when the element has no container parent or that parent is singular.
ICraftingDocumentElement* GroupElement(ICraftingDocumentElement* root, ICraftingDocumentElement* element);
// Moves the element out of its group to just after the group; the group stays.
bool UngroupElement(ICraftingDocumentElement* element);
// Removes every group left without leaves, then checks the parent links.
void CleanupEmptyGroups(ICraftingDocumentElement* root);
// Also dissolves groups of one child, folding the group's transform into it.
void CleanupSingletonOrEmptyGroups(ICraftingDocumentElement* root);

} // namespace document::Grouping
