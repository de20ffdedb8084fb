#pragma once
// Creates tree elements from kyx XML nodes and holds the parts of reading and
// writing that every element class shares.
//
// Adding an element class: implement ICraftingElementXml on it and add one
// entry to the table in ElementFactoryTable.cpp (node name and a function
// that constructs the unread element, or none when the node does not
// describe one). Writing needs nothing more: containers write each child
// through its ICraftingElementXml.
#include "document/CraftingMatrix.h"
#include "document/ICraftingDocumentElement.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace document {

class KyxXmlWriter;

namespace ElementFactory {

// A new element for the node, not read yet; none when the node does not
// describe an element of this kind.
using Constructor = std::unique_ptr<ICraftingDocumentElement> (*)(const pugi::xml_node& node);

struct Entry {
    std::string_view nodeName;
    Constructor construct;
};

// The table of element kinds (ElementFactoryTable.cpp).
std::span<const Entry> Entries();

// The element read from the node; none for a node that is not an element of
// a known kind (comments and text included). Errors of Read propagate.
std::unique_ptr<ICraftingDocumentElement> Create(const pugi::xml_node& node);

// "matrix(a b c d e f)", commas allowed as separators, white space around.
// False for any other form; a part that is not a number raises a format error.
bool TryParse(std::string_view transform, CraftingMatrix& matrix);
// Sets the element's transform from the node's "transform" attribute when it parses.
void ReadTransform(const pugi::xml_node& node, ICraftingDocumentElement& element);
// The same from the attribute's value, when there is one.
void ReadTransform(std::optional<std::string_view> text, ICraftingDocumentElement& element);

// "transform" when set, then "name" when set.
void WriteTransformAndName(KyxXmlWriter& xtw, const std::optional<CraftingMatrix>& transform,
                           const std::optional<std::string>& name);
// Writes each child through its ICraftingElementXml, with its own children.
void WriteChildren(KyxXmlWriter& xtw, const ICraftingDocumentElement& container);
// Reads each child node into an element; an undecodable one ends the open
// with the bad-structure error.
ElementList ReadChildren(const pugi::xml_node& node);

} // namespace ElementFactory

} // namespace document
