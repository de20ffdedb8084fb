#pragma once
#include <cstdint>

namespace cutter {

// Dialect of the plot text: the cutter's own, HPGL in plot units (y flipped),
// HPGL in whole millimetres.
enum class EPltMode : std::int32_t { kestrel = 0, hpgl = 1, hpglMm = 2 };

} // namespace cutter
