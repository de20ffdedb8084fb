#pragma once
// The fonts of the lettering tests: an installed family of two Poppins styles
// and DejaVu Sans and Serif as the system's fonts, in a fontconfig
// configuration of their own whose "sans-serif" is DejaVu Serif, so the
// default font is told apart from the first of the list.
#include "FontTestSupport.h"
#include "editor/lettering/CraftingFontProvider.h"

#include <string>

namespace {

struct LetteringFonts {
    enum class SansSerif { DejaVuSerif, Nothing };
    enum class Content { All, InstalledOnly, None };

    explicit LetteringFonts(SansSerif sansSerif = SansSerif::DejaVuSerif, Content content = Content::All) {
        if (content == Content::All) {
            for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"})
                system.Copy(kDejaVuFolder + QString::fromLatin1(file));
        }
        if (content != Content::None) {
            installed.Copy(kVendoredFonts + QStringLiteral("PoppinsLatinRegular.ttf"), QStringLiteral("p-regular.ttf"));
            installed.Copy(kVendoredFonts + QStringLiteral("PoppinsLatinSemibold.ttf"), QStringLiteral("p-semibold.ttf"));
            installed.List(R"({"fonts": [
                {"family_key": "poppins", "family": "Poppins Crafted", "feature": "f", "filename": "p-regular.ttf",
                 "style": "Regular", "style_name_key": "regular"},
                {"family_key": "poppins", "filename": "p-semibold.ttf", "style": "Semi Bold", "style_name_key": "semibold"}
            ]})");
        }
        if (sansSerif == SansSerif::DejaVuSerif)
            system.extraConfig = QStringLiteral(
                "<alias binding=\"strong\"><family>sans-serif</family><prefer><family>DejaVu Serif</family></prefer></alias>");
        provider = std::make_shared<editor::CraftingFontProvider>(installed.downloader, system.Manager(),
                                                                  QLocale(QLocale::English, QLocale::UnitedStates));
    }

    editor::CraftingFontPtr Named(const QString& name) const {
        for (const editor::CraftingFontPtr& font : provider->GetFonts())
            if (font->Name == name)
                return font;
        return nullptr;
    }
    // The style key of the font's style with that name.
    std::string StyleKey(const QString& fontName, const std::string& styleName) const {
        const editor::CraftingFontPtr font = Named(fontName);
        if (!font)
            return {};
        for (const auto& style : font->FontStyles2)
            if (style->StyleName() == styleName)
                return style->ActiveFontStyle().value_or(std::string());
        return {};
    }

    SystemFontFolder system;
    InstalledFontFolder installed;
    std::shared_ptr<editor::CraftingFontProvider> provider;
};

} // namespace
