#include "document/kyx/ICraftingDocumentExtensions.h"

#include "document/ICraftingDocument.h"

#include <sstream>

namespace document::ICraftingDocumentExtensions {

std::string SaveKYX(ICraftingDocument& doc, bool useSingleQuote) {
    std::ostringstream stream(std::ios::binary);
    doc.SaveKYX(stream, useSingleQuote);
    return std::move(stream).str();
}

void OpenKYX(ICraftingDocument& doc, std::string_view text) {
    std::istringstream stream(std::string(text), std::ios::binary);
    doc.OpenKYX(stream);
}

} // namespace document::ICraftingDocumentExtensions
