#include "document/kyx/ICraftingDocumentExtensions.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/StringSinkBuffer.h"

#include <istream>
#include <ostream>
#include <streambuf>

namespace document::ICraftingDocumentExtensions {

namespace {

// Reads a text in place, and tells its size through seeking as a string stream does.
class TextViewBuffer : public std::streambuf {
public:
    explicit TextViewBuffer(std::string_view text) {
        // The get area is only read from.
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override {
        if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
        const off_type base = direction == std::ios_base::beg   ? 0
                              : direction == std::ios_base::cur ? gptr() - eback()
                                                                : egptr() - eback();
        const off_type target = base + offset;
        if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};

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
