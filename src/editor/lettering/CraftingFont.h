#pragma once
// A font offered for lettering: its family key (as stored in lettering
// elements), its styles and how to load its typefaces, font object and sample
// picture. Fields are set once at enumeration; every maker call makes new
// objects (for an installed font it reads the file again). The makers may
// fail (a font file that is gone) by giving null or throwing.
#include "document/ICraftingFontStyleInfo.h"
#include "gfx/Font.h"
#include "gfx/Typeface.h"
#include "shell/images/ImageSource.h"

#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editor {

struct CraftingFont {
    // Installed fonts: the list's "feature" of the family; system fonts: none.
    std::optional<QString> Feature;
    // Display name: the list's "family", or a system face's full name.
    QString Name;
    // "installed-" + the list's family key, or "system-" + Base64 of the face's unique identifier.
    std::string font_family_key;
    // The font's own sample text (name ID 19), when it has one.
    std::optional<QString> FontSample;
    // The first style is the one chosen when the font is picked.
    std::vector<std::shared_ptr<const document::ICraftingFontStyleInfo>> FontStyles2;

    std::function<gfx::Font()> FontMaker;
    std::function<gfx::TypefacePtr()> TypefaceMaker;
    // Called with null when the font has no styles.
    std::function<gfx::TypefacePtr(const document::ICraftingFontStyleInfo* style)> TypefaceForStyle;
    std::function<shell::ImageSource()> ImageMaker;
};

using CraftingFontPtr = std::shared_ptr<const CraftingFont>;

} // namespace editor

// Fonts travel in dialog parameters ("FontItemKey") as the shared object itself.
Q_DECLARE_METATYPE(editor::CraftingFontPtr)
