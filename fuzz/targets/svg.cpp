// SVG files imported into a design; the design saves and opens again.
#include "FuzzTarget.h"

#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/svg/SvgDocument.h"

STITCHWORK_FUZZ_TARGET(svg) {
    geometry::svg::SvgDocument::Read(input);
    auto doc = document::CraftingDocument::Create();
    doc->SetupEmptyDocument(300, 200);
    try {
        document::ICraftingDocumentExtensions::InsertSVG(*doc, fuzzing::Text(input), std::nullopt, 96);
    } catch (const document::CraftingDocumentOpenSaveException&) {
        return;
    }
    const std::string saved = document::ICraftingDocumentExtensions::SaveKYX(*doc, false);
    auto again = document::CraftingDocument::Create();
    again->SetupEmptyDocument(300, 200);
    document::ICraftingDocumentExtensions::OpenKYX(*again, saved);
}
