#pragma once
// Leaves: path, lettering, raster image and embedded SVG elements.
#include "document/CraftingEnumerations.h"
#include "gfx/Matrix.h"
#include "gfx/Rect.h"

#include <optional>

namespace document {

class ICraftingElementLeaf {
public:
    virtual ~ICraftingElementLeaf() = default;

    // Tight bounds of the geometry under the element's total matrix, in document
    // space, strokes left out. None when the element has no geometry.
    virtual std::optional<gfx::Rect> TightTransformedBoundingRect() const = 0;
    // Bounds under the given element-to-document matrix, widened by what the
    // element paints around its geometry.
    virtual std::optional<gfx::Rect> BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const = 0;
    virtual CraftingUsage Usage() const = 0;
};

} // namespace document
