#pragma once
// The string forms of saving, opening and SVG import: the local project store
// and the clipboard keep kyx text in strings, SVG arrives as text.
#include <optional>
#include <string>
#include <string_view>

namespace document {
class ICraftingDocument;
}

namespace document::ICraftingDocumentExtensions {

// The kyx text as SaveKYX writes it, decoded as UTF-8.
std::string SaveKYX(ICraftingDocument& doc, bool useSingleQuote);
// OpenKYX on the UTF-8 bytes of the text; the same failures.
void OpenKYX(ICraftingDocument& doc, std::string_view text);
// InsertSVG on the UTF-8 bytes of the text; the same failures.
void InsertSVG(ICraftingDocument& doc, std::string_view text, std::optional<std::string> objectName,
               std::optional<int> DPI);

} // namespace document::ICraftingDocumentExtensions
