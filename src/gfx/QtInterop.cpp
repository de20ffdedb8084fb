#include "gfx/QtInterop.h"

#include "gfx/canvas/PainterDevice.h"

namespace gfx {

QImage::Format toQImageFormat(ColorType type) {
    switch (type) {
    case ColorType::RGBA8888Premul: return QImage::Format_RGBA8888_Premultiplied;
    case ColorType::RGBA8888Unpremul: return QImage::Format_RGBA8888;
    case ColorType::Alpha8: return QImage::Format_Alpha8;
    case ColorType::RGB888x: return QImage::Format_RGBX8888;
    case ColorType::ARGB32Premul: return QImage::Format_ARGB32_Premultiplied;
    case ColorType::Unknown: break;
    }
    return QImage::Format_Invalid;
}

ColorType fromQImageFormat(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGBA8888_Premultiplied: return ColorType::RGBA8888Premul;
    case QImage::Format_RGBA8888: return ColorType::RGBA8888Unpremul;
    case QImage::Format_Alpha8: return ColorType::Alpha8;
    case QImage::Format_RGBX8888: return ColorType::RGB888x;
    case QImage::Format_ARGB32_Premultiplied: return ColorType::ARGB32Premul;
    default: return ColorType::Unknown;
    }
}

const QImage& qimage(const Image& image) {
    static const QImage null;
    return image.data() ? image.data()->image : null;
}

Bitmap bitmapFromQImage(QImage image) {
    Bitmap bitmap;
    if (image.isNull()) return bitmap;
    if (fromQImageFormat(image.format()) == ColorType::Unknown)
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    qimage(bitmap) = std::move(image);
    return bitmap;
}

QTransform toQTransform(const Matrix& m) {
    return QTransform(m.getScaleX(), m.getSkewY(), m[Matrix::kMPersp0], m.getSkewX(), m.getScaleY(),
                      m[Matrix::kMPersp1], m.getTranslateX(), m.getTranslateY(), m[Matrix::kMPersp2]);
}

Matrix fromQTransform(const QTransform& t) {
    return Matrix::makeAll(float(t.m11()), float(t.m21()), float(t.m31()), float(t.m12()), float(t.m22()),
                           float(t.m32()), float(t.m13()), float(t.m23()), float(t.m33()));
}

std::unique_ptr<Canvas> makePainterCanvas(QPainter& painter) {
    return std::make_unique<Canvas>(std::make_unique<canvas::PainterDevice>(painter));
}

} // namespace gfx
