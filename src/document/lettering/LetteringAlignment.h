#pragma once
#include <cstdint>

namespace document {

// Horizontal alignment of the lines of a lettering.
enum class LetteringAlignment : std::int32_t { left = 0, center = 1, right = 2 };

} // namespace document
