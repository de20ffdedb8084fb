// The element kinds of the kyx format, by node name (exact, case-sensitive).
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/lettering/LetteringElement.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "document/kyx/ElementFactory.h"

#include <array>
#include <cstring>
#include <pugixml.hpp>

namespace document::ElementFactory {

namespace {

std::unique_ptr<ICraftingDocumentElement> newGroup(const pugi::xml_node&) {
    return std::make_unique<GroupElement>();
}

std::unique_ptr<ICraftingDocumentElement> newPath(const pugi::xml_node&) {
    return std::make_unique<PathElement>();
}

std::unique_ptr<ICraftingDocumentElement> newLettering(const pugi::xml_node&) {
    return std::make_unique<LetteringElement>();
}

// The kind of image follows from the start of its data URI.
std::unique_ptr<ICraftingDocumentElement> newImage(const pugi::xml_node& node) {
    // Only the start is looked at: the data may be megabytes long.
    const char* value = node.attribute("xlink:href").value();
    const std::string_view href(value, ::strnlen(value, 64));
    if (href.starts_with(RasterImageElement::pngDataHeaderUri) || href.starts_with(RasterImageElement::jpgDataHeaderUri))
        return std::make_unique<RasterImageElement>();
    if (href.starts_with("data:image/svg+xml;base64")) return std::make_unique<geometry::EmbeddedSvgElement>();
    return nullptr;
}

constexpr std::array kEntries{
    Entry{"g", &newGroup},
    Entry{"path", &newPath},
    Entry{"lettering", &newLettering},
    Entry{"image", &newImage},
};

} // namespace

std::span<const Entry> Entries() {
    return kEntries;
}

} // namespace document::ElementFactory
