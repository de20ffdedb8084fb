#include "geometry/border/BitmapForBorderResult.h"

#include "gfx/Bitmap.h"
#include "gfx/PngEncoder.h"

#include <cmath>

namespace geometry {

namespace {

constexpr gfx::Color kDarkGrey = gfx::colorARGB(255, 0xA9, 0xA9, 0xA9);
constexpr gfx::Color kLightGrey = gfx::colorARGB(255, 0xD3, 0xD3, 0xD3);

// Marks the line from (x1, y1) to (x2, y2) (document units) point by point, one
// bitmap pixel apart.
void markLine(gfx::Bitmap& bitmap, const gfx::Matrix& toBitmap, float step, float x1, float y1, float x2,
              float y2) {
    const float length = std::hypot(x2 - x1, y2 - y1);
    const int steps = static_cast<int>(length / step);
    for (int i = 0; i <= steps; ++i) {
        const float t = steps == 0 ? 0 : static_cast<float>(i) / static_cast<float>(steps);
        const gfx::Point p = toBitmap.mapPoint({x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        const int x = static_cast<int>(std::floor(p.x));
        const int y = static_cast<int>(std::floor(p.y));
        if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) continue;
        const bool wasBlack = bitmap.getPixel(x, y) == gfx::kColorBlack;
        bitmap.setPixel(x, y, wasBlack ? kDarkGrey : kLightGrey);
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>> BitmapForBorderResult::ToPngFileBytes() const {
    return ToPngFileBytesWithGrid(-5000, -6000, -5000, -6000, 10);
}

std::optional<std::vector<std::uint8_t>> BitmapForBorderResult::ToPngFileBytesWithGrid(float x1, float y1, float x2,
                                                                                       float y2,
                                                                                       float gridStep) const {
    gfx::Bitmap bitmap;
    if (finalWidth <= 0 || finalHeight <= 0 ||
        bytes.size() / static_cast<std::size_t>(finalWidth) < static_cast<std::size_t>(finalHeight) ||
        !bitmap.allocate(finalWidth, finalHeight, gfx::ColorType::RGB888x))
        return std::nullopt;
    for (int y = 0; y < finalHeight; ++y)
        for (int x = 0; x < finalWidth; ++x)
            bitmap.setPixel(x, y,
                            bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(finalWidth) +
                                  static_cast<std::size_t>(x)]
                                ? gfx::kColorBlack
                                : gfx::kColorWhite);
    const gfx::Matrix toDocument = matrix.ToGraphicsMatrix();
    const std::optional<gfx::Matrix> toBitmap = toDocument.invert();
    const float step = std::fabs(toDocument.getScaleX());
    if (toBitmap && step > 0 && gridStep > 0 && std::isfinite(step)) {
        // Counted, so that a step too small to move a large coordinate still ends.
        const double columns = std::floor((static_cast<double>(x2) - x1) / gridStep);
        const double rows = std::floor((static_cast<double>(y2) - y1) / gridStep);
        for (double i = 0; i <= columns; ++i) {
            const float x = static_cast<float>(x1 + i * gridStep);
            markLine(bitmap, *toBitmap, step, x, y1, x, y2);
        }
        for (double i = 0; i <= rows; ++i) {
            const float y = static_cast<float>(y1 + i * gridStep);
            markLine(bitmap, *toBitmap, step, x1, y, x2, y);
        }
    }
    return gfx::PngEncoder::encode(bitmap);
}

} // namespace geometry
