#include "geometry/tracing/BorderTracerAlgorithmSimple.h"

#include "core/InvariantNumber.h"

#include <algorithm>

namespace geometry {

std::vector<BorderTracerShape> BorderTracerAlgorithmSimple::Convert01BitmapToPathEdges(
    std::span<const std::uint8_t> bitmap, int width, int height, int) {
    std::vector<BorderTracerShape> result;
    if (width <= 0 || height <= 0 ||
        bitmap.size() / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return result;
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bitmap.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            if (row[x] != 1) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return result;
    auto n = [](int v) { return core::formatInt(v); };
    BorderTracerShape shape;
    shape.pathData = "M" + n(left) + "," + n(top) + " L" + n(right) + "," + n(top) + " L" + n(right) + "," +
                     n(bottom) + " L" + n(left) + "," + n(bottom) + "z";
    shape.contours.push_back(
        {{left, top, 1}, {right, top, 1}, {right, bottom, 1}, {left, bottom, 1}, {left, top, 1}});
    shape.fillRule = BorderTracerFillRule::evenodd;
    result.push_back(std::move(shape));
    return result;
}

} // namespace geometry
