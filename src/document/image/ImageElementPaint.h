#pragma once
// The paint of an image leaf (raster or SVG): the colour and usage filters
// of every leaf, then guide translucency or the step-and-repeat tint.
#include "document/ICraftingDocumentElement.h"
#include "geometry/rendering/CanvasDrawParams.h"
#include "gfx/Paint.h"

#include <optional>

namespace document {

// None when the options filter the element out. `base` carries what the
// element kind sets itself (antialias, filter quality).
std::optional<gfx::Paint> ImageElementPaint(const ICraftingDocumentElement& element, CraftingUsage usage, float opacity,
                                            const geometry::CanvasDrawParams& drawParams, gfx::Paint base);

} // namespace document
