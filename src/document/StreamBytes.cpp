#include "document/StreamBytes.h"

namespace document {

std::optional<std::string> ReadStreamText(std::istream& stream, std::size_t maxBytes) {
    std::string text;
    std::string buffer(32768, '\0');
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        text.append(buffer.data(), static_cast<std::size_t>(stream.gcount()));
        if (text.size() > maxBytes) return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> ReadStreamBytes(std::istream& stream, std::size_t maxBytes) {
    const std::optional<std::string> text = ReadStreamText(stream, maxBytes);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

} // namespace document
