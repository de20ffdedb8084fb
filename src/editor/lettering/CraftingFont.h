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

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct CraftingFont {
    // Installed fonts: the list's "feature" of the family; system fonts: none.
    std::optional<QString> Feature;
    // Display name: the list's "family", or a system face's full name.
    QString Name;
    // "installed-" + the list's family key, or "system-" + Base64 of the face's unique identifier.
    std::string font_family_key;
    // Keys that letterings saved by earlier versions hold for this family: one
    // of its faces' other family names (a system family's "DejaVu Sans
    // Condensed") was a family of its own then. The style keys are the same.
    std::vector<std::string> earlier_family_keys;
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

// Whether the key is one of the font's earlier keys: a lettering holding it
// takes the font where no font has it as its own key.
inline bool HasEarlierFamilyKey(const CraftingFont& font, std::string_view key) {
    return std::find(font.earlier_family_keys.begin(), font.earlier_family_keys.end(), key) !=
           font.earlier_family_keys.end();
}

} // namespace editor

// Fonts travel in dialog parameters ("FontItemKey") as the shared object itself.
Q_DECLARE_METATYPE(editor::CraftingFontPtr)
