#include "document/lettering/LetteringElement.h"

#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/FloatText.h"
#include "document/PathElement.h"
#include "document/PathProperties.h"
#include "document/lettering/TextShaper.h"
#include "gfx/PathOps.h"

#include <algorithm>

namespace document {

namespace {

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

gfx::TypefacePtr helperTypeface(const LetteringProperties& properties) {
    const std::shared_ptr<ICraftingLetteringHelper> helper = CraftingDocument::LetteringHelper();
    if (!helper) return nullptr;
    return helper->TypefaceFromFamilyName(properties.FontFamilyKey.value_or(""), properties.FontStyleKey.value_or(""));
}

} // namespace

std::unique_ptr<ICraftingDocumentElement> LetteringElement::Clone() const {
    std::unique_ptr<LetteringElement> copy(new LetteringElement(*this));
    copy->ForgetTreePlacement();
    return copy;
}

std::vector<std::string> LetteringElement::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

Sequence<gfx::Path> LetteringElement::CreateLettering(std::string text, LetteringProperties properties, gfx::Rect bounds) {
    const LetteringAlignment alignment = properties.Alignment;
    float anchor = bounds.right;
    if (alignment == LetteringAlignment::left)
        anchor = bounds.left;
    else if (alignment == LetteringAlignment::center)
        anchor = (bounds.right - bounds.left) * 0.5f + bounds.left;

    gfx::TypefacePtr typeface = helperTypeface(properties);
    if (!typeface) typeface = gfx::Typeface::makeDefault();
    if (!typeface) co_return; // a system without any font

    const float size = properties.SizeInMm.toFloat();
    const gfx::FontMetrics metrics = typeface->metrics(size);
    const float lineAdvance = static_cast<float>(properties.LineHeight) * metrics.lineSpacing();
    float baseline = -metrics.ascent;
    float widest = 0;
    const TextShaper shaper(typeface);
    for (const std::string& line : SplitLines(text)) {
        const TextShaper::Result shaped =
            shaper.Shape(line, anchor, baseline, static_cast<float>(properties.Gap), size);
        float shift = 0;
        if (alignment != LetteringAlignment::left) shift = -shaped.Width;
        if (alignment == LetteringAlignment::center) shift += 0.5f * shaped.Width;
        for (size_t i = 0; i < shaped.Codepoints.size(); ++i) {
            std::optional<gfx::Path> glyph = typeface->glyphPath(static_cast<std::uint16_t>(shaped.Codepoints[i] & 0xFFFF), size);
            if (!glyph) continue;
            glyph->offset(shaped.Points[i].x + shift, shaped.Points[i].y);
            co_yield std::move(*glyph);
        }
        baseline += lineAdvance;
        widest = std::max(widest, shaped.Width);
    }

    switch (alignment) {
    case LetteringAlignment::left:
        m_letterBounds = {anchor, bounds.top, anchor + widest, bounds.bottom};
        break;
    case LetteringAlignment::center:
        m_letterBounds = {anchor - widest * 0.5f, bounds.top, anchor + widest * 0.5f, bounds.bottom};
        break;
    case LetteringAlignment::right:
        m_letterBounds = {anchor - widest, bounds.top, anchor, bounds.bottom};
        break;
    }
}

gfx::Path LetteringElement::UnionLetteringPaths(std::span<const gfx::Path> paths) {
    gfx::Path united;
    for (const gfx::Path& path : paths) {
        std::optional<gfx::Path> next = gfx::unionOp(united, path);
        // A union the library cannot compute must not lose the glyph.
        if (next)
            united = std::move(*next);
        else
            united.addPath(path);
    }
    united.setFillType(gfx::FillType::EvenOdd);
    return united;
}

bool LetteringElement::layoutGivesGlyphs(const std::string& text, const LetteringProperties& properties) {
    // One glyph decides; the bounds are left as they were.
    const gfx::Rect saved = m_letterBounds;
    bool any = false;
    {
        Sequence<gfx::Path> glyphs = CreateLettering(text, properties, saved);
        any = glyphs.begin() != std::default_sentinel;
    }
    m_letterBounds = saved;
    return any;
}

bool LetteringElement::SetLetteringProperties(std::string_view text, const LetteringProperties& properties) {
    if ((text.empty() || text == m_letters) && &properties == &m_letterProperties) return false;
    const LetteringProperties chosenProperties = properties; // may alias the element's own record
    std::optional<std::string> chosenText = m_letters;
    if (!isBlank(text) && layoutGivesGlyphs(std::string(text), chosenProperties)) chosenText = std::string(text);
    // A new element given blank text has nothing to shape: it stays as it is.
    if (!chosenText) return false;

    m_letters = std::move(chosenText);
    m_letterProperties = chosenProperties;
    SetFillRule(document::FillRule::evenodd);
    const std::vector<gfx::Path> glyphs = CreateLettering(*m_letters, m_letterProperties, m_letterBounds).toVector();
    SetPathD(UnionLetteringPaths(glyphs).toSvgString());
    return true;
}

bool LetteringElement::SetLetteringProperties(std::string_view text, std::optional<std::string_view> fontFamilyKey,
                                              std::optional<std::string_view> fontStyleKey,
                                              std::optional<core::Decimal> sizeInMm, std::optional<std::int32_t> gap,
                                              std::optional<double> lineHeight,
                                              std::optional<LetteringAlignment> alignment) {
    LetteringProperties properties = m_letterProperties;
    if (fontFamilyKey) properties.FontFamilyKey = std::string(*fontFamilyKey);
    if (fontStyleKey) properties.FontStyleKey = std::string(*fontStyleKey);
    if (sizeInMm) properties.SizeInMm = *sizeInMm;
    if (gap) properties.Gap = *gap;
    if (lineHeight) properties.LineHeight = *lineHeight;
    if (alignment) properties.Alignment = *alignment;
    return SetLetteringProperties(text, properties);
}

std::optional<std::vector<gfx::Path>> LetteringElement::GetLetteringPaths() {
    if (!helperTypeface(m_letterProperties)) return std::nullopt;
    return CreateLettering(m_letters.value_or(""), m_letterProperties, m_letterBounds).toVector();
}

void LetteringElement::SetLetteringPosition(std::optional<std::string_view> text) {
    const std::optional<float> x = text ? ParseFloatText(*text, false) : std::nullopt;
    if (x) m_letterBounds = {*x, 0, *x, 0};
}

void LetteringElement::SetLetteringWidth(std::optional<std::string_view> text) {
    const std::optional<float> width = text ? ParseFloatText(*text, false) : std::nullopt;
    if (width) m_letterBounds = {m_letterBounds.left, 0, m_letterBounds.left + *width, 0};
}

void LetteringElement::SetPathProperties(const PathProperties& properties, CraftingDocumentRGB materialColor) {
    SetFillRule(properties.FillRule);
    PathElementState::SetPathProperties(properties, materialColor);
}

Sequence<PathElementSegment> LetteringElement::GetSegments(gfx::Matrix matrixToApply) const {
    // The same walk as a path placed where this lettering is, so arcs in
    // loaded data are measured alike.
    PathElement proxy;
    proxy.SetSvgPathData(SvgPathData());
    proxy.SetTransform(CraftingMatrix::FromGraphicsMatrix(CraftingExtensions::GetTotalMatrix(this)));
    for (const PathElementSegment& segment : proxy.GetSegments(matrixToApply)) co_yield segment;
}

} // namespace document
