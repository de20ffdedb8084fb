#pragma once
// An image file of random opaque pixels: noise barely compresses, so the file
// is about as large as its pixels.
#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <random>
#include <vector>

namespace benchsupport {

inline std::vector<std::uint8_t> NoiseImageFile(int width, int height, const char* format, int quality,
                                                unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = 0xff000000u | (random() & 0xffffffu);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return {bytes.begin(), bytes.end()};
}

} // namespace benchsupport
