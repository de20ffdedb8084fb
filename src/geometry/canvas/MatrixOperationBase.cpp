#include "geometry/canvas/MatrixOperationBase.h"

namespace geometry::Embroidery {

void MatrixOperationBase::SetRotationPoint(gfx::Point pivot) {
    const gfx::Matrix inverse = CurrentMatrix().invert().value_or(gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0));
    _pivotFromPhaseOne = pivot;
    _pivotInvFromPhaseOne = inverse.mapPoint(pivot);
}

std::pair<float, float> MatrixOperationBase::CalculateTranslationCorrection() const {
    const gfx::Point q = CurrentMatrix().mapPoint(_pivotInvFromPhaseOne);
    return {_pivotFromPhaseOne.x - q.x, _pivotFromPhaseOne.y - q.y};
}

} // namespace geometry::Embroidery
