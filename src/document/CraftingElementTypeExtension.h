#pragma once
// Queries that classify elements and find their attached group and material colour.
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"
#include "document/ICraftingDocumentElement.h"

namespace document {
class ElementWithStrokeAndFill;
class ICraftingDocumentElementWithChildren;
class ICraftingDocumentImageElement;
class ICraftingDocumentLetteringElement;
class ICraftingDocumentPathElement;
class ICraftingElementLeaf;
}

namespace document::CraftingElementTypeExtension {

// Throws std::invalid_argument("Unexpected element value.") for null or for a
// class outside the model.
CraftingElementType ElementType(const ICraftingDocumentElement* element);
// The leaf's usage (images: their contained usage); none for groups and the root.
CraftingUsage ElementTypeUsage(const ICraftingDocumentElement* element);
bool IsGroupType(const ICraftingDocumentElement* elem);
bool IsParentGroupType(const ICraftingDocumentElement* elem);
bool IsAttachedGroupType(const ICraftingDocumentElement* elem);
// The outermost attached group around the element, or the element itself.
ICraftingDocumentElement* TopMostAttachedGroupElement(ICraftingDocumentElement* element);
bool IsInAttachedGroup(ICraftingDocumentElement* element);
// Toggles a container's IsExpanded; false for anything else.
bool SetGroupExpanded(ICraftingDocumentElement* element);
bool IsGroupExpanded(ICraftingDocumentElement* element);
// The element as a path-like one (a path or a lettering), or null; without a
// cross-cast, since selection readers call it for every selected element.
ICraftingDocumentPathElement* AsPathElement(ICraftingDocumentElement* element);
const ICraftingDocumentPathElement* AsPathElement(const ICraftingDocumentElement* element);
// The element seen as one of the model's interfaces, or null. The model's
// classes are final and their kinds name them, so these cast by kind: a failed
// cross-cast walks the whole class tree, and readers of a selection ask for
// each of thousands of elements. Other kinds fall back to a cross-cast.
ICraftingElementLeaf* AsLeaf(ICraftingDocumentElement* element);
const ICraftingElementLeaf* AsLeaf(const ICraftingDocumentElement* element);
ICraftingDocumentElementWithChildren* AsContainer(ICraftingDocumentElement* element);
const ICraftingDocumentElementWithChildren* AsContainer(const ICraftingDocumentElement* element);
ICraftingDocumentImageElement* AsImageElement(ICraftingDocumentElement* element);
const ICraftingDocumentImageElement* AsImageElement(const ICraftingDocumentElement* element);
ICraftingDocumentLetteringElement* AsLetteringElement(ICraftingDocumentElement* element);
const ICraftingDocumentLetteringElement* AsLetteringElement(const ICraftingDocumentElement* element);
const ElementWithStrokeAndFill* AsStrokedAndFilled(const ICraftingDocumentElement* element);
// The material colour of the first path-like leaf of the element's topmost
// attached group (or of the element); white when there is none.
CraftingDocumentRGB MaterialColor(ICraftingDocumentElement* e);

} // namespace document::CraftingElementTypeExtension
