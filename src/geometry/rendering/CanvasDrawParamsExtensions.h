#pragma once
// Unit conversions that keep on-screen line widths constant in dips
// (device-independent pixels) whatever the zoom.
#include "geometry/rendering/CanvasDrawParams.h"
#include "gfx/Point.h"

#include <functional>

namespace geometry::CanvasDrawParamsExtensions {

// Dips per draw unit when no conversion is set.
inline constexpr float m = 8;

float DrawUnitsToDips(const CanvasDrawParams& dp, float x);
float DipsToDrawUnits(const CanvasDrawParams& dp, float x);
// Widens a stroke to the minimum on-screen width when one is set.
float AdjustStrokeWidthForMinimumDips(const CanvasDrawParams& dp, float strokeWidthInDrawUnits);
// Measures document units per view pixel along x and stores the conversion.
void SetupUnitConversion(CanvasDrawParams& dp, const std::function<gfx::Point(gfx::Point)>& canvasViewCoordToDocFn,
                         float displayDensity);

} // namespace geometry::CanvasDrawParamsExtensions
