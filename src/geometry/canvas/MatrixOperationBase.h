#pragma once
// What the canvas knows about the selection during one step of a scale or
// rotation drag, and the translation that keeps the pivot fixed afterwards.
#include "gfx/Matrix.h"
#include "gfx/Point.h"

#include <functional>
#include <utility>

namespace geometry::Embroidery {

class MatrixOperationBase {
public:
    // The selection's current matrix, asked anew each time; unset counts as
    // the identity.
    std::function<gfx::Matrix()> CalculateMatrix;
    float ScaleX = 0;
    float ScaleY = 0;
    gfx::Point Pivot;
    gfx::Point MouseDrag;     // the current pointer position
    gfx::Point MouseDragLast; // the previous pointer position
    float RotationInRadians = 0;

    // Remembers the point and its pre-image under the current matrix (the
    // origin under a singular one); Pivot is left alone.
    void SetRotationPoint(gfx::Point pivot);
    // After the matrix changed: the shift that brings the remembered
    // pre-image back onto the remembered point.
    std::pair<float, float> CalculateTranslationCorrection() const;

protected:
    gfx::Matrix CurrentMatrix() const { return CalculateMatrix ? CalculateMatrix() : gfx::Matrix(); }

    gfx::Point _pivotFromPhaseOne;
    gfx::Point _pivotInvFromPhaseOne;
};

} // namespace geometry::Embroidery
