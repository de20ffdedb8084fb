#include "geometry/svg/SvgNode.h"

#include "geometry/svg/SvgText.h"

#include <array>

namespace geometry::svg {

namespace {

std::optional<std::string_view> styleDeclaration(std::string_view style, std::string_view name) {
    std::optional<std::string_view> found;
    while (!style.empty()) {
        const size_t end = style.find(';');
        const std::string_view declaration = style.substr(0, end);
        style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = Trim(declaration.substr(colon + 1));
        if (value.ends_with("!important")) value = Trim(value.substr(0, value.size() - 10));
        if (Trim(declaration.substr(0, colon)) == name) found = value; // the last one wins
    }
    return found;
}

} // namespace

std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::optional<std::string_view> Attribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    return std::string_view(attribute.value());
}

std::optional<std::string_view> OwnProperty(const pugi::xml_node& node, std::string_view name) {
    if (const pugi::xml_attribute style = node.attribute("style"))
        if (std::optional<std::string_view> value = styleDeclaration(style.value(), name)) return value;
    for (const pugi::xml_attribute attribute : node.attributes())
        if (name == attribute.name()) return Trim(attribute.value());
    return std::nullopt;
}

std::optional<std::string_view> InheritedProperty(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node at = node; at && at.type() == pugi::node_element; at = at.parent()) {
        const std::optional<std::string_view> value = OwnProperty(at, name);
        if (value && *value != "inherit") return value;
    }
    return std::nullopt;
}

bool IsUndrawnSubtree(const pugi::xml_node& node) {
    // flowRegion holds the frame that flowed text fills; the frame itself is never drawn.
    static constexpr std::array<std::string_view, 7> kUndrawn{"defs",   "clipPath", "mask",      "symbol",
                                                              "marker", "pattern",  "flowRegion"};
    const std::string_view name = LocalName(node);
    for (std::string_view undrawn : kUndrawn)
        if (name == undrawn) return true;
    if (OwnProperty(node, "display") == "none") return true;
    // Opacity is not inherited but applies to the whole subtree at once.
    std::string_view opacity = OwnProperty(node, "opacity").value_or("");
    const std::optional<float> value = ReadNumber(opacity);
    return value && *value <= 0;
}

bool IsHidden(const pugi::xml_node& node) {
    const std::optional<std::string_view> visibility = InheritedProperty(node, "visibility");
    return visibility == "hidden" || visibility == "collapse";
}

} // namespace geometry::svg
