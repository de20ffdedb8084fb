#include "gfx/GlyphRun.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace gfx {

namespace {

TypefacePtr faceOf(const Font& font) {
    if (font.typeface) return font.typeface;
    static const TypefacePtr fallback = Typeface::makeDefault();
    return fallback;
}

struct Laid {
    std::vector<std::uint16_t> glyphs;
    std::vector<float> advances;
    float width = 0;
};

Laid layOut(const Typeface& face, const std::string& text, float size) {
    Laid laid;
    for (const char32_t codePoint : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4()) {
        const std::uint16_t glyph = face.glyphForChar(codePoint);
        const float advance = face.glyphAdvance(glyph, size);
        laid.glyphs.push_back(glyph);
        laid.advances.push_back(advance);
        laid.width += advance;
    }
    return laid;
}

} // namespace

float GlyphRun::width() const {
    const TypefacePtr face = faceOf(font);
    return face ? layOut(*face, text, font.size).width : 0;
}

Path GlyphRun::path() const {
    Path out;
    const TypefacePtr face = faceOf(font);
    if (!face) return out;
    const Laid laid = layOut(*face, text, font.size);
    float x = origin.x;
    if (align == TextAlign::Right)
        x -= laid.width;
    else if (align == TextAlign::Center)
        x -= laid.width / 2;
    for (std::size_t i = 0; i < laid.glyphs.size(); ++i) {
        if (const std::optional<Path> glyph = face->glyphPath(laid.glyphs[i], font.size); glyph && !glyph->isEmpty())
            out.addPath(*glyph, Matrix::translate(x, origin.y));
        x += laid.advances[i];
    }
    return out;
}

} // namespace gfx
