#pragma once
// A bitmap picture on the canvas: the encoded file kept as base64 (saved
// back verbatim) and the image for drawing, decoded at first use; both
// shared by clones.
#include "document/image/EncodedPicture.h"
#include "document/image/ImageLeafElement.h"
#include "gfx/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace document {

class RasterImageElement final : public ImageLeafElement {
public:
    static constexpr std::string_view pngDataHeaderUri = "data:image/png;base64,";
    static constexpr std::string_view jpgDataHeaderUri = "data:image/jpeg;base64,";
    // Decoding refuses pictures above this many pixels.
    static constexpr std::uint64_t kMaxPixels = EncodedPicture::kMaxPixels;

    RasterImageElement() = default;

    // Labelled PNG when the bytes start with the PNG signature, else JPEG;
    // none when the decoder cannot read them.
    static std::unique_ptr<RasterImageElement> CreateFromImageFileBytes(std::span<const std::uint8_t> imageFileBytes);
    static bool FinishCreate(RasterImageElement& res, std::string header, std::string data, gfx::Image image, float widthPx,
                             float heightPx, float opacity, CraftingUsage usage);
    static bool FinishCreate(RasterImageElement& res, std::string data, gfx::Image image);
    // Replaces data, picture and size; the label stays.
    void SetImageData(std::string imageData, gfx::Image skImage, float width, float height);

    float WidthPx() const { return m_widthPx; }
    float HeightPx() const { return m_heightPx; }
    std::string_view ImageData() const { return m_picture->Base64(); }
    // The encoded picture, shared with clones; replaced, never changed.
    const std::shared_ptr<const EncodedPicture>& Picture() const { return m_picture; }
    const std::string& ImageHeader() const { return m_imageHeader; }
    std::string ImageDataUri() const { return m_imageHeader + std::string(ImageData()); }
    // Decoded at the first call; a picture that does not decode raises the
    // error opening the file would have raised (EncodedPicture::Image).
    const gfx::Image& Image() const { return m_picture->Image(); }

    // ICraftingDocumentElement
    std::unique_ptr<ICraftingDocumentElement> Clone() const override;
    CraftingElementType ElementKind() const override { return CraftingElementType::image; }

    // ICraftingElementLeaf: the picture's box, always present.
    std::optional<gfx::Rect> TightTransformedBoundingRect() const override;
    std::optional<gfx::Rect> BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const override;

    // ICraftingElementDrawable
    void Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, geometry::CanvasDrawParams drawParams) const override;

    // ICraftingElementXml
    void Read(const pugi::xml_node& node) override;
    void Write(KyxXmlWriter& xtw, bool includeChildElements) const override;

private:
    float m_widthPx = 0;
    float m_heightPx = 0;
    std::string m_imageHeader;
    std::shared_ptr<const EncodedPicture> m_picture = std::make_shared<EncodedPicture>(std::string(), gfx::Image());
};

} // namespace document
