#pragma once
// Decoding of PNG and JPEG files, the format told by the bytes, never by a name.
#include "gfx/Image.h"

#include <cstdint>
#include <span>
#include <string>

namespace gfx {

enum class ImageFormat : std::uint8_t { Unknown, Png, Jpeg };

enum class DecodeError : std::uint8_t {
    None,
    UnknownFormat, // neither PNG nor JPEG
    TooLarge,      // more pixels than the cap allows
    Malformed,     // corrupt or truncated data
    OutOfMemory,   // the pixels could not be allocated
};

struct DecodeOptions {
    // Decompression bombs: images above this many pixels are refused from their
    // header, before any pixel memory is taken.
    std::uint64_t maxPixels = 100'000'000;
    // RGBA8888Premul (drawn without unpremultiplying) or RGBA8888Unpremul (exact colours of
    // semi-transparent pixels).
    ColorType colorType = ColorType::RGBA8888Premul;
};

// What the header of a file tells without decoding a pixel.
struct HeaderResult {
    ImageFormat format = ImageFormat::Unknown;
    std::uint32_t width = 0; // as stored, before any EXIF turn
    std::uint32_t height = 0;
    DecodeError error = DecodeError::None;
    // The bytes end inside the header: a longer prefix of the file may pass.
    bool truncated = false;
    std::string message;
    bool ok() const { return error == DecodeError::None; }
};

struct DecodeResult {
    Image image;             // null unless error is None
    DecodeError error = DecodeError::None;
    std::string message;     // why, for logs; empty on success
    bool ok() const { return error == DecodeError::None; }
};

namespace Codec {

ImageFormat detectFormat(std::span<const std::uint8_t> bytes);
// JPEG pictures come out turned upright by their EXIF orientation.
DecodeResult decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});
// Checks what decode checks before the pixels (format, header, pixel
// cap), reading the file only up to its first image data. The bytes may
// be a prefix of the file.
HeaderResult readHeader(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});

} // namespace Codec

} // namespace gfx
