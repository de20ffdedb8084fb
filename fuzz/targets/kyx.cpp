// kyx files: a file that opens saves again, with content sizes the format
// holds, and what it saves opens to the same text.
#include "FuzzTarget.h"

#include "core/Decimal.h"
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/ICraftingDocumentExtensions.h"

namespace {

using document::ICraftingDocumentExtensions::OpenKYX;
using document::ICraftingDocumentExtensions::SaveKYX;

std::string attribute(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(" " + name + "=\"");
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + name.size() + 3;
    return text.substr(start, text.find('"', start) - start);
}

std::unique_ptr<document::ICraftingDocument> emptyDocument() {
    auto doc = document::CraftingDocument::Create();
    doc->SetupEmptyDocument(300, 200);
    return doc;
}

} // namespace

STITCHWORK_FUZZ_TARGET(kyx) {
    auto doc = emptyDocument();
    try {
        OpenKYX(*doc, fuzzing::Text(input));
    } catch (const document::CraftingDocumentOpenSaveException&) {
        return;
    }
    const std::string saved = SaveKYX(*doc, false);
    for (const char* name : {"content-bounding-width-in-mm", "content-bounding-height-in-mm"})
        FUZZ_CHECK(core::Decimal::parse(attribute(saved, name)));
    auto again = emptyDocument();
    OpenKYX(*again, saved);
    FUZZ_CHECK(SaveKYX(*again, false) == saved);
}
