#pragma once
// Draws (element, matrix) pairs in order: later pairs paint over earlier ones.
#include "document/ICraftingDocumentElement.h"
#include "document/Sequence.h"
#include "geometry/rendering/CanvasDrawParams.h"
#include "gfx/Matrix.h"

#include <span>

namespace gfx {
class Canvas;
}

namespace geometry::CraftingExtensions {

// Hidden elements are skipped; groups and the root are not drawable, their
// children come as pairs of their own.
void DrawElements(document::Sequence<document::ElementAndTransform> elements, gfx::Canvas& canvas, const CanvasDrawParams& drawParams);
void DrawElements(std::span<const document::ElementAndTransform> elements, gfx::Canvas& canvas, const CanvasDrawParams& drawParams);

} // namespace geometry::CraftingExtensions
