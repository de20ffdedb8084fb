#include "document/StreamBytes.h"

#include <algorithm>
#include <cstring>

namespace document {

namespace {

constexpr std::size_t kFirstPiece = 1 << 16;

// The bytes left from the read position, when the stream can tell.
std::optional<std::size_t> remainingSize(std::istream& stream) {
    const std::istream::pos_type start = stream.tellg();
    if (start == std::istream::pos_type(-1)) return std::nullopt;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(start);
    if (end == std::istream::pos_type(-1) || !stream || end < start) {
        stream.clear();
        stream.seekg(start);
        return std::nullopt;
    }
    return static_cast<std::size_t>(end - start);
}

// Moves the first `used` bytes into a new allocation of `capacity` bytes.
std::unique_ptr<char[]> regrow(std::unique_ptr<char[]> data, std::size_t used, std::size_t capacity) {
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (used) std::memcpy(grown.get(), data.get(), used);
    return grown;
}

} // namespace

std::optional<StreamBuffer> ReadStreamBuffer(std::istream& stream, std::size_t maxBytes) {
    const std::optional<std::size_t> known = remainingSize(stream);
    if (known && *known > maxBytes) return std::nullopt;
    // One spare byte for the terminating zero.
    std::size_t capacity = (known ? *known : std::min(kFirstPiece, maxBytes)) + 1;
    StreamBuffer buffer{std::make_unique_for_overwrite<char[]>(capacity), 0};
    while (true) {
        stream.read(buffer.data.get() + buffer.size, static_cast<std::streamsize>(capacity - 1 - buffer.size));
        buffer.size += static_cast<std::size_t>(stream.gcount());
        if (!stream || stream.peek() == std::istream::traits_type::eof()) break;
        // A stream longer than it said, or one that cannot tell: grow, never past the cap.
        if (buffer.size >= maxBytes) return std::nullopt;
        const std::size_t next = std::min(capacity * 2, maxBytes + 1);
        buffer.data = regrow(std::move(buffer.data), buffer.size, next);
        capacity = next;
    }
    buffer.data[buffer.size] = '\0';
    return buffer;
}

std::optional<std::string> ReadStreamText(std::istream& stream, std::size_t maxBytes) {
    const std::optional<StreamBuffer> buffer = ReadStreamBuffer(stream, maxBytes);
    if (!buffer) return std::nullopt;
    return std::string(buffer->data.get(), buffer->size);
}

std::optional<std::vector<std::uint8_t>> ReadStreamBytes(std::istream& stream, std::size_t maxBytes) {
    const std::optional<StreamBuffer> buffer = ReadStreamBuffer(stream, maxBytes);
    if (!buffer) return std::nullopt;
    return std::vector<std::uint8_t>(buffer->data.get(), buffer->data.get() + buffer->size);
}

} // namespace document
