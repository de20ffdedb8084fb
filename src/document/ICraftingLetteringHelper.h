#pragma once
// Implemented by the application: finds the typeface of an installed crafting font.
#include "gfx/Typeface.h"

#include <string_view>

namespace document {

class ICraftingLetteringHelper {
public:
    virtual ~ICraftingLetteringHelper() = default;

    // Empty keys stand for absent ones; null when no typeface is found.
    virtual gfx::TypefacePtr TypefaceFromFamilyName(std::string_view fontFamilyKey, std::string_view fontStyleKey) = 0;
};

} // namespace document
