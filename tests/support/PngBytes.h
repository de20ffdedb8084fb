#pragma once
// A small picture as the bytes of a PNG file, for tests that open or insert pictures.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

namespace testing_support {

// Pixels of one colour, with an optional square of another colour on them.
inline QByteArray PngBytes(QColor fill = Qt::red, QSize size = {8, 6}, QRect square = {}, QColor squareFill = {}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            image.setPixelColor(x, y, squareFill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace testing_support
