#pragma once
// The document's road to typefaces: picks a crafting font and style for a
// lettering's keys from the provider's current list.
#include "document/ICraftingLetteringHelper.h"
#include "editor/lettering/ICraftingFontProvider.h"

#include <memory>

namespace editor {

class CraftingLetteringHelper final : public document::ICraftingLetteringHelper {
public:
    explicit CraftingLetteringHelper(std::shared_ptr<ICraftingFontProvider> fontProvider);

    // The last font with the family key (else the first font), its first style
    // whose active style is the style key (else its first style), that style's
    // typeface or else the font's default one. Null on any failure.
    gfx::TypefacePtr TypefaceFromFamilyName(std::string_view fontFamilyKey, std::string_view fontStyleKey) override;

private:
    std::shared_ptr<ICraftingFontProvider> m_fontProvider;
};

} // namespace editor
