#include "geometry/imaging/ArgbPixels.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "pixel words are stored little-endian");

namespace geometry::Imaging {

namespace {

unsigned unpremultiply(unsigned c, unsigned a) { return std::min(255u, (c * 255 + a / 2) / a); }
unsigned premultiply(unsigned c, unsigned a) { return (c * a + 127) / 255; }

gfx::Color readRgba(const std::uint8_t* p, gfx::ColorType type) {
    switch (type) {
    case gfx::ColorType::RGBA8888Unpremul: return gfx::colorARGB(p[3], p[0], p[1], p[2]);
    case gfx::ColorType::RGB888x: return gfx::colorARGB(255, p[0], p[1], p[2]);
    case gfx::ColorType::ARGB32Premul: { // bytes B, G, R, A
        const unsigned a = p[3];
        if (a == 0) return gfx::kColorTransparent;
        if (a == 255) return gfx::colorARGB(255, p[2], p[1], p[0]);
        return gfx::colorARGB(a, unpremultiply(p[2], a), unpremultiply(p[1], a), unpremultiply(p[0], a));
    }
    default: {
        const unsigned a = p[3];
        if (a == 0) return gfx::kColorTransparent;
        if (a == 255) return gfx::colorARGB(255, p[0], p[1], p[2]);
        return gfx::colorARGB(a, unpremultiply(p[0], a), unpremultiply(p[1], a), unpremultiply(p[2], a));
    }
    }
}

// Image and Bitmap share the reading interface.
template <typename Raster>
void readRow(const Raster& raster, int y, gfx::Color* dst) {
    const int w = raster.width();
    const gfx::ColorType type = raster.colorType();
    if (gfx::bytesPerPixel(type) != 4) {
        for (int x = 0; x < w; ++x) *dst++ = raster.getPixel(x, y);
        return;
    }
    const std::uint8_t* row = raster.pixels() + static_cast<std::size_t>(y) * raster.rowBytes();
    // One loop per type, so that each is a plain loop the compiler can widen.
    auto each = [&](gfx::ColorType t) {
        for (int x = 0; x < w; ++x) *dst++ = readRgba(row + 4 * x, t);
    };
    switch (type) {
    case gfx::ColorType::RGBA8888Unpremul: return each(gfx::ColorType::RGBA8888Unpremul);
    case gfx::ColorType::RGB888x: return each(gfx::ColorType::RGB888x);
    case gfx::ColorType::ARGB32Premul: return each(gfx::ColorType::ARGB32Premul);
    default: return each(type);
    }
}

template <typename Raster>
std::vector<gfx::Color> readAll(const Raster& raster) {
    const int w = raster.width(), h = raster.height();
    if (raster.isNull() || w <= 0 || h <= 0) return {};
    std::vector<gfx::Color> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) readRow(raster, y, out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w));
    return out;
}

} // namespace

bool FitsImageOperations(int width, int height) {
    return width > 0 && height > 0 &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= kMaxImageOperationPixels;
}

std::vector<gfx::Color> ReadArgbPixels(const gfx::Image& image) { return readAll(image); }
std::vector<gfx::Color> ReadArgbPixels(const gfx::Bitmap& bitmap) { return readAll(bitmap); }

void ReadArgbRow(const gfx::Image& image, int y, std::span<gfx::Color> out) {
    if (image.isNull() || y < 0 || y >= image.height() || out.size() < static_cast<std::size_t>(image.width())) return;
    readRow(image, y, out.data());
}

gfx::Bitmap BitmapFromArgbPixels(std::span<const gfx::Color> pixels, int width, int height, gfx::ColorType type) {
    gfx::Bitmap bitmap;
    if (!FitsImageOperations(width, height) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) ||
        !bitmap.allocate(width, height, type))
        return {};
    if (gfx::bytesPerPixel(type) != 4) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap.setPixel(x, y, pixels[static_cast<std::size_t>(y) * width + x]);
        return bitmap;
    }
    const bool argbWords = type == gfx::ColorType::ARGB32Premul;
    const bool premultiplied = type == gfx::ColorType::RGBA8888Premul || argbWords;
    const bool opaque = type == gfx::ColorType::RGB888x;
    std::uint8_t* base = bitmap.pixels();
    const std::size_t rowBytes = bitmap.rowBytes();
    auto src = pixels.begin();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = base + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x, p += 4) {
            const gfx::Color c = *src++;
            if (premultiplied && gfx::colorGetA(c) == 0) {
                std::fill_n(p, 4, std::uint8_t(0));
                continue;
            }
            unsigned a = gfx::colorGetA(c), r = gfx::colorGetR(c), g = gfx::colorGetG(c), b = gfx::colorGetB(c);
            if (opaque) a = 255;
            else if (premultiplied && a != 255) r = premultiply(r, a), g = premultiply(g, a), b = premultiply(b, a);
            // One word store: byte stores through uint8_t* alias everything
            // and keep the loop from being optimised.
            const std::uint32_t bytes = argbWords ? gfx::colorARGB(a, r, g, b)
                                                  : r | (g << 8) | (b << 16) | (a << 24); // R, G, B, A in memory order
            std::memcpy(p, &bytes, 4);
        }
    }
    return bitmap;
}

} // namespace geometry::Imaging
