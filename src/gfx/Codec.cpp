#include "gfx/Codec.h"

#include "gfx/codecs/BitmapDecode.h"
#include "gfx/codecs/JpegDecoder.h"
#include "gfx/codecs/PngDecoder.h"

#include <algorithm>
#include <array>

namespace gfx {

namespace codecs {

bool DecodeState::fitsCap(std::uint64_t width, std::uint64_t height) {
    if (width * height <= maxPixels)
        return true;
    error = DecodeError::TooLarge;
    message = "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
    return false;
}

bool DecodeState::allocate(std::uint64_t width, std::uint64_t height) {
    if (bitmap.allocate(int(width), int(height), type))
        return true;
    error = DecodeError::OutOfMemory;
    message = "cannot allocate the pixels";
    return false;
}

} // namespace codecs

ImageFormat Codec::detectFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
    if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin()))
        return ImageFormat::Png;
    if (bytes.size() >= kJpeg.size() && std::equal(kJpeg.begin(), kJpeg.end(), bytes.begin()))
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

DecodeResult Codec::decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
    const ColorType type =
        options.colorType == ColorType::RGBA8888Unpremul ? ColorType::RGBA8888Unpremul : ColorType::RGBA8888Premul;
    codecs::BitmapDecode decoded;
    switch (detectFormat(bytes)) {
    case ImageFormat::Png: decoded = codecs::decodePng(bytes, options.maxPixels, type); break;
    case ImageFormat::Jpeg: decoded = codecs::decodeJpeg(bytes, options.maxPixels, type); break;
    case ImageFormat::Unknown: return {Image(), DecodeError::UnknownFormat, "neither a PNG nor a JPEG file"};
    }
    if (decoded.error != DecodeError::None)
        return {Image(), decoded.error, std::move(decoded.message)};
    return {Image::fromBitmap(std::move(decoded.bitmap)), DecodeError::None, {}};
}

HeaderResult Codec::readHeader(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
    HeaderResult result;
    result.format = detectFormat(bytes);
    codecs::BitmapDecode decoded;
    switch (result.format) {
    case ImageFormat::Png: decoded = codecs::decodePng(bytes, options.maxPixels, ColorType::RGBA8888Unpremul, true); break;
    case ImageFormat::Jpeg: decoded = codecs::decodeJpeg(bytes, options.maxPixels, ColorType::RGBA8888Unpremul, true); break;
    case ImageFormat::Unknown:
        result.error = DecodeError::UnknownFormat;
        // Too short to hold a signature: more bytes may still tell.
        result.truncated = bytes.size() < 8;
        result.message = "neither a PNG nor a JPEG file";
        return result;
    }
    result.width = decoded.width;
    result.height = decoded.height;
    result.error = decoded.error;
    result.truncated = decoded.truncated;
    result.message = std::move(decoded.message);
    return result;
}

} // namespace gfx
