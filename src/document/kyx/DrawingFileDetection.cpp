#include "document/kyx/DrawingFileDetection.h"

#include "document/StreamBytes.h"
#include "geometry/svg/SvgDocument.h"

#include <pugixml.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace document::DrawingFileDetection {

namespace {

std::span<const std::uint8_t> asciiBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void rewind(std::istream& stream) {
    stream.clear();
    stream.seekg(0);
}

// The first element of the whole stream parsed as XML, DTDs refused.
EVectorFormat probeXml(std::istream& stream) {
    std::optional<StreamBuffer> text = ReadStreamBuffer(stream, kMaxProbeBytes);
    if (!text) return EVectorFormat::none;
    pugi::xml_document document;
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    if (!document.load_buffer_inplace(text->data.get(), text->size, options)) return EVectorFormat::none;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_doctype) return EVectorFormat::none;
        if (node.type() == pugi::node_element)
            return std::string_view(node.name()) == "svg" ? EVectorFormat::svg : EVectorFormat::none;
    }
    return EVectorFormat::none;
}

} // namespace

std::int32_t IndexOf(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle) {
    if (needle.size() > haystack.size()) return kNotFound;
    for (std::size_t p = 0; p + needle.size() <= haystack.size(); ++p) {
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(p)))
            return static_cast<std::int32_t>(p);
    }
    return kNotFound;
}

EVectorFormat DetectVectorFormat(std::istream& stream) {
    std::array<std::uint8_t, kProbeSize> buffer{};
    stream.read(reinterpret_cast<char*>(buffer.data()), buffer.size());
    rewind(stream);
    const std::int32_t k = IndexOf(buffer, asciiBytes("<kyx"));
    const std::int32_t s = IndexOf(buffer, asciiBytes("<svg"));
    EVectorFormat result = EVectorFormat::none;
    if (k < s) result = EVectorFormat::kyx;
    else if (s < k) result = EVectorFormat::svg;
    else result = probeXml(stream);
    rewind(stream);
    return result;
}

static_assert(kMaxProbeBytes == geometry::svg::SvgDocument::kMaxSourceBytes);

} // namespace document::DrawingFileDetection
