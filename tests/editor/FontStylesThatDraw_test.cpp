// The styles a system font offers for lettering, over a fontconfig
// configuration of the test's own that holds a family in three files per
// style (OpenType, binary and text Type 1, in the folders Debian keeps them
// in) and DejaVu Sans and Serif: each style once, the regular one first, a
// picked font starting in it, and the lettering drawing in every style.
#include "EditorTestSupport.h"
#include "FontTestSupport.h"

#include "document/PathProperties.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "editor/lettering/CraftingFontProvider.h"
#include "editor/lettering/CraftingLetteringHelper.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using document::ICraftingDocumentLetteringElement;

const QString kThreeFormats = testing_support::TestDataPath(QStringLiteral("/editor/threeformats/"));

struct DrawnStylesTest : ::testing::Test {
    SystemFontFolder system;
    QTemporaryDir dir;
    std::shared_ptr<editor::CraftingFontProvider> provider;
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;

    void SetUp() override {
        for (const char* file : {"opentype/QuireTest-Book.otf", "opentype/QuireTest-BookOblique.otf",
                                 "opentype/QuireTest-Demi.otf", "opentype/QuireTest-DemiOblique.otf",
                                 "type1/QuireTest-Book.t1", "type1/QuireTest-BookOblique.t1", "type1/QuireTest-Demi.t1",
                                 "type1/QuireTest-DemiOblique.t1", "X11/Type1/QuireTest-Book.pfb",
                                 "X11/Type1/QuireTest-BookOblique.pfb", "X11/Type1/QuireTest-Demi.pfb",
                                 "X11/Type1/QuireTest-DemiOblique.pfb"})
            system.Copy(kThreeFormats + QLatin1String(file), QString::fromLatin1(file));
        // Whichever DejaVu faces the machine has (fonts-dejavu-core has two of
        // each family; the extra package adds the condensed and light ones).
        for (const QString& file : QDir(kDejaVuFolder).entryList({QStringLiteral("DejaVuS*.ttf")}, QDir::Files))
            if (!file.contains(QLatin1String("Mono")))
                system.Copy(kDejaVuFolder + file);
        system.extraConfig = QStringLiteral(
            "<alias binding=\"strong\"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>");
        provider = std::make_shared<editor::CraftingFontProvider>(nullptr, system.Manager(),
                                                                  QLocale(QLocale::English, QLocale::UnitedStates));
        editor::EditorServices services;
        services.preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        services.fontProvider = provider;
        services.lettering = std::make_shared<editor::CraftingLetteringHelper>(provider);
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    }

    editor::CraftingFontPtr Named(const QString& name) const {
        for (const editor::CraftingFontPtr& font : provider->GetFonts())
            if (font->Name == name)
                return font;
        return nullptr;
    }
    static std::vector<std::string> StyleNames(const editor::CraftingFont& font) {
        std::vector<std::string> names;
        for (const auto& style : font.FontStyles2)
            names.push_back(style->StyleName().value_or("???"));
        return names;
    }
    ICraftingDocumentLetteringElement* OnlyLettering() {
        std::vector<ICraftingDocumentLetteringElement*> found;
        for (document::ICraftingDocumentElement* element : vm->CraftingDocument()->Elements())
            if (auto* lettering = dynamic_cast<ICraftingDocumentLetteringElement*>(element))
                found.push_back(lettering);
        return found.size() == 1 ? found.front() : nullptr;
    }
    std::optional<gfx::Rect> LetteringBounds() {
        return BoundsOf({dynamic_cast<document::ICraftingDocumentElement*>(OnlyLettering())});
    }
};

// The DejaVu faces by file: their family's font name and fontconfig's name of the style.
struct DrawnStylesDejaVu {
    const char* file;
    const char* font;
    const char* style;
} const kDrawnStylesDejaVu[] = {
    {"DejaVuSans.ttf", "DejaVu Sans", "Book"},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans", "Bold"},
    {"DejaVuSans-Oblique.ttf", "DejaVu Sans", "Oblique"},
    {"DejaVuSans-BoldOblique.ttf", "DejaVu Sans", "Bold Oblique"},
    {"DejaVuSans-ExtraLight.ttf", "DejaVu Sans", "ExtraLight"},
    {"DejaVuSansCondensed.ttf", "DejaVu Sans", "Condensed"},
    {"DejaVuSansCondensed-Bold.ttf", "DejaVu Sans", "Condensed Bold"},
    {"DejaVuSansCondensed-Oblique.ttf", "DejaVu Sans", "Condensed Oblique"},
    {"DejaVuSansCondensed-BoldOblique.ttf", "DejaVu Sans", "Condensed Bold Oblique"},
    {"DejaVuSerif.ttf", "DejaVu Serif", "Book"},
    {"DejaVuSerif-Bold.ttf", "DejaVu Serif", "Bold"},
    {"DejaVuSerif-Italic.ttf", "DejaVu Serif", "Italic"},
    {"DejaVuSerif-BoldItalic.ttf", "DejaVu Serif", "Bold Italic"},
    {"DejaVuSerifCondensed.ttf", "DejaVu Serif", "Condensed"},
    {"DejaVuSerifCondensed-Bold.ttf", "DejaVu Serif", "Condensed Bold"},
    {"DejaVuSerifCondensed-Italic.ttf", "DejaVu Serif", "Condensed Italic"},
    {"DejaVuSerifCondensed-BoldItalic.ttf", "DejaVu Serif", "Condensed Bold Italic"},
};

TEST_F(DrawnStylesTest, EachStyleOnceTheRegularFirst) {
    struct Case {
        const char* font;
        std::vector<std::string> styles; // sorted
    };
    std::vector<Case> cases{{"Quire Test", {"Book", "Book Oblique", "Demi", "Demi Oblique"}},
                            {"DejaVu Sans", {}},
                            {"DejaVu Serif", {}}};
    // Whichever of them the machine has.
    for (const DrawnStylesDejaVu& face : kDrawnStylesDejaVu)
        if (QFileInfo::exists(kDejaVuFolder + QLatin1String(face.file)))
            for (Case& c : cases)
                if (QLatin1String(c.font) == QLatin1String(face.font))
                    c.styles.push_back(face.style);
    for (const Case& c : cases) {
        const editor::CraftingFontPtr font = Named(QString::fromLatin1(c.font));
        ASSERT_TRUE(font) << c.font;
        std::vector<std::string> names = StyleNames(*font);
        ASSERT_FALSE(names.empty()) << c.font;
        EXPECT_EQ(names.front(), "Book") << c.font << ": the regular style first";
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.styles;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.font << ": each style once";
    }
    // The Type 1 copies make no family of their own, nor do the faces' other
    // family names ("DejaVu Sans Condensed"): a family is fontconfig's family.
    for (const editor::CraftingFontPtr& font : provider->GetFonts())
        EXPECT_TRUE(font->Name == QLatin1String("DejaVu Sans") || font->Name == QLatin1String("DejaVu Serif") ||
                    font->Name == QLatin1String("Quire Test"))
            << font->Name.toStdString();
}

TEST_F(DrawnStylesTest, ANewFontStartsInItsRegularStyleAndDrawsInEveryStyle) {
    // The default font: the sans-serif face, in its regular style.
    editor::CraftingLetteringPanel& panel = *vm->LetteringPanel();
    EXPECT_EQ(panel.LetteringFont().toStdString(), "DejaVu Sans");
    EXPECT_EQ(panel.SelectedFontStyle().value<editor::CraftingFontStyle>().Text().toStdString(), "Book");

    vm->OnAddLettering();
    ICraftingDocumentLetteringElement* lettering = OnlyLettering();
    ASSERT_TRUE(lettering);
    vm->CraftingDocument()->SetSelectedElement(dynamic_cast<document::ICraftingDocumentElement*>(lettering), false);
    panel.GetCraftingLetteringSettings();

    for (const char* name : {"Quire Test", "DejaVu Serif", "DejaVu Sans"}) {
        const editor::CraftingFontPtr font = Named(QString::fromLatin1(name));
        ASSERT_TRUE(font) << name;
        panel.UpdateLetteringFont(font);
        panel.GetCraftingLetteringSettings();
        EXPECT_EQ(panel.SelectedFontStyle().value<editor::CraftingFontStyle>().Text().toStdString(), "Book") << name;
        const QVariantList styles = panel.LetteringFontStyles();
        ASSERT_EQ(styles.size(), qsizetype(font->FontStyles2.size())) << name;
        for (const QVariant& style : styles) {
            const QString text = style.value<editor::CraftingFontStyle>().Text();
            panel.SetSelectedFontStyle(style);
            panel.MakeFontStyleChanged()->execute();
            lettering = OnlyLettering();
            ASSERT_TRUE(lettering) << name;
            EXPECT_EQ(lettering->LetterProperties().FontStyleKey,
                      *style.value<editor::CraftingFontStyle>().StyleInfo->ActiveFontStyle());
            const std::optional<gfx::Rect> bounds = LetteringBounds();
            ASSERT_TRUE(bounds) << name << " " << text.toStdString();
            EXPECT_GT(bounds->width(), 10) << name << " " << text.toStdString() << ": the lettering draws";
            EXPECT_GT(bounds->height(), 5) << name << " " << text.toStdString();
        }
    }
}

TEST_F(DrawnStylesTest, EveryMatchedStyleIsAFaceTheLetteringShapes) {
    const std::shared_ptr<gfx::FontManager> manager = system.Manager();
    ASSERT_TRUE(manager);
    const std::vector<gfx::FontStyleEntry> styles = manager->styleSet("Quire Test");
    ASSERT_EQ(styles.size(), 4u);
    for (const gfx::FontStyleEntry& entry : styles) {
        const gfx::TypefacePtr face = manager->matchFamilyStyle("Quire Test", entry.style);
        ASSERT_TRUE(face) << entry.name;
        EXPECT_TRUE(face->hasShapableOutlines()) << entry.name;
        EXPECT_EQ(face->styleName(), entry.name);
    }
    // Weight 350 is where the Type 1 files put "Book": the OpenType Book still answers.
    const gfx::TypefacePtr book = manager->matchFamilyStyle("Quire Test", {350, 5, gfx::FontSlant::Upright});
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->hasShapableOutlines());
    EXPECT_EQ(book->styleName(), "Book");

    // The faces themselves, as FreeType opens them.
    struct Case {
        const char* file;
        bool shapes;
    } cases[] = {
        {"opentype/QuireTest-Demi.otf", true},
        {"type1/QuireTest-Demi.t1", false},
        {"X11/Type1/QuireTest-Demi.pfb", false},
    };
    for (const Case& c : cases) {
        const gfx::TypefacePtr face = gfx::Typeface::fromFile((kThreeFormats + QLatin1String(c.file)).toStdString());
        ASSERT_TRUE(face) << c.file;
        EXPECT_EQ(face->hasShapableOutlines(), c.shapes) << c.file;
        EXPECT_TRUE(face->glyphPath(face->glyphForChar(U'B'), 20)) << c.file << ": FreeType itself has the outline";
    }
}

} // namespace
