#pragma once
// Moving elements between child lists. A move keeps the element's place on the
// canvas: its new local transform is its old total matrix followed by the
// inverse of the new container's total matrix.
#include "document/ICraftingDocumentElement.h"

#include <memory>

namespace document {
class ICraftingDocumentElementWithChildren;
}

namespace document::TreeMoves {

// The element as a container (root or group); null for leaves and null.
ICraftingDocumentElementWithChildren* AsContainer(ICraftingDocumentElement* element);
bool IsGroup(const ICraftingDocumentElement* element);
// Position of the child in the container's list; -1 when it is not there.
int IndexOf(ICraftingDocumentElement* container, const ICraftingDocumentElement* child);
// Inserts at the index (clamped to the list) and links the parent.
ICraftingDocumentElement* InsertChild(ICraftingDocumentElement* container, int index,
                                      std::unique_ptr<ICraftingDocumentElement> element);
// A new plain group without transform or name, inserted into the container.
ICraftingDocumentElement* InsertNewGroup(ICraftingDocumentElement* container, int index, bool attached = false);
// Whether the container's total matrix can be inverted, so elements can move
// into it without collapsing.
bool CanReceive(const ICraftingDocumentElement* container);
// Moves the element into the container at the index (counted after the element
// left its old list), keeping its document placement. False, and nothing
// changed, when the element is not in its parent's list or the container's
// total matrix is singular.
bool MoveKeepingPlacement(ICraftingDocumentElement* element, ICraftingDocumentElement* container, int index);
// Removes the element from its parent's list; false when the parent is not a
// container. The element is destroyed when it was in the list.
bool DeleteElement(ICraftingDocumentElement* element);

} // namespace document::TreeMoves
