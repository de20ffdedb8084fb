#pragma once
#include <cstdint>

namespace geometry {

enum class PathDirection : std::int32_t { Unknown = 0, Clockwise = 1, Anticlockwise = 2 };

} // namespace geometry
