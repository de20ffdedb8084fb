#pragma once
// The string forms of saving and opening: the local project store and the
// clipboard keep kyx text in strings.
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

} // namespace document::ICraftingDocumentExtensions
