#pragma once
// New scale factors from a drag of a scale handle.
#include "geometry/canvas/MatrixOperationBase.h"

#include <optional>
#include <utility>

namespace geometry::Embroidery {

class ScaleOperation : public MatrixOperationBase {
public:
    // Remembers Pivot before the matrix changes.
    void SetupForFixedScaleBeforeTransform() { SetRotationPoint(Pivot); }

    // Each scale times the ratio of the pointer's distances from the pivot
    // along the selection's own axes. Proportional scaling blends the two
    // ratios by scaleXProportion and grows both axes alike. None when a
    // proportional drag crosses the pivot or a result is not finite (the
    // previous pointer position on the pivot's axis line).
    std::optional<std::pair<float, float>> CalculateScale(bool proportionallyScale, float oldScaleX, float oldScaleY,
                                                          float scaleXProportion);
    std::optional<std::pair<float, float>> CalculateScaleProportional(float oldScaleX, float oldScaleY,
                                                                      float scaleXProportion) {
        return CalculateScale(true, oldScaleX, oldScaleY, scaleXProportion);
    }
    std::optional<std::pair<float, float>> CalculateScaleNonProportional() { return CalculateScale(false, 1, 1, 1); }
};

} // namespace geometry::Embroidery
