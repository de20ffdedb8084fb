#pragma once
// A rotation angle from a drag of the rotation handle.
#include "geometry/canvas/MatrixOperationBase.h"

#include <optional>

namespace geometry::Embroidery {

class RotationOperation : public MatrixOperationBase {
public:
    // The angle swept by the pointer around Pivot from MouseDragLast to
    // MouseDrag, in radians, not normalised. None when it is not finite.
    std::optional<float> CalculateRotation();
};

} // namespace geometry::Embroidery
