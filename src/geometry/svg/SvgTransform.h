#pragma once
// One entry of an SVG "transform" list, as written.
#include <optional>
#include <string_view>
#include <vector>

namespace geometry::svg {

struct SvgTransform {
    enum class Kind { matrix, rotate, scale, skewX, skewY, translate };

    Kind Type = Kind::matrix;
    // matrix: a b c d e f; rotate: angle [cx cy]; scale: sx [sy];
    // skewX/skewY: angle; translate: tx [ty]. Missing optional values are filled in.
    std::vector<float> Values;

    // The list in document order; none when the text is malformed, which
    // SVG treats as no transform at all.
    static std::optional<std::vector<SvgTransform>> ParseList(std::string_view text);
};

} // namespace geometry::svg
