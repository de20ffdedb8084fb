#pragma once
// SVG drawing: the text is rendered by Qt's SVG renderer into a picture.
// The caller hands in text it has already stripped of external references.
#include "gfx/Matrix.h"
#include "gfx/Picture.h"
#include "gfx/Rect.h"

#include <optional>
#include <string_view>

namespace gfx {

struct SvgPictureOptions {
    // The pixels of the rendering grow with its size up to this density...
    float maxPixelsPerUnit = 10;
    // ...and never beyond this many on the longer side, whatever the size.
    int maxPixelSide = 2048;
};

// Renders the document's viewport (0, 0, viewportWidth, viewportHeight) under
// `transform` into a picture with the cull rect. None when the renderer
// cannot read the text or the cull rect has no area.
std::optional<Picture> renderSvgPicture(std::string_view svgText, float viewportWidth, float viewportHeight,
                                        const Matrix& transform, const Rect& cullRect,
                                        const SvgPictureOptions& options = {});

} // namespace gfx
