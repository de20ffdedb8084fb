#include "gfx/Paint.h"

#include <cmath>

namespace gfx {

std::optional<DashEffect> DashEffect::make(std::span<const float> intervals, float phase) {
    if (intervals.size() < 2 || intervals.size() % 2 != 0 || !std::isfinite(phase)) return std::nullopt;
    double sum = 0;
    for (float v : intervals) {
        if (!std::isfinite(v) || v < 0) return std::nullopt;
        sum += v;
    }
    if (!(sum > 0)) return std::nullopt;
    return DashEffect{std::vector<float>(intervals.begin(), intervals.end()), phase};
}

} // namespace gfx
