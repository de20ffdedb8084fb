#pragma once
// A font offered for lettering: its family key (as stored in lettering
// elements), its styles and how to load its typefaces. Loading is lazy: the
// functions may fail (a font file that is gone) by giving null or throwing.
#include "document/ICraftingFontStyleInfo.h"
#include "gfx/Typeface.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editor {

struct CraftingFont {
    std::string font_family_key;
    std::vector<std::shared_ptr<const document::ICraftingFontStyleInfo>> FontStyles2;
    // Called with null when the font has no styles.
    std::function<gfx::TypefacePtr(const document::ICraftingFontStyleInfo* style)> TypefaceForStyle;
    std::function<gfx::TypefacePtr()> TypefaceMaker;
};

using CraftingFontPtr = std::shared_ptr<const CraftingFont>;

} // namespace editor
