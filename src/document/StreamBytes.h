#pragma once
// Reading a whole input stream into memory with an upper bound, so that a
// huge or endless input cannot exhaust memory.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace document {

// None when the stream holds more than maxBytes.
std::optional<std::string> ReadStreamText(std::istream& stream, std::size_t maxBytes);
std::optional<std::vector<std::uint8_t>> ReadStreamBytes(std::istream& stream, std::size_t maxBytes);

} // namespace document
