#pragma once
// Small PNG pictures of elements: fitted and centred into the target size,
// then cropped to their visible content; and the stored picture read back out
// of a kyx file without opening the document.
#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingElementDrawable.h"
#include "gfx/Bitmap.h"
#include "gfx/PngEncoder.h"
#include "gfx/Rect.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace document {

namespace KyxThumbnailHelper {

struct PngResult {
    std::optional<std::vector<std::uint8_t>> bytes;
    int width = 0;
    int height = 0;
};

struct Thumbnail {
    std::vector<std::uint8_t> png;
    int width = 0;
    int height = 0;
};

using ElementAndDrawable = std::pair<ICraftingDocumentElement*, const ICraftingElementDrawable*>;
// Receives (attribute name, value) for the two content-size attributes of the kyx root.
using XmlWriteAttribute = std::function<void(std::string_view, std::string_view)>;

// Draws the pairs in order (first = back) into a width x height picture.
PngResult GetPngThumbnailFileBytesForElements(std::span<const ElementAndDrawable> elementsToDraw,
                                              std::pair<int, int> targetImageSizeInPixels,
                                              const XmlWriteAttribute& xmlWriteAttribute = {},
                                              std::optional<gfx::PngEncoderOptions> pngEncoderOptions = {});
// The box of the non-transparent pixels, right and bottom inclusive; none
// when nothing would be removed or the content is at most one pixel wide
// or high.
std::optional<gfx::IRect> GetCropCoordinates(const gfx::Bitmap& bitmap);
// The crop plus a one-pixel border, or the whole picture when that fails.
std::optional<std::vector<std::uint8_t>> GetPngBytes(const gfx::Bitmap& bmp, std::optional<gfx::IRect> crop,
                                                     int& finalWidthV, int& finalHeightV,
                                                     std::optional<gfx::PngEncoderOptions> pngEncoderOptions = {});
inline gfx::PngEncoderOptions MakePngDefaultEncoder() { return gfx::PngEncoderOptions::makeDefault(); }
inline gfx::PngEncoderOptions MakePngFastEncoder() { return gfx::PngEncoderOptions::makeFast(); }

// Reads only the root start tag. None when the file holds no PNG thumbnail
// or cannot be read (the caller then shows no picture).
std::optional<Thumbnail> ExtractPngThumbnailFromKyxStream(std::istream& stream);

// The content-size text: rounded up to 0.1 mm, "0" without bounds.
std::string ContentSizeText(std::optional<float> sizeInMm);

} // namespace KyxThumbnailHelper

} // namespace document
