#pragma once
// Reading SVG elements: their kind and their presentation attributes, with
// "style" declarations and inheritance from the ancestors.
#include <pugixml.hpp>

#include <optional>
#include <string_view>

namespace geometry::svg {

// The element name without a namespace prefix.
std::string_view LocalName(const pugi::xml_node& node);
// A property of the element itself: a "style" declaration wins over the
// attribute of the same name. None when neither is there.
std::optional<std::string_view> OwnProperty(const pugi::xml_node& node, std::string_view name);
// The property from the element or its nearest ancestor that sets it
// ("inherit" passes the question up).
std::optional<std::string_view> InheritedProperty(const pugi::xml_node& node, std::string_view name);
// Plain attribute, none when absent.
std::optional<std::string_view> Attribute(const pugi::xml_node& node, const char* name);
// Subtrees never drawn directly (definitions, clips, masks, symbols,
// markers, patterns, flowed-text frames), switched off with display:none or
// at opacity 0.
bool IsUndrawnSubtree(const pugi::xml_node& node);
// visibility:hidden or collapse, inherited; a descendant may turn it back on.
bool IsHidden(const pugi::xml_node& node);

} // namespace geometry::svg
