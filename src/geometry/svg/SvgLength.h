#pragma once
// A length of an SVG attribute: a number with its unit. An absent or
// unreadable attribute is the empty length (0, none); a plain number is in
// user units.
#include <optional>
#include <string_view>
#include <vector>

namespace geometry::svg {

enum class SvgUnitType { none, pixel, em, ex, percentage, user, inch, centimetre, millimetre, pica, point };

struct SvgLength {
    float Value = 0;
    SvgUnitType Type = SvgUnitType::none;
    bool IsEmpty = true;

    static SvgLength Make(float value, SvgUnitType type) { return {value, type, false}; }
    // The empty length for text that is not a length.
    static SvgLength Parse(std::optional<std::string_view> text);
    // Numbers separated by white space and/or commas; parsing stops at the first bad one.
    static std::vector<float> ParseNumberList(std::string_view text);

    friend bool operator==(const SvgLength&, const SvgLength&) = default;
};

} // namespace geometry::svg
