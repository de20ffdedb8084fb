#pragma once
// A mutable raster of pixels, zeroed on allocation. Copies share pixels until
// one of them writes (copy on write).
#include "gfx/Paint.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace gfx {

enum class ColorType : std::uint8_t {
    Unknown,          // no pixels
    RGBA8888Premul,   // bytes R, G, B, A; colour premultiplied by alpha
    RGBA8888Unpremul, // bytes R, G, B, A; colour not premultiplied
    Alpha8,           // one coverage byte per pixel
    RGB888x,          // bytes R, G, B, unused (opaque)
    // 32-bit words 0xAARRGGBB in native byte order (bytes B, G, R, A here),
    // colour premultiplied: the raster canvas draws fastest into it. Pixels
    // that leave in RGBA order (PNG, thumbnails) are converted on the way out.
    ARGB32Premul,
};

int bytesPerPixel(ColorType type);

class Bitmap {
public:
    Bitmap();
    ~Bitmap();
    Bitmap(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(const Bitmap& other);
    Bitmap& operator=(Bitmap&& other) noexcept;

    // Zeroed pixels (transparent; black for the opaque type). False, leaving
    // the bitmap empty, for a non-positive or too large size.
    bool allocate(int width, int height, ColorType type);
    // The same with the pixels left as they come, for a writer that sets
    // every one (a decoder): memory not yet written costs nothing.
    bool allocateUnwritten(int width, int height, ColorType type);
    static Bitmap make(int width, int height, ColorType type);
    void reset();

    bool isNull() const;
    int width() const;
    int height() const;
    ColorType colorType() const;
    bool isOpaque() const { return colorType() == ColorType::RGB888x; }

    // Raw pixel bytes, rows rowBytes() apart. The mutable form makes the pixels
    // this bitmap's own first.
    std::uint8_t* pixels();
    const std::uint8_t* pixels() const;
    std::size_t rowBytes() const;

    // Unpremultiplied ARGB; transparent black outside the bitmap. Alpha8 reads
    // as alpha over black and stores only the alpha; the opaque type drops it.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    // Every pixel set to color (converted as setPixel does).
    void eraseColor(Color color);

    // A copy of the pixels of (x, y, width, height) clipped to the bitmap; empty
    // when nothing of it lies inside.
    Bitmap extractSubset(int x, int y, int width, int height) const;

    struct Data;
    Data& data() { return *m_data; }
    const Data& data() const { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};

} // namespace gfx
