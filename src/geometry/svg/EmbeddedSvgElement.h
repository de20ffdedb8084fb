#pragma once
// A whole SVG image kept in the document: its source (base64 behind a data
// URI header), the parsed document sized in millimetres, and a picture of it
// with one unit per millimetre. The content never changes after creation;
// clones share it. A picture read from a file is drawn in the background (in
// the drawing program, gfx/SvgPicture.h): until its drawing ends it shows as a
// grey box of its size, and stays one when the drawing fails. The drawing
// ends when the last element sharing it goes.
#include "document/image/ImageLeafElement.h"
#include "geometry/svg/SvgDocument.h"
#include "geometry/svg/SvgTransform.h"
#include "gfx/Picture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QObject;

namespace geometry {

class EmbeddedSvgElement final : public document::ImageLeafElement {
public:
    static constexpr std::string_view svgDataHeaderUri = "data:image/svg+xml;base64,";
    // Side of the bitmap the bounds scan draws into, at most.
    static constexpr int kMaxProbePixels = 2000;

    EmbeddedSvgElement() = default;

    // None when the text is not an SVG document or no picture can be made;
    // then `whyNot`, when given, receives a sentence for the user, and
    // `tooSlow` whether it was refused for its cost or its drawing (too slow,
    // too big, failed), which that sentence says. Draws before it returns.
    static std::unique_ptr<EmbeddedSvgElement> Create(std::string_view svg, std::optional<int> DPI = std::nullopt,
                                                      std::string* whyNot = nullptr, bool* tooSlow = nullptr);
    static std::shared_ptr<svg::SvgDocument> CreateSvgDocumentFromSource(std::string_view svgStringAsUtf8Bytes);
    // True when the root width gives no size (absent, empty, unitless or 100 %).
    static bool HasSizeDefined(std::string_view svg);
    // Sizes doc and fills res; false, with res untouched, when no picture can
    // be made. With storedSizeInMm the box takes that size (a file's).
    static bool FinishCreate(EmbeddedSvgElement& res, std::shared_ptr<svg::SvgDocument> doc, std::string data,
                             std::optional<int> DPI, std::optional<std::pair<float, float>> storedSizeInMm = std::nullopt);
    static svg::SvgLength ConvertToMm(const svg::SvgLength& value, std::optional<int> DPI);
    // The element's "transform" list preceded by those of its ancestors,
    // outermost first. A list that does not parse counts as none.
    static std::vector<svg::SvgTransform> GetTransforms(const pugi::xml_node& element);

    bool UseOriginalWidthAndSizeInsteadConverted = false;

    std::shared_ptr<const svg::SvgDocument> SvgDocument() const;
    std::optional<gfx::Picture> GetPicture() const;
    // The picture drawn anew with at least this many pixels a millimetre (at
    // most 4,096 on the longer side), for a view that shows it enlarged.
    std::optional<gfx::Picture> GetPictureAt(float pixelsPerMm) const;
    svg::SvgViewBox GetDocumentViewBox() const;
    float WidthInMm() const { return m_widthInMm; }
    float HeightInMm() const { return m_heightInMm; }
    // SVG user units to the element's millimetres; the picture and the
    // cutting paths both use it.
    gfx::Matrix UserUnitsToMm() const;
    std::string ImageDataUri() const;
    // Empty, or why the picture read from a file is shown as a placeholder:
    // it would take too long to draw (it then has no document), or its
    // drawing failed or ran out of time.
    std::string PlaceholderReason() const;
    // Whether its drawing has not ended yet (it shows as its placeholder).
    bool IsDrawing() const;
    // Whether its drawing ended without a picture (PlaceholderReason says why).
    bool DrawingGaveUp() const;
    // True once for a drawing that gave up: the first to ask tells the user.
    bool TakeFailureToTell() const;
    // Waits up to `wait` for the drawing to end; whether it has.
    bool WaitUntilDrawn(std::chrono::milliseconds wait) const;
    // The same for every element that shares this one's content.
    const void* ContentKey() const { return m_content.get(); }

    // Calls `ended` with the picture's ContentKey on `context`'s thread each
    // time a picture's drawing ends (drawn or given up), for as long as
    // `context` lives. The key names no live picture once none shares it.
    static void OnDrawingEnded(QObject* context, std::function<void(const void* contentKey)> ended);

    // ICraftingDocumentElement
    std::unique_ptr<document::ICraftingDocumentElement> Clone() const override;
    document::CraftingElementType ElementKind() const override { return document::CraftingElementType::embeddedSvg; }

    // ICraftingElementLeaf
    std::optional<gfx::Rect> TightTransformedBoundingRect() const override;
    std::optional<gfx::Rect> BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const override;
    gfx::Rect BoundingRectFromTransformedWidthHeight(const gfx::Matrix& matrix) const;

    // ICraftingElementDrawable
    void Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, CanvasDrawParams drawParams) const override;

    // ICraftingElementXml
    void Read(const pugi::xml_node& node) override;
    void Write(document::KyxXmlWriter& xtw, bool includeChildElements) const override;

private:
    struct Content;
    // Sizes the document for the element and fills it, with the text to
    // draw; false when no picture can be made of it.
    struct Drawing;
    static std::optional<Drawing> Prepare(EmbeddedSvgElement& res, std::shared_ptr<svg::SvgDocument> doc,
                                          std::string data, std::optional<int> DPI,
                                          std::optional<std::pair<float, float>> storedSizeInMm);
    static void StartDrawing(const std::shared_ptr<Content>& content, Drawing drawing);
    // FinishCreate, saying in `whyNot` why a drawing gave no picture.
    static bool FinishDrawn(EmbeddedSvgElement& res, std::shared_ptr<svg::SvgDocument> doc, std::string data,
                            std::optional<int> DPI, std::optional<std::pair<float, float>> storedSizeInMm,
                            std::string* whyNot);
    // The drawn area of the picture in its own units, found once.
    std::optional<gfx::Rect> paintedBox() const;

    std::shared_ptr<Content> m_content;
    float m_widthInMm = 0;
    float m_heightInMm = 0;
};

} // namespace geometry
