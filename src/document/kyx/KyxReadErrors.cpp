#include "document/kyx/KyxReadErrors.h"

#include "document/FloatText.h"

#include <pugixml.hpp>

#include <algorithm>

namespace document::KyxReadErrors {

void RaiseBadStructure(std::string_view extraInfo) {
    throw CraftingDocumentOpenSaveException(std::string(kBadStructurePrefix) + std::string(extraInfo));
}

void RaiseFormatError(std::string_view attributeName, std::string_view value) {
    // The value may be megabytes of Base64; keep the message short.
    constexpr std::size_t kShown = 40;
    std::string shown(value.substr(0, kShown));
    if (value.size() > kShown) shown += "...";
    throw KyxFormatException("Bad value of attribute " + std::string(attributeName) + ": \"" + shown + "\"");
}

std::optional<std::string_view> Attribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    return std::string_view(attribute.value());
}

void Attributes(const pugi::xml_node& node, std::span<const std::string_view> names,
                std::span<std::optional<std::string_view>> values) {
    std::fill(values.begin(), values.end(), std::nullopt);
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (name.empty()) continue;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The first letter tells most names apart without a call to memcmp.
            if (names[i].size() != name.size() || names[i].front() != name.front() || names[i] != name) continue;
            if (!values[i]) values[i] = std::string_view(attribute.value());
            break;
        }
    }
}

std::optional<float> StrictFloat(const pugi::xml_node& node, const char* name) {
    const std::optional<std::string_view> text = Attribute(node, name);
    if (!text) return std::nullopt;
    const std::optional<float> value = ParseFloatText(*text, true);
    if (!value) RaiseFormatError(name, *text);
    return value;
}

std::optional<float> LenientFloat(const pugi::xml_node& node, const char* name) {
    const std::optional<std::string_view> text = Attribute(node, name);
    if (!text) return std::nullopt;
    return ParseFloatText(*text, true);
}

} // namespace document::KyxReadErrors
