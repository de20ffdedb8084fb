#pragma once
// Operations over the element tree: walking it in document order, listing its
// leaves, composing matrices up to the document, measuring bounds, and moving
// one element by a matrix given in document space.
#include "document/ICraftingDocumentElement.h"
#include "document/Sequence.h"
#include "gfx/Matrix.h"
#include "gfx/Rect.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace document {
class ICraftingElementLeaf;
}

namespace document::CraftingExtensions {

// The start element and all its descendants, depth-first pre-order. An
// element's children are read when the walk moves on past it. Removing
// elements from the tree while walking it is not allowed: the walk holds
// plain pointers.
Sequence<ICraftingDocumentElement*> Enumerate(ICraftingDocumentElement* start);
// The leaves under a container in child-list order, or a leaf itself.
Sequence<ICraftingDocumentElement*> GetLeafNodes(ICraftingDocumentElement* element);
// The distinct leaves under all the elements, in order of first appearance.
Sequence<ICraftingDocumentElement*> GetLeafNodes(std::vector<ICraftingDocumentElement*> elements);
bool IsLeafNode(const ICraftingDocumentElement* element);
// Element space to document space.
gfx::Matrix GetTotalMatrix(const ICraftingDocumentElement* element);
// Union of the leaves' tight bounds; groups in the list are skipped, not entered.
std::optional<gfx::Rect> CalculateTotalTransformedBounds(std::span<ICraftingDocumentElement* const> elements);
std::optional<gfx::Rect> CalculateTotalTransformedBoundsWithStrokesEtc(std::span<ICraftingDocumentElement* const> elements);
// Gives the element the total matrix "old total then m" (m in document space).
// False, and nothing changed, when the parent's total matrix cannot be inverted
// or m or the result is not finite.
bool TransformElement(ICraftingDocumentElement* element, const gfx::Matrix& m);
// Moves the element by (x, y) mm on the document whatever its ancestors'
// rotation or scale; false, and nothing changed, under a singular parent or
// when the move is not finite.
bool TranslateElement(ICraftingDocumentElement* element, float x, float y);
// Throws std::logic_error with a fixed message when a leaf at or below the
// element has no parent.
void VerifyParents(ICraftingDocumentElement* element);
// The first leaf in document order that the predicate accepts, or its parent
// when that is an attached group; null when none matches.
ICraftingDocumentElement* GetFirstElementInColor(ICraftingDocumentElement* rootElement,
                                                 const std::function<bool(const ICraftingElementLeaf&)>& elementIncluded);

} // namespace document::CraftingExtensions
