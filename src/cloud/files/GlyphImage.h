#pragma once
// A picture of one glyph of the application's icon font ("FontIcons"), for
// cards that show a symbol instead of a thumbnail.
#include "shell/images/ImageSource.h"

#include <QChar>
#include <QColor>

namespace cloud::GlyphImage {

// A size x size PNG with the glyph drawn at font size `size`, centred, in
// colour on a transparent ground. Null when the font or the glyph is missing.
// Made once per glyph, colour and size.
shell::ImageSource Make(QChar glyph, const QColor& colour, int size);

} // namespace cloud::GlyphImage
