#pragma once
// The model behind a selection box: the rectangle before the box's matrix,
// the matrix, and what the box shows. The box turns it into geometry.
#include "gfx/Matrix.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <vector>

namespace gfx {
class Canvas;
class Paint;
}

namespace editor {

enum class SelectionRectangleBaseProperties : int {
    None = 0,
    Flippable = 1,             // show the flip handles
    DottedEdge = 2,            // dashed outline
    DrawMultiDesignBounds = 4, // outline the single elements inside the box
};

constexpr SelectionRectangleBaseProperties operator|(SelectionRectangleBaseProperties a,
                                                     SelectionRectangleBaseProperties b) {
    return static_cast<SelectionRectangleBaseProperties>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(SelectionRectangleBaseProperties value, SelectionRectangleBaseProperties flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

// One element outline drawn inside the box: axis-aligned, in document units.
struct MultiDesignBounds {
    gfx::Rect Rect;
    bool Outside = false; // drawn with the outside painter
};

class ISelectionRectangleBaseDelegate {
public:
    virtual ~ISelectionRectangleBaseDelegate() = default;

    virtual gfx::Matrix Matrix() const = 0;
    virtual gfx::Rect OriginalRect() const = 0;
    virtual bool IsVerticalFlipped() const = 0;
    virtual bool IsHorizontalFlipped() const = 0;
    virtual float ScaleX() const = 0;
    virtual float ScaleY() const = 0;
    virtual bool ProportionalLocked() const = 0;
    virtual void SetProportionalLocked(bool value) = 0;
    virtual float RotationInRadians() const = 0;
    // The point hits the box itself (not a handle).
    virtual bool HitTest(gfx::Point point) const = 0;
    virtual SelectionRectangleBaseProperties Properties() const = 0;
    virtual std::vector<int> MultiSubDesignsToDraw() const = 0;
    // The outlines DrawOtherMultiDesignBoundsRectangles draws, as data for
    // scene-graph overlays.
    virtual std::vector<MultiDesignBounds> OtherMultiDesignBoundsRectangles() const = 0;
    virtual void DrawOtherMultiDesignBoundsRectangles(gfx::Canvas& canvas, const gfx::Paint& rectanglePainter,
                                                      const gfx::Paint& outsidePainter) const = 0;
    // False shows the box in red.
    virtual bool IsInHoop() const = 0;
    // True shows the box in red.
    virtual bool IsOutside() const = 0;
    virtual void SetIsOutside(bool value) = 0;
};

} // namespace editor
