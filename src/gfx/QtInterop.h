#pragma once
// The Qt side of gfx types, for gfx itself and for Qt Quick items that paint
// through a QPainter. Nothing else includes this header.
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "gfx/Matrix.h"

#include <QImage>
#include <QMatrix4x4>
#include <QPainter>
#include <QTransform>
#include <memory>

namespace gfx {

struct Bitmap::Data {
    QImage image;
};

struct Image::Data {
    QImage image;
    std::uint64_t id = 0;
};

QImage::Format toQImageFormat(ColorType type);
ColorType fromQImageFormat(QImage::Format format);

inline QImage& qimage(Bitmap& bitmap) { return bitmap.data().image; }
inline const QImage& qimage(const Bitmap& bitmap) { return bitmap.data().image; }
// A null QImage for a null image.
const QImage& qimage(const Image& image);

// Takes the QImage as is when its format is one of ours, else converts it to
// premultiplied RGBA.
Bitmap bitmapFromQImage(QImage image);
Image imageFromQImage(QImage image);

QTransform toQTransform(const Matrix& matrix);
inline QMatrix4x4 toQMatrix4x4(const Matrix& matrix) { return QMatrix4x4(toQTransform(matrix)); }
Matrix fromQTransform(const QTransform& transform);

// A canvas drawing through a painter someone else owns (a Qt Quick item's);
// the painter's own transform stays underneath the canvas matrix.
std::unique_ptr<Canvas> makePainterCanvas(QPainter& painter);

} // namespace gfx
