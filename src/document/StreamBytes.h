#pragma once
// Reading a whole input stream into memory with an upper bound, so that a
// huge or endless input cannot exhaust memory.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

// The rest of a stream in one allocation (plus a spare zero byte at the end).
struct StreamBuffer {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    std::string_view View() const { return {data.get(), size}; }
};

// None when the stream holds more than maxBytes. A stream that can tell its
// size is read in one piece into one allocation (and refused before reading
// when too large); others are read in growing pieces.
std::optional<StreamBuffer> ReadStreamBuffer(std::istream& stream, std::size_t maxBytes);
std::optional<std::string> ReadStreamText(std::istream& stream, std::size_t maxBytes);
std::optional<std::vector<std::uint8_t>> ReadStreamBytes(std::istream& stream, std::size_t maxBytes);

} // namespace document
