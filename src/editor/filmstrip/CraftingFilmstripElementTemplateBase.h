#pragma once
// The thumbnail of one element in its film-strip cell: the element's bounds
// centred and fitted up to a 2-pixel margin, thin lines kept visible.
#include <optional>

namespace gfx {
class Canvas;
struct Rect;
}
namespace document {
class ICraftingDocumentElement;
}

namespace editor::CraftingFilmstripElementTemplateBase {

// Draws a leaf, or a group from the union of its leaves, onto a canvas of
// width x height pixels. An element without bounds (or of another kind)
// draws nothing and leaves the canvas as it was; false then.
bool SKCanvasViewPaintSurfaceForFilmstripItem(gfx::Canvas& canvas, const document::ICraftingDocumentElement& element,
                                              int width, int height, float displayDensity);
// The bounds the thumbnail fits: a leaf's tight bounds or its leaves' union.
std::optional<gfx::Rect> ThumbnailBounds(const document::ICraftingDocumentElement& element);

} // namespace editor::CraftingFilmstripElementTemplateBase
