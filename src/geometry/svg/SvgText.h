#pragma once
// Small readers for the text of SVG attributes.
#include <optional>
#include <string_view>

namespace geometry::svg {

std::string_view Trim(std::string_view text);
// White space and at most one comma.
void SkipSeparators(std::string_view& text);
// A number (sign, digits, fraction, exponent) at the start of text, which is
// advanced past it; none, and text unchanged, when there is none.
std::optional<float> ReadNumber(std::string_view& text);

} // namespace geometry::svg
