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

// A PNG one grey pixel wide and `height` rows tall, written by hand: a few
// kilobytes that a decoder takes a row at a time, long enough (half a second
// for a million rows under the sanitizers) to see what the window does meanwhile.
inline QByteArray TallGreyPng(int height) {
    const auto crc = [](const QByteArray& data) {
        quint32 c = 0xFFFFFFFFu;
        for (const char byte : data) {
            c ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (24 - 8 * i));
        return bytes;
    };
    const auto chunk = [&](const char* type, const QByteArray& body) {
        const QByteArray typed = QByteArray(type) + body;
        return bigEndian(quint32(body.size())) + typed + bigEndian(crc(typed));
    };
    // Width 1, 8-bit grey, no interlace.
    const QByteArray header = bigEndian(1) + bigEndian(quint32(height)) + QByteArray("\x08\x00\x00\x00\x00", 5);
    QByteArray rows;
    rows.reserve(2 * height);
    for (int y = 0; y < height; ++y)
        rows.append('\0').append(char(0x80)); // no filter, mid grey
    // qCompress is a zlib stream after a four-byte length.
    const QByteArray compressed = qCompress(rows, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", compressed) +
           chunk("IEND", {});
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
