#include "gfx/canvas/Pixels.h"

#include <algorithm>

namespace gfx::canvas {

namespace {

unsigned unpremultiply(unsigned c, unsigned a) { return std::min(255u, (c * 255 + a / 2) / a); }
unsigned premultiply(unsigned c, unsigned a) { return (c * a + 127) / 255; }

} // namespace

Color readPixel(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return kColorTransparent;
    const uchar* row = image.constScanLine(y);
    switch (image.format()) {
    case QImage::Format_Alpha8: return colorARGB(row[x], 0, 0, 0);
    case QImage::Format_RGBX8888: return colorARGB(255, row[4 * x], row[4 * x + 1], row[4 * x + 2]);
    case QImage::Format_RGBA8888: return colorARGB(row[4 * x + 3], row[4 * x], row[4 * x + 1], row[4 * x + 2]);
    case QImage::Format_RGBA8888_Premultiplied: {
        const uchar* p = row + 4 * x;
        unsigned a = p[3];
        if (a == 0) return kColorTransparent;
        return colorARGB(a, unpremultiply(p[0], a), unpremultiply(p[1], a), unpremultiply(p[2], a));
    }
    case QImage::Format_ARGB32_Premultiplied: {
        const Color c = reinterpret_cast<const quint32*>(row)[x];
        const unsigned a = colorGetA(c);
        if (a == 0) return kColorTransparent;
        return colorARGB(a, unpremultiply(colorGetR(c), a), unpremultiply(colorGetG(c), a),
                         unpremultiply(colorGetB(c), a));
    }
    default: return image.pixelColor(x, y).rgba();
    }
}

void writePixel(QImage& image, int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    uchar* row = image.scanLine(y);
    unsigned a = colorGetA(color), r = colorGetR(color), g = colorGetG(color), b = colorGetB(color);
    uchar* p = row + 4 * x;
    switch (image.format()) {
    case QImage::Format_Alpha8: row[x] = static_cast<uchar>(a); return;
    case QImage::Format_RGBX8888: a = 255; break;
    case QImage::Format_RGBA8888: break;
    case QImage::Format_RGBA8888_Premultiplied:
        r = premultiply(r, a), g = premultiply(g, a), b = premultiply(b, a);
        break;
    case QImage::Format_ARGB32_Premultiplied:
        reinterpret_cast<quint32*>(row)[x] = colorARGB(a, premultiply(r, a), premultiply(g, a), premultiply(b, a));
        return;
    default: image.setPixelColor(x, y, QColor::fromRgba(color)); return;
    }
    p[0] = static_cast<uchar>(r), p[1] = static_cast<uchar>(g), p[2] = static_cast<uchar>(b), p[3] = static_cast<uchar>(a);
}

} // namespace gfx::canvas
