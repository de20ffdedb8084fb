#pragma once
// Errors raised while reading kyx elements. OpenKYX turns a KyxFormatException
// into a CraftingDocumentOpenSaveException that carries it nested inside.
#include "document/CraftingDocumentOpenSaveException.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace document {

// A number, hexadecimal colour or Base64 text of a strict attribute that does not parse.
class KyxFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace KyxReadErrors {

inline constexpr std::string_view kBadStructurePrefix = "Failed in OpenKYX - bad kyx structure - ";
inline constexpr std::string_view kBadChildElement = "bad child element - cannot decode.";
// The message of an open ended by a KyxFormatException.
inline constexpr std::string_view kBadDataFormat = "Failed in OpenKYX - bad number or Base64 data.";

[[noreturn]] void RaiseBadStructure(std::string_view extraInfo);
[[noreturn]] void RaiseFormatError(std::string_view attributeName, std::string_view value);

// The attribute's value, or none when the node lacks it.
std::optional<std::string_view> Attribute(const pugi::xml_node& node, const char* name);
// The values of the named attributes (the first of each name) or none, by index, found
// in one pass over the node's attributes: a path has a dozen of them.
void Attributes(const pugi::xml_node& node, std::span<const std::string_view> names,
                std::span<std::optional<std::string_view>> values);
// Strict float: a missing attribute gives none, a bad number raises a format error.
std::optional<float> StrictFloat(const pugi::xml_node& node, const char* name);
// Lenient float: a missing attribute or a bad number gives none.
std::optional<float> LenientFloat(const pugi::xml_node& node, const char* name);

} // namespace KyxReadErrors

} // namespace document
