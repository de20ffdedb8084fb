#pragma once
// What a format decoder hands back to Codec: unpremultiplied RGBA8888 pixels or
// a failure with its reason.
#include "gfx/Codec.h"

#include <cstdint>
#include <string>

namespace gfx::codecs {

struct BitmapDecode {
    Bitmap bitmap;
    DecodeError error = DecodeError::None;
    std::string message;
    // Header-only reads: the stored size, and whether the input ended inside the header.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool truncated = false;
};

inline BitmapDecode decodeFailure(DecodeError error, std::string message) {
    return BitmapDecode{Bitmap(), error, std::move(message)};
}

// What both decoders keep while they run: the input, the cap, the pixels and
// the first failure.
struct DecodeState {
    ByteSource& input;
    std::uint64_t maxPixels = 0;
    ColorType type = ColorType::RGBA8888Unpremul;
    Bitmap bitmap;
    DecodeError error = DecodeError::Malformed;
    std::string message;
    bool pixelsRead = false; // every row arrived; later trouble costs nothing
    bool headerOnly = false; // stop once the pixel memory would be taken
    bool truncated = false;  // the input ended early

    DecodeState(ByteSource& source, std::uint64_t cap, ColorType colorType)
        : input(source), maxPixels(cap), type(colorType) {}
    // The pixel cap, checked from the header alone; false (TooLarge) above it.
    bool fitsCap(std::uint64_t width, std::uint64_t height);
    // False (OutOfMemory) when the pixels cannot be had. They are left
    // unwritten, as every row is decoded into: a file that claims more than
    // it holds costs the memory of the rows it holds.
    bool allocate(std::uint64_t width, std::uint64_t height);
    // False (Cancelled) once the thread's cancel scope is set; looked at
    // every `rows` rows.
    bool goOn(std::uint64_t row, std::uint64_t rows = 64);
    BitmapDecode failure(const char* format) const {
        BitmapDecode result = decodeFailure(error, format + (": " + message));
        result.truncated = truncated;
        return result;
    }
    // The outcome of a header-only read that passed.
    BitmapDecode header(std::uint32_t width, std::uint32_t height) const {
        BitmapDecode result;
        result.width = width;
        result.height = height;
        return result;
    }
};

} // namespace gfx::codecs
