#include "document/kyx/ICraftingDocumentExtensions.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/StringSinkBuffer.h"
#include "document/kyx/TextViewBuffer.h"

#include <istream>
#include <ostream>

namespace document::ICraftingDocumentExtensions {

namespace {

// Room for the text SaveKYX writes: the embedded pictures and path data as
// they are, plus the markup around each element and the thumbnail.
std::size_t expectedSize(ICraftingDocument& doc) {
    constexpr std::size_t kPerElement = 512;
    constexpr std::size_t kRootAndThumbnail = 64 * 1024;
    std::size_t size = kRootAndThumbnail;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(doc.RootElement())) {
        size += kPerElement;
        if (const auto* raster = dynamic_cast<const RasterImageElement*>(element)) size += raster->ImageData().size();
        else if (const auto* path = document::CraftingElementTypeExtension::AsPathElement(element))
            size += path->SvgPathData() ? path->SvgPathData()->size() : 0;
    }
    return size;
}

} // namespace

std::string SaveKYX(ICraftingDocument& doc, bool useSingleQuote) {
    std::string text;
    text.reserve(expectedSize(doc));
    StringSinkBuffer sink(text);
    std::ostream stream(&sink);
    doc.SaveKYX(stream, useSingleQuote);
    return text;
}

void OpenKYX(ICraftingDocument& doc, std::string_view text) {
    TextViewBuffer source(text);
    std::istream stream(&source);
    doc.OpenKYX(stream);
}

void InsertSVG(ICraftingDocument& doc, std::string_view text, std::optional<std::string> objectName,
               std::optional<int> DPI) {
    TextViewBuffer source(text);
    std::istream stream(&source);
    doc.InsertSVG(stream, std::move(objectName), DPI);
}

} // namespace document::ICraftingDocumentExtensions
