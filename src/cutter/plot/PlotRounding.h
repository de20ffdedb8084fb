#pragma once
#include <cstdint>

namespace cutter {

// Nearest integer, ties to even, clamped to the 32-bit range (a float cast
// outside it is undefined); not-a-number gives 0.
std::int32_t RoundToInt32(float value);

} // namespace cutter
