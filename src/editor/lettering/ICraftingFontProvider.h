#pragma once
// The fonts available for lettering: installed font packages and system fonts.
#include "editor/lettering/CraftingFont.h"

#include <string>
#include <vector>

namespace editor {

class ICraftingFontProvider {
public:
    virtual ~ICraftingFontProvider() = default;

    // A new list: the installed fonts by name, then the system fonts by name.
    // The font objects are shared until the next enumeration.
    virtual std::vector<CraftingFontPtr> GetFonts() = 0;
    // Enumerates again now; returns when the new list is in place.
    virtual void ReenumerateFonts() = 0;
    // The family key of the system face chosen for "sans-serif" at the last
    // enumeration; empty when there is none.
    virtual std::string SansSerifFamilyKey() { return {}; }
};

} // namespace editor
