#pragma once
#include <cstdint>

namespace document {

// Named font weights and slants; style keys themselves are free strings.
enum class LetteringFontStyle : std::int32_t {
    regular = 0,
    thin = 1,
    extra_light = 2,
    light = 3,
    italic = 4,
    medium = 5,
    semi_bold = 6,
    bold = 7,
    extra_bold = 8,
};

} // namespace document
