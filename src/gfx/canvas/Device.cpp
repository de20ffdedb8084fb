#include "gfx/canvas/Device.h"

#include "gfx/GlyphRun.h"

namespace gfx::canvas {

void Device::drawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint, const Matrix& matrix) {
    if (bitmap.isNull()) return;
    drawImageRect(Image::fromBitmap(bitmap), std::nullopt,
                  Rect::fromXYWH(x, y, static_cast<float>(bitmap.width()), static_cast<float>(bitmap.height())),
                  paint ? *paint : Paint(), matrix);
}

void Device::drawCachedPath(const Path& path, const Paint& paint, const Matrix& matrix, PathCache&) {
    drawPath(path, paint, matrix);
}

void Device::drawGlyphRun(const GlyphRun& run, const Paint& paint, const Matrix& matrix) {
    const Path path = run.path();
    if (!path.isEmpty()) drawPath(path, paint, matrix);
}

bool Device::recordPicture(const Picture&, const Matrix&, const Paint*, const Matrix&) { return false; }

} // namespace gfx::canvas
