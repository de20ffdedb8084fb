#include "gfx/ImageRotation.h"

#include "gfx/Canvas.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Image ImageRotation::rotate(const Image& image, float degrees) {
    if (image.isNull() || !std::isfinite(degrees))
        return {};
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const double w = image.width(), h = image.height();
    // A hair below whole numbers stays whole: 90 degrees keeps exact sides.
    const int width = static_cast<int>(std::ceil(w * c + h * s - 1e-3));
    const int height = static_cast<int>(std::ceil(w * s + h * c - 1e-3));
    Bitmap target;
    if (!target.allocate(std::max(width, 1), std::max(height, 1), ColorType::ARGB32Premul))
        return {};
    Canvas canvas(target);
    canvas.translate(static_cast<float>(target.width()) / 2, static_cast<float>(target.height()) / 2);
    canvas.rotate(degrees);
    canvas.translate(static_cast<float>(-w / 2), static_cast<float>(-h / 2));
    Paint paint;
    paint.setFilterQuality(Paint::FilterQuality::Low);
    canvas.drawImageRect(image, Rect::fromXYWH(0, 0, static_cast<float>(w), static_cast<float>(h)), paint);
    return Image::fromBitmap(std::move(target));
}

} // namespace gfx
