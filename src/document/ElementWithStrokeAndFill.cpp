#include "document/ElementWithStrokeAndFill.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/FloatText.h"
#include "document/HeldBytes.h"

#include <algorithm>
#include <cstring>
#include <cmath>

namespace document {

std::size_t ElementWithStrokeAndFill::HeldBytes() const {
    const std::size_t text = *m_svgPathData ? (*m_svgPathData)->capacity() : 0;
    const std::size_t parsed = m_parsedPath ? std::size_t(m_parsedPath->countPoints()) * sizeof(gfx::Point) +
                                                  std::size_t(m_parsedPath->countVerbs())
                                            : 0;
    return m_drawCache.byteCount() + ShareOfBytes(m_svgPathData, text) + ShareOfBytes(m_parsedPath, parsed);
}

namespace {

// A file may hold any number; beyond 0..1 it would make no sense as an alpha.
std::optional<float> clampedOpacity(std::optional<float> value) {
    if (!value) return std::nullopt;
    if (std::isnan(*value)) return 0.0f;
    return std::clamp(*value, 0.0f, 1.0f);
}

std::optional<float> lenientFloat(std::optional<std::string_view> text) {
    return text ? ParseFloatText(*text, false) : std::nullopt;
}

} // namespace

void ElementWithStrokeAndFill::SetStrokeOpacity(std::optional<float> value) {
    m_strokeOpacity = clampedOpacity(value);
}

void ElementWithStrokeAndFill::SetFillOpacity(std::optional<float> value) {
    m_fillOpacity = clampedOpacity(value);
}

bool ElementWithStrokeAndFill::SetStrokeWidth(std::optional<std::string_view> strokeWidth) {
    const std::optional<float> value = strokeWidth ? ParseFloatText(*strokeWidth, true) : std::nullopt;
    if (!value) return false;
    m_strokeWidth = value;
    return true;
}

void ElementWithStrokeAndFill::SetStrokeCutLength(std::optional<std::string_view> cutLength) {
    m_strokeCutLength = lenientFloat(cutLength);
}

void ElementWithStrokeAndFill::SetStrokeGapLength(std::optional<std::string_view> gapLength) {
    m_strokeGapLength = lenientFloat(gapLength);
}

void ElementWithStrokeAndFill::SetStrokeOpacity(std::optional<std::string_view> opacity) {
    SetStrokeOpacity(lenientFloat(opacity));
}

void ElementWithStrokeAndFill::SetFillOpacity(std::optional<std::string_view> opacity) {
    SetFillOpacity(lenientFloat(opacity));
}

void ElementWithStrokeAndFill::SetFillRule(std::optional<std::string_view> fillRule) {
    if (fillRule == "evenodd")
        m_fillRule = document::FillRule::evenodd;
    else if (fillRule == "nonzero")
        m_fillRule = document::FillRule::nonzero;
}

ElementWithStrokeAndFill::ColourText ElementWithStrokeAndFill::TryParseColour(
    std::optional<std::string_view> fillColor, std::optional<CraftingDocumentRGB>& rrggbb) {
    rrggbb.reset();
    if (fillColor == "none") return ColourText::Parsed;
    if (!fillColor || !fillColor->starts_with('#')) return ColourText::NotAColour;
    rrggbb = CraftingDocumentRGB::FromHexNumber(fillColor->substr(1));
    return rrggbb ? ColourText::Parsed : ColourText::BadHexDigits;
}

ElementWithStrokeAndFill::ColourText ElementWithStrokeAndFill::SetFillColour(std::optional<std::string_view> fillColor) {
    std::optional<CraftingDocumentRGB> colour;
    const ColourText result = TryParseColour(fillColor, colour);
    if (result == ColourText::Parsed) m_fill = colour;
    return result;
}

ElementWithStrokeAndFill::ColourText ElementWithStrokeAndFill::SetStrokeColour(std::optional<std::string_view> fillColor) {
    std::optional<CraftingDocumentRGB> colour;
    const ColourText result = TryParseColour(fillColor, colour);
    if (result == ColourText::Parsed) m_stroke = colour;
    return result;
}

namespace {

// None for absent or empty data, as ParsePathData promises.
std::shared_ptr<const gfx::Path> parsedOrNone(std::optional<gfx::Path>&& path, std::string_view text) {
    if (!path || text.empty()) return nullptr;
    return std::make_shared<const gfx::Path>(std::move(*path));
}

// A form feed is white space in path data, but a kyx file cannot carry it:
// kept as a space, it saves and reads back as the same path.
std::string withFormFeedsAsSpaces(std::string text) {
    // Most path data holds none: memchr passes over it many bytes at a time.
    char* at = text.data();
    char* const end = at + text.size();
    while ((at = static_cast<char*>(std::memchr(at, '\f', std::size_t(end - at)))))
        *at++ = ' ';
    return text;
}

} // namespace

void ElementWithStrokeAndFill::SetPathD(std::string_view pathD) {
    std::optional<gfx::Path> parsed = gfx::Path::fromSvgString(pathD);
    if (!parsed) throw CraftingDocumentOpenSaveException("Unable to parse svg.path.d data.");
    m_parsedPath = parsedOrNone(std::move(parsed), pathD);
    m_svgPathData = std::make_shared<const std::optional<std::string>>(withFormFeedsAsSpaces(std::string(pathD)));
}

const std::shared_ptr<const std::optional<std::string>>& ElementWithStrokeAndFill::NoPathData() {
    static const auto none = std::make_shared<const std::optional<std::string>>();
    return none;
}

bool ElementWithStrokeAndFill::SetSvgPathData(std::optional<std::string> value) {
    if (!value) {
        m_svgPathData = NoPathData();
        m_parsedPath.reset();
        return true;
    }
    std::optional<gfx::Path> parsed = gfx::Path::fromSvgString(*value);
    if (!parsed) return false;
    m_parsedPath = parsedOrNone(std::move(parsed), *value);
    m_svgPathData = std::make_shared<const std::optional<std::string>>(withFormFeedsAsSpaces(std::move(*value)));
    return true;
}

std::optional<gfx::Rect> ElementWithStrokeAndFill::TightBoundsUnder(const gfx::Matrix& matrix) const {
    if (!m_parsedPath) return std::nullopt;
    return m_tightBounds.Get(m_parsedPath, matrix, -1, [&]() -> std::optional<gfx::Rect> {
        // No points (as in "z"), or geometry beyond the float range: nothing to measure.
        const std::optional<gfx::Rect> bounds = m_parsedPath->transformed(matrix).computeTightBounds();
        if (!bounds || !bounds->isFinite()) return std::nullopt;
        return bounds;
    });
}

std::optional<gfx::Path> ElementWithStrokeAndFill::ParsePathData() const {
    if (!m_parsedPath) return std::nullopt;
    std::optional<gfx::Path> path = *m_parsedPath;
    path->setFillType(m_fillRule == document::FillRule::evenodd ? gfx::FillType::EvenOdd : gfx::FillType::Winding);
    return path;
}

} // namespace document
