#pragma once
// A small picture as the bytes of a PNG file, for tests that open or insert pictures.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace testing_support {

// Pixels of one colour.
inline QByteArray PngBytes(QColor fill = Qt::red, QSize size = {8, 6}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace testing_support
