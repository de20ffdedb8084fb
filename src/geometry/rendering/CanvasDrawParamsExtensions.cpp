#include "geometry/rendering/CanvasDrawParamsExtensions.h"

#include <algorithm>

namespace geometry::CanvasDrawParamsExtensions {

float DrawUnitsToDips(const CanvasDrawParams& dp, float x) {
    return dp.UnitConversion ? dp.UnitConversion->first(x) : x * m;
}

float DipsToDrawUnits(const CanvasDrawParams& dp, float x) {
    return dp.UnitConversion ? dp.UnitConversion->second(x) : x * (1 / m);
}

float AdjustStrokeWidthForMinimumDips(const CanvasDrawParams& dp, float strokeWidthInDrawUnits) {
    if (!dp.MinimumStrokeWidthInDips) return strokeWidthInDrawUnits;
    return DipsToDrawUnits(dp, std::max(DrawUnitsToDips(dp, strokeWidthInDrawUnits), *dp.MinimumStrokeWidthInDips));
}

void SetupUnitConversion(CanvasDrawParams& dp, const std::function<gfx::Point(gfx::Point)>& canvasViewCoordToDocFn,
                         float displayDensity) {
    const float d = canvasViewCoordToDocFn({1, 1}).x - canvasViewCoordToDocFn({0, 0}).x;
    const float dipsPerDrawUnit = 1 / (d * displayDensity);
    dp.UnitConversion = CanvasDrawParams::UnitConversionFunctions{
        [dipsPerDrawUnit](float x) { return x * dipsPerDrawUnit; },
        [dipsPerDrawUnit](float x) { return x / dipsPerDrawUnit; }};
}

} // namespace geometry::CanvasDrawParamsExtensions
