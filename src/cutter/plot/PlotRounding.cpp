#include "cutter/plot/PlotRounding.h"

#include <cmath>
#include <limits>

namespace cutter {

std::int32_t RoundToInt32(float value) {
    if (std::isnan(value)) return 0;
    const double v = value;
    const double below = std::floor(v);
    const double fraction = v - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (rounded <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (rounded >= highest) return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(rounded);
}

} // namespace cutter
