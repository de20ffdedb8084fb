#pragma once
// PNG files from bitmaps and images, with the row filters and zlib level the
// caller chooses. Premultiplied pixels are written unpremultiplied.
#include "gfx/Bitmap.h"
#include "gfx/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gfx {

struct PngEncoderOptions {
    // libpng's filter flags (PNG_FILTER_*); combine them to let libpng choose per row.
    static constexpr int kFilterNone = 0x08;
    static constexpr int kFilterSub = 0x10;
    static constexpr int kFilterUp = 0x20;
    static constexpr int kFilterAvg = 0x40;
    static constexpr int kFilterPaeth = 0x80;
    static constexpr int kAllFilters = 0xF8;

    int filterFlags = kFilterPaeth; // 0 means kFilterNone
    int zlibLevel = 6;              // 0 (store) .. 9 (smallest)

    // Small files: Paeth at level 6.
    static PngEncoderOptions makeDefault() { return {}; }
    // Fast: Sub at level 1.
    static PngEncoderOptions makeFast() { return {kFilterSub, 1}; }
};

namespace PngEncoder {

// None for a null bitmap, invalid options or a libpng failure. RGBA bitmaps
// are written as RGBA, opaque ones as RGB, A8 as grey + alpha (black).
std::optional<std::vector<std::uint8_t>> encode(const Bitmap& bitmap,
                                                const PngEncoderOptions& options = {});
std::optional<std::vector<std::uint8_t>> encode(const Image& image,
                                                const PngEncoderOptions& options = {});

} // namespace PngEncoder

} // namespace gfx
