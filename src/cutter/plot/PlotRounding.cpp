#include "cutter/plot/PlotRounding.h"

#include <cmath>
#include <limits>

namespace cutter {

std::int32_t RoundToInt32(float value) {
    if (std::isnan(value)) return 0;
    // The default rounding mode rounds ties to even.
    const double rounded = std::nearbyint(double(value));
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (rounded <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (rounded >= highest) return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(rounded);
}

} // namespace cutter
