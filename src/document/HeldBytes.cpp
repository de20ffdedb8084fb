#include "document/HeldBytes.h"

#include "document/ElementWithStrokeAndFill.h"
#include "document/ICraftingDocumentElement.h"
#include "document/image/RasterImageElement.h"

namespace document {

namespace {

// An element object with its child list, matrix and name, and the heap
// blocks they take: a rough figure is enough for a budget.
constexpr std::size_t kElementBytes = 512;

std::size_t ElementHeldBytes(const ICraftingDocumentElement& element) {
    std::size_t bytes = kElementBytes;
    if (element.Name())
        bytes += element.Name()->capacity();
    if (const auto* drawn = dynamic_cast<const ElementWithStrokeAndFill*>(&element))
        bytes += drawn->HeldBytes();
    // A picture's file text; its decoded pixels are never looked at here
    // (that would decode them), and snapshots share them with the document.
    if (const auto* raster = dynamic_cast<const RasterImageElement*>(&element))
        bytes += raster->ImageHeader().capacity() + ShareOfBytes(raster->Picture(), raster->Picture()->Base64().size());
    for (const auto& child : element.Children())
        bytes += ElementHeldBytes(*child);
    return bytes;
}

} // namespace

std::size_t TreeHeldBytes(const ICraftingDocumentElement& root) { return ElementHeldBytes(root); }

} // namespace document
