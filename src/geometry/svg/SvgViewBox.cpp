#include "geometry/svg/SvgViewBox.h"

#include "geometry/svg/SvgLength.h"
#include "geometry/svg/SvgText.h"

#include <algorithm>

namespace geometry::svg {

SvgViewBox SvgViewBox::Parse(std::optional<std::string_view> text) {
    if (!text) return {};
    const std::vector<float> n = SvgLength::ParseNumberList(*text);
    if (n.size() != 4) return {};
    return {n[0], n[1], n[2], n[3]};
}

SvgAspectRatio SvgAspectRatio::Parse(std::optional<std::string_view> text) {
    SvgAspectRatio result;
    if (!text) return result;
    std::string_view rest = Trim(*text);
    if (rest.starts_with("defer")) rest = Trim(rest.substr(5));
    const auto axis = [](std::string_view word) { return word == "Min" ? -1 : word == "Max" ? 1 : 0; };
    if (rest.starts_with("none")) {
        result.None = true;
        rest = rest.substr(4);
    } else if (rest.size() >= 8 && rest[0] == 'x' && rest[4] == 'Y') {
        result.AlignX = axis(rest.substr(1, 3));
        result.AlignY = axis(rest.substr(5, 3));
        rest = rest.substr(8);
    }
    result.Slice = Trim(rest) == "slice";
    return result;
}

gfx::Matrix SvgAspectRatio::Map(const SvgViewBox& viewBox, float width, float height) const {
    float sx = width / viewBox.Width;
    float sy = height / viewBox.Height;
    float tx = -viewBox.MinX * sx;
    float ty = -viewBox.MinY * sy;
    if (!None) {
        sx = sy = Slice ? std::max(sx, sy) : std::min(sx, sy);
        const float spareX = width - viewBox.Width * sx;
        const float spareY = height - viewBox.Height * sy;
        tx = -viewBox.MinX * sx + spareX * 0.5f * static_cast<float>(AlignX + 1);
        ty = -viewBox.MinY * sy + spareY * 0.5f * static_cast<float>(AlignY + 1);
    }
    return gfx::Matrix::makeAll(sx, 0, tx, 0, sy, ty);
}

} // namespace geometry::svg
