#pragma once
// A typeface at a text size: what text is measured and drawn with.
#include "gfx/Typeface.h"

namespace gfx {

struct Font {
    static constexpr float kDefaultSize = 12;
    TypefacePtr typeface;
    float size = kDefaultSize;
};

} // namespace gfx
