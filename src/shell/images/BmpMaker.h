#pragma once
// An uncompressed 32-bit BMP file built in memory pixel by pixel. Rows count
// from the bottom of the picture, as the file stores them.
#include "shell/images/ImageSource.h"

#include <QByteArray>

#include <cstdint>

namespace shell {

class BmpMaker {
public:
    static constexpr int headerSize = 54;
    // Larger pictures are refused (made empty): 4 x 16384 x 16384 bytes is the most we hold.
    static constexpr std::int64_t kMaxPixels = std::int64_t{16384} * 16384;

    struct UnitColor { float R = 0, G = 0, B = 0, A = 0; }; // components 0..1

    // All pixels transparent black. A non-positive or too large size gives a 0 x 0 picture.
    BmpMaker(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    const QByteArray& Bytes() const { return m_buffer; }

    // False, writing nothing, for a position outside the picture.
    bool SetPixel(int row, int col, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
    // Each channel = component x 255, truncated (components clamped to 0..1).
    bool SetPixel(int row, int col, UnitColor color);

    // The file for the image provider.
    ImageSource Generate() const;

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    QByteArray m_buffer;
};

} // namespace shell
