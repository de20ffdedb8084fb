#pragma once
// A small picture as the bytes of a PNG file, for tests that open or insert
// pictures, and a count of what a screenshot draws inside an area.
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

// The pixels of the area (clipped to the image) darker than mid grey: an
// outline drawn there, where an empty picture area counts none.
inline int DarkPixels(const QImage& image, QRect area) {
    area = area.intersected(image.rect());
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    return dark;
}

} // namespace testing_support
