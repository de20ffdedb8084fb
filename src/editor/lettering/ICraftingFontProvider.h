#pragma once
// The fonts available for lettering: installed font packages and system fonts.
#include "editor/lettering/CraftingFont.h"

#include <vector>

namespace editor {

class ICraftingFontProvider {
public:
    virtual ~ICraftingFontProvider() = default;

    // The provider's current list, in its sorted order.
    virtual std::vector<CraftingFontPtr> GetFonts() = 0;
};

} // namespace editor
