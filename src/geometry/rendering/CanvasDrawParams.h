#pragma once
// Options that travel by value with every draw call. A default instance has
// every flag false and every optional value absent.
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"

#include <functional>
#include <optional>
#include <utility>

namespace geometry {

struct CanvasDrawParams {
    // first: draw units to dips; second: dips to draw units.
    using UnitConversionFunctions = std::pair<std::function<float(float)>, std::function<float(float)>>;

    bool IsAntialiased = false;
    // Only elements of this material colour are drawn.
    std::optional<document::CraftingDocumentRGB> MaterialColorToDraw;
    std::optional<UnitConversionFunctions> UnitConversion;
    // Thinnest hairline allowed on screen.
    std::optional<float> MinimumStrokeWidthInDips;
    // Only elements of this usage are drawn.
    std::optional<document::CraftingUsage> UsageToDraw;
    // Carried for callers; the drawing does not read it.
    float MaterialSizeWidthInMm = 0;
    // Translucent repeats of the step-and-repeat preview.
    bool UseForMultiply = false;
    bool RemoveFillForCutPaths = false;
    // Cut-side types as one thin black line.
    bool DrawSingleOutline = false;
    // Feeds the border bitmap: paints opaque, guide images not translucent.
    bool UsedForBorder = false;
};

} // namespace geometry
