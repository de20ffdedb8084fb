#pragma once
// Selection questions the editor canvas asks: which leaf a tap hits, and what
// the selection box stands for and must enclose.
#include "document/ICraftingDocumentElement.h"
#include "gfx/Point.h"

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace document {
class ICraftingDocument;
class ICraftingElementLeaf;
}

namespace document::CraftingExtensions {

using LeafPredicate = std::function<bool(const ICraftingElementLeaf&)>;

// Each leaf's box is widened to at least 4 mm (realWorldMmAsDocumentUnit x 4)
// on each axis; the right and bottom edges do not hit. Front-most first;
// hidden and locked elements are passed over.
ICraftingDocumentElement* HitTest(ICraftingDocumentElement* rootElement, gfx::Point ptDocument,
                                  float realWorldMmAsDocumentUnit, const LeafPredicate& elementIncluded = {});
ICraftingDocumentElement* HitTestImpl(std::span<const std::unique_ptr<ICraftingDocumentElement>> elements,
                                      gfx::Point ptDocument, float realWorldMmAsDocumentUnit,
                                      const LeafPredicate& elementIncluded);
// Non-zero winding; false for fewer than three points.
bool PolygonContains(std::span<const gfx::Point> pts, float x, float y);
// Whether the selection is exactly one whole group, and that group.
std::pair<bool, ICraftingDocumentElement*> SelectionIsWholeGroup(const ICraftingDocument& _craftingDocument);
// The group the selection box stands for (when the selection is one whole
// group) and the elements whose bounds the box encloses.
std::pair<ICraftingDocumentElement*, std::vector<ICraftingDocumentElement*>> ElementsToDrawBoundedInSelectionBox(
    const ICraftingDocument& doc);

} // namespace document::CraftingExtensions
