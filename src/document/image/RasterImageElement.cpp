#include "document/image/RasterImageElement.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/image/ImageElementPaint.h"
#include "document/kyx/Base64.h"
#include "document/kyx/KyxDocumentReader.h"
#include "document/kyx/KyxReadErrors.h"
#include "gfx/Canvas.h"
#include "gfx/Codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <pugixml.hpp>

namespace document {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

gfx::Image decode(std::span<const std::uint8_t> bytes) {
    gfx::DecodeOptions options;
    options.maxPixels = RasterImageElement::kMaxPixels;
    return gfx::Codec::decode(bytes, options).image;
}

// Which picture of the file the node is, counted from 1 in document order.
int pictureNumber(const pugi::xml_node& node) {
    int number = 0;
    const pugi::xml_node top = node.root();
    for (pugi::xml_node at = top.first_child(); at;) {
        if (at.type() == pugi::node_element && std::string_view(at.name()) == "image") ++number;
        if (at == node) return number;
        if (at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at && !at.next_sibling()) at = at.parent() == top ? pugi::xml_node() : at.parent();
        if (at) at = at.next_sibling();
    }
    return number;
}

// Data whose first bytes are neither a PNG's nor a JPEG's signature.
bool isOfUnknownType(std::string_view base64) {
    const std::optional<std::vector<std::uint8_t>> start = Base64::Decode(base64.substr(0, 8));
    if (!start || start->size() < 3) return true;
    const std::vector<std::uint8_t>& b = *start;
    const bool png = b.size() >= 4 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
    const bool jpeg = b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    return !png && !jpeg;
}

} // namespace

std::unique_ptr<RasterImageElement> RasterImageElement::CreateFromImageFileBytes(std::span<const std::uint8_t> bytes) {
    const bool png = bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
    gfx::Image image = decode(bytes);
    if (image.isNull()) return nullptr;
    auto element = std::make_unique<RasterImageElement>();
    const float width = static_cast<float>(image.width());
    const float height = static_cast<float>(image.height());
    FinishCreate(*element, std::string(png ? pngDataHeaderUri : jpgDataHeaderUri), Base64::Encode(bytes), std::move(image),
                 width, height, 1.0f, CraftingUsage::printing);
    return element;
}

bool RasterImageElement::FinishCreate(RasterImageElement& res, std::string header, std::string data, gfx::Image image,
                                      float widthPx, float heightPx, float opacity, CraftingUsage usage) {
    res.m_picture = std::make_shared<EncodedPicture>(std::move(data), std::move(image));
    res.m_widthPx = widthPx;
    res.m_heightPx = heightPx;
    res.m_imageHeader = std::move(header);
    res.SetOpacity(opacity);
    res.SetUsage(usage);
    return true;
}

bool RasterImageElement::FinishCreate(RasterImageElement& res, std::string data, gfx::Image image) {
    res.m_picture = std::make_shared<EncodedPicture>(std::move(data), std::move(image));
    return true;
}

void RasterImageElement::SetImageData(std::string imageData, gfx::Image skImage, float width, float height) {
    m_picture = std::make_shared<EncodedPicture>(std::move(imageData), std::move(skImage));
    m_widthPx = width;
    m_heightPx = height;
}

std::unique_ptr<ICraftingDocumentElement> RasterImageElement::Clone() const {
    auto copy = std::make_unique<RasterImageElement>();
    copy->CopyLeafStateFrom(*this);
    copy->m_widthPx = m_widthPx;
    copy->m_heightPx = m_heightPx;
    copy->m_imageHeader = m_imageHeader;
    copy->m_picture = m_picture;
    return copy;
}

std::optional<gfx::Rect> RasterImageElement::TightTransformedBoundingRect() const {
    return MappedBox(CraftingExtensions::GetTotalMatrix(this), m_widthPx, m_heightPx);
}

std::optional<gfx::Rect> RasterImageElement::BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const {
    return MappedBox(elementTotalMatrix, m_widthPx, m_heightPx);
}

void RasterImageElement::Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, geometry::CanvasDrawParams drawParams) const {
    gfx::Paint base;
    base.setFilterQuality(gfx::Paint::FilterQuality::Medium);
    const std::optional<gfx::Paint> paint = ImageElementPaint(*this, Usage(), Opacity(), drawParams, base);
    if (!paint) return;
    // Pixel data that does not decode (a file cut short or garbled after a
    // readable header) draws nothing; the rest of the design still shows.
    const gfx::Image& image = m_picture->ImageOrNull();
    if (image.isNull()) return;
    const int saved = canvas.save();
    canvas.concat(ctm);
    canvas.drawImageRect(image, gfx::Rect{0, 0, m_widthPx, m_heightPx}, *paint);
    canvas.restoreToCount(saved);
}

void RasterImageElement::Read(const pugi::xml_node& node) {
    const auto [width, height] = ReadCommonAttributes(node);
    // Empty when missing. The data is measured only when it cannot be shared.
    const char* href = node.attribute("xlink:href").value();
    const std::string_view start(href, ::strnlen(href, 64));
    for (const std::string_view header : {pngDataHeaderUri, jpgDataHeaderUri}) {
        if (!start.starts_with(header)) continue;
        const std::optional<KyxDocumentReader::SharedValue> shared = KyxDocumentReader::ShareValue(href + header.size());
        const std::string_view data = shared ? shared->text : std::string_view(href + header.size());
        // Only the header is read now; the pixels are decoded when first
        // drawn, and drawn as nothing when they do not decode.
        if (!EncodedPicture::HeaderIsDecodable(data)) {
            if (!isOfUnknownType(data)) break;
            const std::optional<std::string>& name = Name();
            const std::string which = "picture " + std::to_string(pictureNumber(node)) + " of the design";
            throw CraftingDocumentOpenSaveException(
                (name && !name->empty() ? "The picture \"" + *name + "\" (" + which + ")" : "P" + which.substr(1)) +
                " is of a type that is not known: it is neither PNG nor JPEG.");
        }
        m_picture = shared ? std::make_shared<EncodedPicture>(shared->owner, data)
                           : std::make_shared<EncodedPicture>(std::string(data));
        m_imageHeader = header;
        m_widthPx = width;
        m_heightPx = height;
        return;
    }
    throw CraftingDocumentOpenSaveException("Bad image data:image/???? href data");
}

void RasterImageElement::Write(KyxXmlWriter& xtw, bool) const {
    WriteImageNode(xtw, m_widthPx, m_heightPx, m_imageHeader, ImageData(), m_picture->IsPlainText());
}

} // namespace document
