#include "shell/images/BmpMaker.h"

#include <QDebug>

#include <algorithm>

namespace shell {
namespace {

void put16(QByteArray& b, int at, std::uint16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

std::uint8_t toByte(float component) {
    return static_cast<std::uint8_t>(std::clamp(component, 0.0f, 1.0f) * 255);
}

} // namespace

BmpMaker::BmpMaker(std::int32_t width, std::int32_t height) {
    if (width > 0 && height > 0 && std::int64_t{width} * height <= kMaxPixels) {
        m_width = width;
        m_height = height;
    } else if (width != 0 || height != 0) {
        qWarning() << "BmpMaker: refused picture size" << width << "x" << height;
    }
    const std::uint32_t pixelBytes = 4u * std::uint32_t(m_width) * std::uint32_t(m_height);
    m_buffer = QByteArray(qsizetype(headerSize) + pixelBytes, '\0');
    m_buffer[0] = 'B';
    m_buffer[1] = 'M';
    put32(m_buffer, 2, headerSize + pixelBytes);
    put32(m_buffer, 10, headerSize);
    put32(m_buffer, 14, 40);
    put32(m_buffer, 18, std::uint32_t(m_width));
    put32(m_buffer, 22, std::uint32_t(m_height));
    put16(m_buffer, 26, 1);
    put16(m_buffer, 28, 32);
    put32(m_buffer, 34, pixelBytes);
}

bool BmpMaker::SetPixel(int row, int col, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                        std::uint8_t alpha) {
    if (row < 0 || col < 0 || row >= m_height || col >= m_width) return false;
    const qsizetype offset = headerSize + 4 * (qsizetype(row) * m_width + col);
    m_buffer[offset] = char(blue);
    m_buffer[offset + 1] = char(green);
    m_buffer[offset + 2] = char(red);
    m_buffer[offset + 3] = char(alpha);
    return true;
}

bool BmpMaker::SetPixel(int row, int col, UnitColor color) {
    return SetPixel(row, col, toByte(color.R), toByte(color.G), toByte(color.B), toByte(color.A));
}

ImageSource BmpMaker::Generate() const {
    return ImageSource::Publish(m_buffer);
}

} // namespace shell
