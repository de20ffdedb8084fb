#pragma once
// The value of a "fill" or "stroke" attribute.
#include <cstdint>
#include <optional>
#include <string_view>

namespace geometry::svg {

struct SvgColor {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const SvgColor&, const SvgColor&) = default;
};

struct SvgPaint {
    // notSet: the attribute is absent; server: a gradient, pattern or other
    // reference, or any text that is not a colour.
    enum class Kind { notSet, none, color, server };

    Kind Type = Kind::notSet;
    SvgColor Color;

    // currentColor is given as the colour the element inherits.
    static SvgPaint Parse(std::optional<std::string_view> text, std::optional<std::string_view> currentColor = std::nullopt);
    // "#rgb", "#rrggbb", "rgb(r, g, b)" with numbers or percentages, or a colour keyword.
    static std::optional<SvgColor> ParseColor(std::string_view text);
};

} // namespace geometry::svg
