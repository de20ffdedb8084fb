#pragma once
// An immutable raster image: shared, cheap to copy and safe to read from
// several threads at once.
#include "gfx/Bitmap.h"

#include <cstdint>
#include <memory>

namespace gfx {

class Image {
public:
    Image() = default; // null

    // A snapshot: later writes to the bitmap do not reach the image.
    static Image fromBitmap(const Bitmap& bitmap);
    static Image fromBitmap(Bitmap&& bitmap);
    // A new bitmap holding a copy of the pixels.
    Bitmap toBitmap() const;

    bool isNull() const { return !m_data; }
    int width() const;
    int height() const;
    ColorType colorType() const;
    bool isOpaque() const { return colorType() == ColorType::RGB888x; }
    // Unique per pixel content made, for caches; 0 for a null image.
    std::uint64_t uniqueId() const;

    const std::uint8_t* pixels() const;
    std::size_t rowBytes() const;
    // Unpremultiplied ARGB; transparent black outside the image.
    Color getPixel(int x, int y) const;

    friend bool operator==(const Image& a, const Image& b) { return a.m_data == b.m_data; }

    struct Data;
    const Data* data() const { return m_data.get(); }

private:
    explicit Image(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}
    std::shared_ptr<const Data> m_data;
};

} // namespace gfx
