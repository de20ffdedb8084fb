#pragma once
// One element with its children as an XML fragment on one line, for logs.
#include <string>

namespace document {
class ICraftingDocumentElement;
}

namespace document::CraftingExtensions {

// Double quotes, no declaration, no line breaks; empty for an element that
// cannot be written.
std::string WriteXmlToString(const ICraftingDocumentElement& xml);

} // namespace document::CraftingExtensions
