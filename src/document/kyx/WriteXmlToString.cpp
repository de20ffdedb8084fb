#include "document/kyx/WriteXmlToString.h"

#include "document/ICraftingDocumentElement.h"
#include "document/kyx/ICraftingElementXml.h"
#include "document/kyx/KyxXmlWriter.h"

#include <sstream>

namespace document::CraftingExtensions {

std::string WriteXmlToString(const ICraftingDocumentElement& xml) {
    const auto* writable = dynamic_cast<const ICraftingElementXml*>(&xml);
    if (!writable) return {};
    std::ostringstream stream(std::ios::binary);
    KyxXmlWriter xtw(stream, {.indent = false, .useSingleQuote = false});
    writable->Write(xtw, true);
    xtw.Flush();
    return std::move(stream).str();
}

} // namespace document::CraftingExtensions
