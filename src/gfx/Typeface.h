#pragma once
// A font face: its bytes (kept for HarfBuzz, which shapes from them), its names
// and metrics, and unhinted glyph outlines as paths. Shared and immutable.
#include "gfx/Path.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class Typeface;
// Null means "no typeface" wherever a TypefacePtr is returned.
using TypefacePtr = std::shared_ptr<const Typeface>;

// Metrics at a size, y down: ascent is negative (above the baseline), descent
// positive (below it); leading is the extra gap between lines.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float leading = 0;
    float lineSpacing() const { return descent - ascent + leading; }
};

class Typeface {
public:
    // Null when the file cannot be read or holds no face with that index.
    static TypefacePtr fromFile(const std::string& path, int faceIndex = 0);
    static TypefacePtr fromBytes(std::vector<std::uint8_t> bytes, int faceIndex = 0);
    // An installed font of that family (case-insensitive; the generic names
    // "sans-serif", "serif", "monospace" are accepted too) in the closest style.
    // Null when no installed font has the family.
    static TypefacePtr fromFamily(std::string_view family, std::string_view style = {});
    // The system's "sans-serif" font; null only on a system without fonts.
    static TypefacePtr makeDefault();

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // The font file's bytes and the face's index within it (collections).
    std::span<const std::uint8_t> data() const { return m_data; }
    int faceIndex() const { return m_faceIndex; }

    const std::string& familyName() const { return m_familyName; }
    const std::string& styleName() const { return m_styleName; }
    int unitsPerEm() const { return m_unitsPerEm; }
    int glyphCount() const { return m_glyphCount; }

    FontMetrics metrics(float size) const;
    // Glyph id for a Unicode code point; 0 (the missing glyph) when absent.
    std::uint16_t glyphForChar(char32_t codePoint) const;
    // Unhinted advance width at the size; 0 for an unknown glyph.
    float glyphAdvance(std::uint16_t glyph, float size) const;
    // Unhinted outline at the size, y down, origin on the baseline, every
    // contour closed; TrueType quads stay quads and CFF cubics stay cubics.
    // Outer contours keep the font's direction: clockwise on screen for
    // TrueType, counter-clockwise for CFF. A blank glyph gives an empty path;
    // none when the glyph has no outline (unknown id, bitmap-only face).
    std::optional<Path> glyphPath(std::uint16_t glyph, float size) const;
    // Whether text shaped from the face's tables has outlines: an sfnt face with
    // a character map and glyf, CFF or CFF2 outlines. Not a Type 1 or bare CFF
    // face (HarfBuzz finds no glyphs in it), nor a bitmap-only colour face.
    // FontManager, which decides which fonts lettering offers, asks it.
    bool hasShapableOutlines() const;
    // The raw bytes of the face's sfnt table with that tag ('name' is
    // tableTag("name")); none when the face has no such table.
    std::optional<std::vector<std::uint8_t>> table(std::uint32_t tag) const;
    static constexpr std::uint32_t tableTag(const char (&tag)[5]) {
        return std::uint32_t(std::uint8_t(tag[0])) << 24 | std::uint32_t(std::uint8_t(tag[1])) << 16 |
               std::uint32_t(std::uint8_t(tag[2])) << 8 | std::uint32_t(std::uint8_t(tag[3]));
    }

private:
    struct Face;
    Typeface(std::vector<std::uint8_t> data, int faceIndex, std::unique_ptr<Face> face);
    static TypefacePtr create(std::vector<std::uint8_t> bytes, int faceIndex);

    std::vector<std::uint8_t> m_data;
    int m_faceIndex = 0;
    std::unique_ptr<Face> m_face;
    std::string m_familyName;
    std::string m_styleName;
    int m_unitsPerEm = 0;
    int m_glyphCount = 0;
    FontMetrics m_unitMetrics; // in font units, scaled per call
    mutable std::mutex m_mutex; // a FreeType face serves one caller at a time
};

} // namespace gfx
