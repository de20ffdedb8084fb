#include "document/kyx/KyxDocumentWriter.h"

#include "core/InvariantNumber.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/KyxThumbnailHelper.h"
#include "document/kyx/Base64.h"
#include "document/kyx/FloatToInvariant.h"
#include "document/kyx/KyxXmlWriter.h"

namespace document::KyxDocumentWriter {

namespace {

// Rows 5 to 9 of the root: content size, then the thumbnail when one was made.
void writeThumbAndMeta(KyxXmlWriter& xtw, const RootElement& root) {
    std::vector<KyxThumbnailHelper::ElementAndDrawable> drawables;
    auto* start = const_cast<RootElement*>(&root);
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(start)) {
        if (const auto* drawable = dynamic_cast<const ICraftingElementDrawable*>(element))
            drawables.emplace_back(element, drawable);
    }
    KyxThumbnailHelper::PngResult thumbnail;
    try {
        thumbnail = KyxThumbnailHelper::GetPngThumbnailFileBytesForElements(
            drawables, {kThumbnailSizeInPixels, kThumbnailSizeInPixels},
            [&xtw](std::string_view name, std::string_view value) { xtw.WriteAttributeString(name, value); });
    } catch (const CraftingDocumentOpenSaveException&) {
        // A picture read from a file that does not decode (it is decoded at
        // first draw): the file is saved with its data as it was, without a thumbnail.
        return;
    }
    if (!thumbnail.bytes) return;
    xtw.WriteAttributeString("thumbnail-in-base64", "data:image/png;base64,", Base64::Encode(*thumbnail.bytes));
    xtw.WriteAttributeString("thumbnail-width-in-px", core::formatInt(thumbnail.width));
    xtw.WriteAttributeString("thumbnail-height-in-px", core::formatInt(thumbnail.height));
}

} // namespace

void Write(std::ostream& stream, const RootElement& root, float widthInMm, float heightInMm, bool useSingleQuote) {
    KyxXmlWriter xtw(stream, {.indent = true, .useSingleQuote = useSingleQuote});
    const std::string width = FloatToInvariant::ToStringInvariant(widthInMm);
    const std::string height = FloatToInvariant::ToStringInvariant(heightInMm);
    xtw.WriteStartElement("kyx");
    xtw.WriteAttributeString("version", "1.0");
    xtw.WriteAttributeString("width", width + "mm");
    xtw.WriteAttributeString("height", height + "mm");
    xtw.WriteAttributeString("viewBox", "0 0 " + width + " " + height);
    writeThumbAndMeta(xtw, root);
    xtw.WriteAttributeString("xmlns", "http://www.w3.org/2000/svg");
    xtw.WriteAttributeString("xmlns:xlink", "http://www.w3.org/1999/xlink");
    root.Write(xtw, true);
    xtw.WriteEndElement();
    xtw.Flush();
}

} // namespace document::KyxDocumentWriter
