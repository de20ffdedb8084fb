#pragma once
// Shapes one line of text with HarfBuzz at a fixed scale of 512 units per em
// and scales the glyph positions to the text size. One shaper per layout run.
#include "gfx/Point.h"
#include "gfx/Typeface.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct hb_font_t;
struct hb_buffer_t;

namespace document {

class TextShaper {
public:
    static constexpr int FONT_SIZE_SCALE = 512;

    struct Result {
        // Glyph ids of the typeface after shaping.
        std::vector<std::uint32_t> Codepoints;
        std::vector<std::uint32_t> Clusters;
        // Glyph origins in element space (y down).
        std::vector<gfx::Point> Points;
        // Advance of the line; the spacing after the last glyph is not counted.
        float Width = 0;
    };

    // Throws std::invalid_argument naming "typeface" for a null typeface.
    explicit TextShaper(gfx::TypefacePtr typeface);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    const gfx::TypefacePtr& Typeface() const { return m_typeface; }

    // UTF-8 text; an empty text gives the empty result. letterSpacing is in
    // 1/512 em, textSize the em size in output units.
    Result Shape(std::string_view text, float xOffset, float yOffset, float letterSpacing, float textSize) const;
    Result Shape(std::string_view text, float textSize) const { return Shape(text, 0, 0, 0, textSize); }
    // A buffer already filled and given its segment properties; throws
    // std::invalid_argument naming "buffer" for null.
    Result Shape(hb_buffer_t* buffer, float xOffset, float yOffset, float letterSpacing, float textSize) const;

private:
    gfx::TypefacePtr m_typeface;
    hb_font_t* m_font = nullptr;
};

} // namespace document
