#include "gfx/SvgPicture.h"

#include "gfx/PictureRecorder.h"
#include "gfx/QtInterop.h"

#include <QByteArray>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace gfx {

std::optional<Picture> renderSvgPicture(std::string_view svgText, float viewportWidth, float viewportHeight,
                                        const Matrix& transform, const Rect& cullRect, const SvgPictureOptions& options) {
    const float width = cullRect.width();
    const float height = cullRect.height();
    if (cullRect.isEmpty() || !(width > 0) || !(height > 0)) return std::nullopt;
    QSvgRenderer renderer(QByteArray(svgText.data(), static_cast<qsizetype>(svgText.size())));
    if (!renderer.isValid()) return std::nullopt;

    // A raster of bounded size stands for the drawing, so a huge document
    // costs no more memory than a small one.
    const float density = std::min(options.maxPixelsPerUnit, options.maxPixelSide / std::max(width, height));
    const int pixelsX = std::clamp(static_cast<int>(std::ceil(width * density)), 1, options.maxPixelSide);
    const int pixelsY = std::clamp(static_cast<int>(std::ceil(height * density)), 1, options.maxPixelSide);
    QImage raster(pixelsX, pixelsY, QImage::Format_ARGB32_Premultiplied);
    if (raster.isNull()) return std::nullopt;
    raster.fill(Qt::transparent);
    {
        QPainter painter(&raster);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const Matrix toPixels = Matrix::scale(pixelsX / width, pixelsY / height) *
                                Matrix::translate(-cullRect.left, -cullRect.top) * transform;
        painter.setTransform(toQTransform(toPixels));
        renderer.render(&painter, QRectF(0, 0, viewportWidth, viewportHeight));
    }

    PictureRecorder recorder;
    Canvas& canvas = recorder.beginRecording(cullRect);
    Paint paint;
    paint.setFilterQuality(Paint::FilterQuality::Medium);
    canvas.drawImageRect(imageFromQImage(std::move(raster)), cullRect, paint);
    return recorder.finishRecordingAsPicture();
}

} // namespace gfx
