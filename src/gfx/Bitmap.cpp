#include "gfx/Bitmap.h"

#include "gfx/QtInterop.h"
#include "gfx/canvas/Pixels.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {
// QImage refuses more than 2 GiB; stay well clear of it and of int overflow.
constexpr long long kMaxBytes = 1ll << 30;
} // namespace

int bytesPerPixel(ColorType type) {
    switch (type) {
    case ColorType::Unknown: return 0;
    case ColorType::Alpha8: return 1;
    default: return 4;
    }
}

Bitmap::Bitmap() : m_data(std::make_unique<Data>()) {}
Bitmap::~Bitmap() = default;
Bitmap::Bitmap(const Bitmap& other) : m_data(std::make_unique<Data>(*other.m_data)) {}
Bitmap::Bitmap(Bitmap&& other) noexcept : m_data(std::make_unique<Data>(std::move(*other.m_data))) {}
Bitmap& Bitmap::operator=(const Bitmap& other) {
    *m_data = *other.m_data;
    return *this;
}
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    m_data->image = std::move(other.m_data->image);
    other.m_data->image = QImage();
    return *this;
}

bool Bitmap::allocateUnwritten(int width, int height, ColorType type) {
    reset();
    if (width <= 0 || height <= 0 || type == ColorType::Unknown) return false;
    if (static_cast<long long>(width) * height * bytesPerPixel(type) > kMaxBytes) return false;
    QImage image(width, height, toQImageFormat(type));
    if (image.isNull()) return false;
    m_data->image = std::move(image);
    return true;
}

bool Bitmap::allocate(int width, int height, ColorType type) {
    if (!allocateUnwritten(width, height, type)) return false;
    // Opaque pixels start black; the unused byte stays 0xFF as Qt expects.
    m_data->image.fill(type == ColorType::RGB888x ? QColor(Qt::black) : QColor(Qt::transparent));
    return true;
}

Bitmap Bitmap::make(int width, int height, ColorType type) {
    Bitmap bitmap;
    bitmap.allocate(width, height, type);
    return bitmap;
}

void Bitmap::reset() { m_data->image = QImage(); }
bool Bitmap::isNull() const { return m_data->image.isNull(); }
int Bitmap::width() const { return m_data->image.width(); }
int Bitmap::height() const { return m_data->image.height(); }
ColorType Bitmap::colorType() const {
    return isNull() ? ColorType::Unknown : fromQImageFormat(m_data->image.format());
}

std::uint8_t* Bitmap::pixels() { return isNull() ? nullptr : m_data->image.bits(); }
const std::uint8_t* Bitmap::pixels() const { return isNull() ? nullptr : m_data->image.constBits(); }
std::size_t Bitmap::rowBytes() const { return isNull() ? 0 : static_cast<std::size_t>(m_data->image.bytesPerLine()); }

Color Bitmap::getPixel(int x, int y) const { return canvas::readPixel(m_data->image, x, y); }
void Bitmap::setPixel(int x, int y, Color color) { canvas::writePixel(m_data->image, x, y, color); }

void Bitmap::eraseColor(Color color) {
    if (isNull()) return;
    QImage& image = m_data->image;
    // Convert once through a 1 x 1 image so every format stores it alike.
    QImage one(1, 1, image.format());
    canvas::writePixel(one, 0, 0, color);
    const int bpp = bytesPerPixel(colorType());
    const int width = image.width(), height = image.height();
    const uchar* pixel = one.constBits();
    if (bpp == 4) {
        quint32 value;
        std::memcpy(&value, pixel, 4);
        for (int y = 0; y < height; ++y) std::fill_n(reinterpret_cast<quint32*>(image.scanLine(y)), width, value);
        return;
    }
    uchar* first = image.scanLine(0);
    for (int x = 0; x < width; ++x) std::memcpy(first + x * bpp, pixel, bpp);
    for (int y = 1; y < height; ++y) std::memcpy(image.scanLine(y), first, std::size_t(width) * bpp);
}

Bitmap Bitmap::extractSubset(int x, int y, int width, int height) const {
    const QRect area = QRect(x, y, width, height) & m_data->image.rect();
    Bitmap out;
    if (area.isEmpty()) return out;
    out.m_data->image = m_data->image.copy(area);
    return out;
}

} // namespace gfx
