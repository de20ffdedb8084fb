#include "gfx/Image.h"

#include "gfx/QtInterop.h"
#include "gfx/canvas/Pixels.h"

#include <atomic>

namespace gfx {

namespace {

std::uint64_t nextImageId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

Image imageFromQImage(QImage image) { return Image::fromBitmap(bitmapFromQImage(std::move(image))); }

Image Image::fromBitmap(const Bitmap& bitmap) {
    // A deep copy: pointers the bitmap handed out earlier must not reach the image.
    return fromBitmap(bitmap.extractSubset(0, 0, bitmap.width(), bitmap.height()));
}

Image Image::fromBitmap(Bitmap&& bitmap) {
    if (bitmap.isNull()) return {};
    auto data = std::make_shared<Data>();
    data->image = std::move(qimage(bitmap));
    qimage(bitmap) = QImage();
    data->id = nextImageId();
    return Image(std::move(data));
}

Bitmap Image::toBitmap() const {
    Bitmap bitmap;
    // Shares the pixels until the bitmap writes; the image's copy is never written.
    if (m_data) qimage(bitmap) = m_data->image;
    return bitmap;
}

int Image::width() const { return m_data ? m_data->image.width() : 0; }
int Image::height() const { return m_data ? m_data->image.height() : 0; }
ColorType Image::colorType() const { return m_data ? fromQImageFormat(m_data->image.format()) : ColorType::Unknown; }
std::uint64_t Image::uniqueId() const { return m_data ? m_data->id : 0; }
const std::uint8_t* Image::pixels() const { return m_data ? m_data->image.constBits() : nullptr; }
std::size_t Image::rowBytes() const { return m_data ? static_cast<std::size_t>(m_data->image.bytesPerLine()) : 0; }
Color Image::getPixel(int x, int y) const { return m_data ? canvas::readPixel(m_data->image, x, y) : kColorTransparent; }

} // namespace gfx
