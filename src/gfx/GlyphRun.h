#pragma once
// One line of text laid out glyph by glyph from the face's own advances (no
// shaping: labels, units, numbers). Its outlines are what a canvas draws.
#include "gfx/Font.h"
#include "gfx/Path.h"
#include "gfx/Point.h"

#include <cstdint>
#include <string>

namespace gfx {

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct GlyphRun {
    std::string text; // UTF-8
    Font font;        // no typeface: the system's default face
    Point origin;     // on the baseline; the aligned end of the text
    TextAlign align = TextAlign::Left;

    // The advance of the whole run at the font's size.
    float width() const;
    // Every glyph's outline placed on the baseline (y down), non-zero fill.
    Path path() const;
};

} // namespace gfx
