#pragma once
// Stroke, fill and path data shared by path and lettering elements, with the
// text setters that the file reader uses.
#include "document/BoundsMemo.h"
#include "document/ICraftingDocumentPathElement.h"
#include "gfx/Path.h"
#include "gfx/PathCache.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace document {

class ElementWithStrokeAndFill : public ICraftingDocumentPathElement {
public:
    // Outcome of reading a colour text: a colour or "none"; a text that is not a
    // colour form; or "#" followed by digits that are not hexadecimal (a format
    // error the file reader reports).
    enum class ColourText { Parsed, NotAColour, BadHexDigits };

    document::FillRule FillRule() const override { return m_fillRule; }
    void SetFillRule(document::FillRule value) { m_fillRule = value; }
    std::optional<CraftingDocumentRGB> Fill() const override { return m_fill; }
    void SetFill(std::optional<CraftingDocumentRGB> value) override { m_fill = value; }
    std::optional<CraftingDocumentRGB> Stroke() const override { return m_stroke; }
    void SetStroke(std::optional<CraftingDocumentRGB> value) override { m_stroke = value; }
    std::optional<float> StrokeWidth() const override { return m_strokeWidth; }
    void SetStrokeWidth(std::optional<float> value) override { m_strokeWidth = value; }
    std::optional<float> StrokeCutLength() const override { return m_strokeCutLength; }
    void SetStrokeCutLength(std::optional<float> value) override { m_strokeCutLength = value; }
    std::optional<float> StrokeGapLength() const override { return m_strokeGapLength; }
    void SetStrokeGapLength(std::optional<float> value) override { m_strokeGapLength = value; }
    // Opacities are kept within 0..1.
    std::optional<float> StrokeOpacity() const override { return m_strokeOpacity; }
    void SetStrokeOpacity(std::optional<float> value) override;
    std::optional<float> FillOpacity() const override { return m_fillOpacity; }
    void SetFillOpacity(std::optional<float> value);
    const std::optional<std::string>& SvgPathData() const override { return *m_svgPathData; }
    // Refuses (false, nothing changed) text the graphics library does not
    // parse: stored data must always read back from a saved file (so a form
    // feed, white space a file cannot carry, is kept as a space).
    bool SetSvgPathData(std::optional<std::string> value);

    // Text setters (invariant numbers). A missing text is nullopt.
    // Strict: false, and no change, for text that is not a float; group separators allowed.
    bool SetStrokeWidth(std::optional<std::string_view> strokeWidth);
    // Lenient: text that is not a float sets the field to none.
    void SetStrokeCutLength(std::optional<std::string_view> cutLength);
    void SetStrokeGapLength(std::optional<std::string_view> gapLength);
    void SetStrokeOpacity(std::optional<std::string_view> opacity);
    void SetFillOpacity(std::optional<std::string_view> opacity);
    // "evenodd" or "nonzero" exactly; anything else leaves the rule unchanged.
    void SetFillRule(std::optional<std::string_view> fillRule);
    // As TryParseColour; the colour changes only when the text was Parsed.
    ColourText SetFillColour(std::optional<std::string_view> fillColor);
    ColourText SetStrokeColour(std::optional<std::string_view> fillColor);
    // Keeps the text as given (a form feed as a space) when the graphics library parses it; otherwise
    // throws CraftingDocumentOpenSaveException "Unable to parse svg.path.d data.".
    void SetPathD(std::string_view pathD);

    // The path data parsed, fill type set by FillRule; none when the data is
    // absent, empty or not parsable.
    std::optional<gfx::Path> ParsePathData() const;
    // The same without a copy (fill type not set); null where ParsePathData gives none.
    const gfx::Path* ParsedPathData() const { return m_parsedPath.get(); }
    // The tight bounds of the parsed path under the matrix; none without a
    // path or with no finite bounds. The last answer is kept.
    std::optional<gfx::Rect> TightBoundsUnder(const gfx::Matrix& matrix) const;
    // The same with a stroke of the width (draw units) and its miter tips,
    // which `compute` works out when the kept answer does not fit.
    template <class Compute>
    std::optional<gfx::Rect> StrokedBoundsUnder(const gfx::Matrix& matrix, float width, Compute&& compute) const {
        if (!m_parsedPath) return std::nullopt;
        return m_strokedBounds.Get(m_parsedPath, matrix, width, std::forward<Compute>(compute));
    }

    // What drawing this element prepared last time (see gfx::PathCache); a
    // copied element starts without.
    gfx::PathCache& DrawCache() const { return m_drawCache; }
    // About how much memory this element holds: its draw cache and its
    // share of the path data and parsed path it shares with its copies.
    std::size_t HeldBytes() const;

    // "none" gives no colour; "#" and a hexadecimal number give that colour.
    static ColourText TryParseColour(std::optional<std::string_view> fillColor,
                                     std::optional<CraftingDocumentRGB>& rrggbb);

protected:
    ElementWithStrokeAndFill() = default;
    ElementWithStrokeAndFill(const ElementWithStrokeAndFill&) = default;
    ElementWithStrokeAndFill& operator=(const ElementWithStrokeAndFill&) = default;

private:
    mutable gfx::PathCache m_drawCache;
    BoundsMemo m_tightBounds;
    BoundsMemo m_strokedBounds;
    document::FillRule m_fillRule = document::FillRule::nonzero;
    std::optional<CraftingDocumentRGB> m_fill;
    std::optional<CraftingDocumentRGB> m_stroke;
    std::optional<float> m_strokeWidth;
    std::optional<float> m_strokeCutLength;
    std::optional<float> m_strokeGapLength;
    std::optional<float> m_strokeOpacity;
    std::optional<float> m_fillOpacity;
    // Shared by copies like the parsed path: a document snapshot copies every
    // element, and a traced path's text runs to kilobytes. Never null.
    std::shared_ptr<const std::optional<std::string>> m_svgPathData = NoPathData();
    static const std::shared_ptr<const std::optional<std::string>>& NoPathData();
    // Parsed once when set (the setters parse to check it anyway), shared by
    // copies: drawing and plotting read it again and again.
    std::shared_ptr<const gfx::Path> m_parsedPath;
};

} // namespace document
