#pragma once
// Decoding of PNG and JPEG files, the format told by the bytes, never by a name.
#include "gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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
    Cancelled,     // the calling thread's cancel scope was set (gfx/CancelScope.h)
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

// Bytes read in order, as far as a decoder asks: a header is read once from
// the start of a file that is not at hand whole (base64 text decoded as it
// goes), never from guessed prefixes.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` next bytes into `out`; fewer only at the end.
    virtual std::size_t read(std::uint8_t* out, std::size_t size) = 0;
    // How many bytes are left, where known.
    virtual std::optional<std::uint64_t> left() const { return std::nullopt; }
};

class SpanSource final : public ByteSource {
public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::size_t read(std::uint8_t* out, std::size_t size) override;
    std::optional<std::uint64_t> left() const override { return m_bytes.size() - m_offset; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

// Decoding looks at the calling thread's cancel scopes between rows and ends
// with DecodeError::Cancelled once one is set.
namespace Codec {

ImageFormat detectFormat(std::span<const std::uint8_t> bytes);
// JPEG pictures come out turned upright by their EXIF orientation.
DecodeResult decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});
// Checks what decode checks before the pixels (format, header, pixel
// cap), reading the file only up to its first image data. The bytes may
// be a prefix of the file. Chunks and markers the pixels do not need are
// passed over unkept, whatever size they claim.
HeaderResult readHeader(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});
// The same, reading from the source as far as the header goes.
HeaderResult readHeader(ByteSource& source, const DecodeOptions& options = {});

} // namespace Codec

} // namespace gfx
