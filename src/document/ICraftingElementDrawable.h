#pragma once
#include "geometry/rendering/CanvasDrawParams.h"
#include "gfx/Matrix.h"

namespace gfx {
class Canvas;
}

namespace document {

class ICraftingElementDrawable {
public:
    virtual ~ICraftingElementDrawable() = default;

    // Paints the element under ctm (element space to draw units).
    virtual void Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, geometry::CanvasDrawParams drawParams) const = 0;
};

} // namespace document
