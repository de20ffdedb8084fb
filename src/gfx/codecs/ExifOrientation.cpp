#include "gfx/codecs/ExifOrientation.h"

#include <cstring>

namespace gfx::codecs {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;

// Reads TIFF integers in the block's byte order; every read is bounds-checked
// because the block comes straight from the file.
struct TiffReader {
    std::span<const std::uint8_t> data;
    bool bigEndian = false;

    bool u16(size_t at, std::uint16_t& out) const {
        if (at > data.size() || data.size() - at < 2)
            return false;
        out = bigEndian ? std::uint16_t(data[at] << 8 | data[at + 1]) : std::uint16_t(data[at + 1] << 8 | data[at]);
        return true;
    }
    bool u32(size_t at, std::uint32_t& out) const {
        std::uint16_t a = 0, b = 0;
        if (!u16(at, a) || !u16(at + 2, b))
            return false;
        out = bigEndian ? (std::uint32_t(a) << 16 | b) : (std::uint32_t(b) << 16 | a);
        return true;
    }
};

} // namespace

int exifOrientation(std::span<const std::uint8_t> payload) {
    static constexpr char kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (payload.size() < sizeof kExifHeader || std::memcmp(payload.data(), kExifHeader, sizeof kExifHeader) != 0)
        return 1;
    TiffReader tiff{payload.subspan(sizeof kExifHeader)};
    if (tiff.data.size() < 8)
        return 1;
    if (tiff.data[0] == 'M' && tiff.data[1] == 'M')
        tiff.bigEndian = true;
    else if (!(tiff.data[0] == 'I' && tiff.data[1] == 'I'))
        return 1;
    std::uint16_t magic = 0;
    std::uint32_t ifd = 0;
    std::uint16_t entries = 0;
    if (!tiff.u16(2, magic) || magic != 42 || !tiff.u32(4, ifd) || !tiff.u16(ifd, entries))
        return 1;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
        std::uint16_t tag = 0, type = 0, value = 0;
        std::uint32_t count = 0;
        if (!tiff.u16(entry, tag) || !tiff.u16(entry + 2, type) || !tiff.u32(entry + 4, count))
            return 1;
        if (tag != kOrientationTag)
            continue;
        if (type != kTypeShort || count != 1 || !tiff.u16(entry + 8, value) || value < 1 || value > 8)
            return 1;
        return value;
    }
    return 1;
}

} // namespace gfx::codecs
