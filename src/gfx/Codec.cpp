#include "gfx/Codec.h"

#include "gfx/CancelScope.h"
#include "gfx/codecs/BitmapDecode.h"
#include "gfx/codecs/JpegDecoder.h"
#include "gfx/codecs/PngDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    if (bitmap.allocateUnwritten(int(width), int(height), type))
        return true;
    error = DecodeError::OutOfMemory;
    message = "cannot allocate the pixels";
    return false;
}

bool DecodeState::goOn(std::uint64_t row, std::uint64_t rows) {
    if (row % rows != 0 || !CancelScope::Cancelled())
        return true;
    error = DecodeError::Cancelled;
    message = "cancelled";
    return false;
}

} // namespace codecs

std::size_t SpanSource::read(std::uint8_t* out, std::size_t size) {
    const std::size_t n = std::min(size, m_bytes.size() - m_offset);
    if (n > 0)
        std::memcpy(out, m_bytes.data() + m_offset, n);
    m_offset += n;
    return n;
}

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
    SpanSource source(bytes);
    switch (detectFormat(bytes)) {
    case ImageFormat::Png: decoded = codecs::decodePng(source, options.maxPixels, type); break;
    case ImageFormat::Jpeg: decoded = codecs::decodeJpeg(source, options.maxPixels, type); break;
    case ImageFormat::Unknown: return {Image(), DecodeError::UnknownFormat, "neither a PNG nor a JPEG file"};
    }
    if (decoded.error != DecodeError::None)
        return {Image(), decoded.error, std::move(decoded.message)};
    return {Image::fromBitmap(std::move(decoded.bitmap)), DecodeError::None, {}};
}

HeaderResult Codec::readHeader(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
    SpanSource source(bytes);
    return readHeader(source, options);
}

namespace {

// The source with the bytes already taken from it read again first.
class ReplayedSource final : public ByteSource {
public:
    ReplayedSource(std::span<const std::uint8_t> taken, ByteSource& rest) : m_taken(taken), m_rest(rest) {}
    std::size_t read(std::uint8_t* out, std::size_t size) override {
        const std::size_t again = std::min(size, m_taken.size());
        if (again > 0)
            std::memcpy(out, m_taken.data(), again);
        m_taken = m_taken.subspan(again);
        return again + (size > again ? m_rest.read(out + again, size - again) : 0);
    }
    std::optional<std::uint64_t> left() const override {
        const std::optional<std::uint64_t> rest = m_rest.left();
        return rest ? std::optional<std::uint64_t>(*rest + m_taken.size()) : std::nullopt;
    }

private:
    std::span<const std::uint8_t> m_taken;
    ByteSource& m_rest;
};

} // namespace

HeaderResult Codec::readHeader(ByteSource& source, const DecodeOptions& options) {
    HeaderResult result;
    std::array<std::uint8_t, 8> signature{};
    std::size_t got = 0;
    while (got < signature.size()) {
        const std::size_t n = source.read(signature.data() + got, signature.size() - got);
        if (n == 0)
            break;
        got += n;
    }
    const std::span<const std::uint8_t> taken(signature.data(), got);
    result.format = detectFormat(taken);
    ReplayedSource whole(taken, source);
    codecs::BitmapDecode decoded;
    switch (result.format) {
    case ImageFormat::Png: decoded = codecs::decodePng(whole, options.maxPixels, ColorType::RGBA8888Unpremul, true); break;
    case ImageFormat::Jpeg: decoded = codecs::decodeJpeg(whole, options.maxPixels, ColorType::RGBA8888Unpremul, true); break;
    case ImageFormat::Unknown:
        result.error = DecodeError::UnknownFormat;
        // Too short to hold a signature: more bytes may still tell.
        result.truncated = got < signature.size();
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
