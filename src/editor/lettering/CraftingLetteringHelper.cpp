#include "editor/lettering/CraftingLetteringHelper.h"

#include <QDebug>

#include <exception>

namespace editor {

namespace {

const CraftingFont* chooseFont(const std::vector<CraftingFontPtr>& fonts, std::string_view familyKey) {
    const CraftingFont* chosen = nullptr;
    for (const CraftingFontPtr& font : fonts)
        if (font && font->font_family_key == familyKey) chosen = font.get();
    for (const CraftingFontPtr& font : fonts)
        if (!chosen && font && HasEarlierFamilyKey(*font, familyKey)) chosen = font.get();
    return chosen ? chosen : fonts.front().get();
}

const document::ICraftingFontStyleInfo* chooseStyle(const CraftingFont& font, std::string_view styleKey) {
    if (font.FontStyles2.empty()) return nullptr;
    for (const auto& style : font.FontStyles2) {
        if (!style) continue;
        const std::optional<std::string> active = style->ActiveFontStyle();
        if (active && *active == styleKey) return style.get();
    }
    return font.FontStyles2.front().get();
}

} // namespace

CraftingLetteringHelper::CraftingLetteringHelper(std::shared_ptr<ICraftingFontProvider> fontProvider)
    : m_fontProvider(std::move(fontProvider)) {}

gfx::TypefacePtr CraftingLetteringHelper::TypefaceFromFamilyName(std::string_view fontFamilyKey, std::string_view fontStyleKey) {
    try {
        if (!m_fontProvider) return nullptr;
        const std::vector<CraftingFontPtr> fonts = m_fontProvider->GetFonts();
        if (fonts.empty()) return nullptr;
        const CraftingFont* font = chooseFont(fonts, fontFamilyKey);
        if (!font) return nullptr;
        const document::ICraftingFontStyleInfo* style = chooseStyle(*font, fontStyleKey);
        gfx::TypefacePtr typeface = font->TypefaceForStyle ? font->TypefaceForStyle(style) : nullptr;
        if (!typeface && font->TypefaceMaker) typeface = font->TypefaceMaker();
        return typeface;
    } catch (const std::exception& e) {
        // The lettering falls back to the default typeface; the cause is worth a line.
        qWarning() << "Lettering typeface lookup failed:" << e.what();
        return nullptr;
    }
}

} // namespace editor
