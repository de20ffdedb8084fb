#pragma once
#include <QString>

namespace editor::models {

// A film-strip item drawn with one glyph of the icon font.
class IFilmStripItemWithGlyph {
public:
    virtual ~IFilmStripItemWithGlyph() = default;
    virtual QString GlyphInFontIconsFF() const = 0;
};

} // namespace editor::models
