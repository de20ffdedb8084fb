#include "document/KyxThumbnailHelper.h"

#include "core/Decimal.h"
#include "core/InvariantNumber.h"
#include "document/CraftingExtensions.h"
#include "document/kyx/Base64.h"
#include "document/kyx/KyxRootTagScanner.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "gfx/Canvas.h"

#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

namespace document {

namespace {

constexpr std::string_view kPngDataPrefix = "data:image/png;base64,";
// Ten times this still fits a core::Decimal.
constexpr float kLargestDecimalSize = 1e27f;
constexpr std::string_view kLargestDecimalText = "79228162514264337593543950335";

// Alpha bytes `step` apart, starting at the first pixel's alpha byte.
bool rowEmpty(const std::uint8_t* alpha, int width, int step) {
    for (int x = 0; x < width; ++x)
        if (alpha[x * step] != 0) return false;
    return true;
}

bool columnEmpty(const std::uint8_t* alpha, std::size_t rowBytes, int height, int x, int step) {
    for (int y = 0; y < height; ++y)
        if (alpha[y * rowBytes + x * step] != 0) return false;
    return true;
}

} // namespace

std::string KyxThumbnailHelper::ContentSizeText(std::optional<float> sizeInMm) {
    if (!sizeInMm || !std::isfinite(*sizeInMm)) return "0";
    // From here on no float has tenths left to round up: the size is written as
    // the plain decimal it is, clamped to the largest the attribute holds.
    if (std::fabs(*sizeInMm) >= kLargestDecimalSize) {
        try {
            return core::Decimal::fromFloat(*sizeInMm).toString();
        } catch (const std::overflow_error&) {
            return *sizeInMm < 0 ? "-" + std::string(kLargestDecimalText) : std::string(kLargestDecimalText);
        }
    }
    const core::Decimal tenths = (core::Decimal::fromFloat(*sizeInMm) * 10).ceiling();
    return core::Decimal::divide(tenths, 10).value_or(core::Decimal()).toString();
}

KyxThumbnailHelper::PngResult KyxThumbnailHelper::GetPngThumbnailFileBytesForElements(
    std::span<const ElementAndDrawable> elementsToDraw, std::pair<int, int> targetImageSizeInPixels,
    const XmlWriteAttribute& xmlWriteAttribute, std::optional<gfx::PngEncoderOptions> pngEncoderOptions) {
    std::vector<ICraftingDocumentElement*> elements;
    elements.reserve(elementsToDraw.size());
    for (const auto& pair : elementsToDraw) elements.push_back(pair.first);

    if (xmlWriteAttribute) {
        const std::optional<gfx::Rect> content = CraftingExtensions::CalculateTotalTransformedBounds(elements);
        xmlWriteAttribute("content-bounding-width-in-mm",
                          ContentSizeText(content ? std::optional(content->width()) : std::nullopt));
        xmlWriteAttribute("content-bounding-height-in-mm",
                          ContentSizeText(content ? std::optional(content->height()) : std::nullopt));
    }

    const gfx::Rect source = CraftingExtensions::CalculateTotalTransformedBoundsWithStrokesEtc(elements)
                                 .value_or(gfx::Rect::fromLTRB(0, 0, 1, 1));
    const auto [w, h] = targetImageSizeInPixels;
    const gfx::Rect destination = gfx::Rect::fromLTRB(2, 2, w - 2.0f, h - 2.0f);
    // A box without width or height (a lone point, a straight line) fits by
    // its other side; one without either is drawn at its own size.
    const auto fitting = [](float room, float side) {
        const float factor = room / side;
        return side > 0 && std::isfinite(factor) ? factor : std::numeric_limits<float>::infinity();
    };
    float scale = std::min(fitting(w - 4.0f, source.width()), fitting(h - 4.0f, source.height()));
    if (!std::isfinite(scale))
        scale = 1;
    const gfx::Matrix fit = gfx::Matrix::then(
        gfx::Matrix::then(gfx::Matrix::translate(-source.centerX(), -source.centerY()), gfx::Matrix::scale(scale, scale)),
        gfx::Matrix::translate(destination.centerX(), destination.centerY()));

    gfx::Bitmap bitmap;
    // Drawn in the canvas's fastest format; the PNG encoder turns it into RGBA.
    if (!bitmap.allocate(w, h, gfx::ColorType::ARGB32Premul)) return {};
    {
        gfx::Canvas canvas(bitmap);
        canvas.setMatrix(fit);
        geometry::CanvasDrawParams params;
        params.IsAntialiased = true;
        params.DrawSingleOutline = true;
        const gfx::Matrix toDocument = fit.invert().value_or(gfx::Matrix());
        geometry::CanvasDrawParamsExtensions::SetupUnitConversion(
            params, [toDocument](gfx::Point p) { return toDocument.mapPoint(p); }, 1);
        for (const auto& [element, drawable] : elementsToDraw)
            drawable->Draw(canvas, CraftingExtensions::GetTotalMatrix(element), params);
    }
    PngResult result;
    result.bytes = GetPngBytes(bitmap, GetCropCoordinates(bitmap), result.width, result.height, pngEncoderOptions);
    return result;
}

std::optional<gfx::IRect> KyxThumbnailHelper::GetCropCoordinates(const gfx::Bitmap& bitmap) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    // An opaque bitmap has nothing to crop.
    if (bitmap.isNull() || bitmap.colorType() == gfx::ColorType::RGB888x) return std::nullopt;
    const bool coverage = bitmap.colorType() == gfx::ColorType::Alpha8;
    const int step = coverage ? 1 : 4;
    // Alpha is the fourth byte of RGBA pixels and of little-endian ARGB words.
    static_assert(std::endian::native == std::endian::little);
    const std::uint8_t* alpha = bitmap.pixels() + (coverage ? 0 : 3);
    const std::size_t rowBytes = bitmap.rowBytes();
    gfx::IRect box{0, 0, width - 1, height - 1};
    for (int y = 0; y < height && rowEmpty(alpha + y * rowBytes, width, step); ++y) box.top = y + 1;
    for (int y = height - 1; y >= 0 && rowEmpty(alpha + y * rowBytes, width, step); --y) box.bottom = y - 1;
    for (int x = 0; x < width && columnEmpty(alpha, rowBytes, height, x, step); ++x) box.left = x + 1;
    for (int x = width - 1; x >= 0 && columnEmpty(alpha, rowBytes, height, x, step); --x) box.right = x - 1;
    if (box.left >= box.right || box.top >= box.bottom) return std::nullopt;
    if (box.right - box.left + 1 == width && box.bottom - box.top + 1 == height) return std::nullopt;
    return box;
}

std::optional<std::vector<std::uint8_t>> KyxThumbnailHelper::GetPngBytes(
    const gfx::Bitmap& bmp, std::optional<gfx::IRect> crop, int& finalWidthV, int& finalHeightV,
    std::optional<gfx::PngEncoderOptions> pngEncoderOptions) {
    const gfx::PngEncoderOptions options = pngEncoderOptions.value_or(MakePngDefaultEncoder());
    if (crop) {
        const int left = std::max(crop->left - 1, 0);
        const int top = std::max(crop->top - 1, 0);
        const int right = std::min(crop->right + 2, bmp.width());
        const int bottom = std::min(crop->bottom + 2, bmp.height());
        const gfx::Bitmap area = bmp.extractSubset(left, top, right - left, bottom - top);
        if (auto bytes = gfx::PngEncoder::encode(area, options)) {
            finalWidthV = area.width();
            finalHeightV = area.height();
            return bytes;
        }
    }
    if (auto bytes = gfx::PngEncoder::encode(bmp, options)) {
        finalWidthV = bmp.width();
        finalHeightV = bmp.height();
        return bytes;
    }
    finalWidthV = 0;
    finalHeightV = 0;
    return std::nullopt;
}

std::optional<KyxThumbnailHelper::Thumbnail> KyxThumbnailHelper::ExtractPngThumbnailFromKyxStream(std::istream& stream) {
    const auto tag = KyxRootTagScanner::ScanFirstStartTag(stream);
    if (!tag || tag->name != "kyx") return std::nullopt;
    const auto text = tag->attributes.find("thumbnail-in-base64");
    const auto width = tag->attributes.find("thumbnail-width-in-px");
    const auto height = tag->attributes.find("thumbnail-height-in-px");
    if (text == tag->attributes.end() || width == tag->attributes.end() || height == tag->attributes.end())
        return std::nullopt;
    const std::optional<long long> w = core::parseInt(width->second);
    const std::optional<long long> h = core::parseInt(height->second);
    if (!w || !h || !std::string_view(text->second).starts_with(kPngDataPrefix)) return std::nullopt;
    auto png = Base64::Decode(std::string_view(text->second).substr(kPngDataPrefix.size()));
    if (!png) return std::nullopt;
    return Thumbnail{std::move(*png), static_cast<int>(*w), static_cast<int>(*h)};
}

} // namespace document
