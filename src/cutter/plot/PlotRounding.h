#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cutter {

// Nearest integer, ties to even, clamped to the 32-bit range (a float cast
// outside it is undefined); not-a-number gives 0.
inline std::int32_t RoundToInt32(float value) {
    if (std::isnan(value)) return 0;
    const double v = double(value);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Floats this near the ends are whole numbers, so rounding keeps them there.
    if (v <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (v >= highest) return std::numeric_limits<std::int32_t>::max();
#ifdef __SSE2__
    // The conversion rounds in the current mode, as nearbyint does, without a call.
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return std::int32_t(std::nearbyint(v));
#endif
}

} // namespace cutter
