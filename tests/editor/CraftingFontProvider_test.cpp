#include "FontTestSupport.h"
#include "document/CraftingDocument.h"
#include "document/lettering/LetteringElement.h"
#include "editor/lettering/CraftingFontEnumeration.h"
#include "editor/lettering/CraftingFontProvider.h"
#include "editor/lettering/FontTableTools.h"
#include "editor/lettering/CraftingLetteringHelper.h"
#include "editor/lettering/InstalledStyleItem.h"
#include "editor/lettering/SystemFontStyleInfo.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using editor::CraftingFontPtr;
using editor::CraftingFontProvider;
using editor::SystemFontStyleInfo;

std::vector<std::string> Names(const std::vector<CraftingFontPtr>& fonts) {
    std::vector<std::string> names;
    for (const CraftingFontPtr& font : fonts) names.push_back(font->Name.toStdString());
    return names;
}

std::vector<std::string> Keys(const std::vector<CraftingFontPtr>& fonts) {
    std::vector<std::string> keys;
    for (const CraftingFontPtr& font : fonts) keys.push_back(font->font_family_key);
    return keys;
}

// "name | key" of each style, in the font's order.
std::vector<std::string> Styles(const editor::CraftingFont& font) {
    std::vector<std::string> styles;
    for (const auto& style : font.FontStyles2)
        styles.push_back(style->StyleName().value_or("none") + " | " + style->ActiveFontStyle().value_or("none"));
    return styles;
}

std::string FaceOf(const gfx::TypefacePtr& typeface) {
    return typeface ? typeface->familyName() + "/" + typeface->styleName() : "none";
}

CraftingFontPtr Find(const std::vector<CraftingFontPtr>& fonts, const std::string& name) {
    for (const CraftingFontPtr& font : fonts)
        if (font->Name.toStdString() == name) return font;
    return nullptr;
}

const document::ICraftingFontStyleInfo* StyleWithKey(const editor::CraftingFont& font, const std::string& key) {
    for (const auto& style : font.FontStyles2)
        if (style->ActiveFontStyle() == key) return style.get();
    return nullptr;
}

QString Base64Key(const QString& id) { return QStringLiteral("system-") + QString::fromLatin1(Utf16Be(id).toBase64()); }

// DejaVu Sans (Book and Bold) and Serif, and DejaVu Sans copies with names of our own.
struct SystemFonts : SystemFontFolder {
    SystemFonts() {
        Copy(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf"));
        Copy(kDejaVuFolder + QStringLiteral("DejaVuSans-Bold.ttf"));
        Copy(kDejaVuFolder + QStringLiteral("DejaVuSerif.ttf"));
        Crafted(QStringLiteral("format1.ttf"),
                NameTable(FaceNames(QStringLiteral("Crafted Format"), QStringLiteral("cf-1"), QStringLiteral("Crafted Format")), 1));
        Crafted(QStringLiteral("count0.ttf"), NameTable(FaceNames(QStringLiteral("Crafted Count"), QStringLiteral("cc-1"),
                                                                  QStringLiteral("Crafted Count")),
                                                        0, 0));
        Crafted(QStringLiteral("mac.ttf"), NameTable({WindowsName(1, QStringLiteral("Crafted Mac")), WindowsName(2, QStringLiteral("Regular")),
                                                      WindowsName(3, QStringLiteral("cm-1")), MacName(4, "Caf\x8E Mac")}));
        // The same identifier under another family name.
        Crafted(QStringLiteral("twin.ttf"), NameTable(FaceNames(QStringLiteral("Crafted Twin"), QStringLiteral("cm-1"),
                                                                QStringLiteral("Crafted Twin"))));
        auto longName = FaceNames(QStringLiteral("Crafted Long"), QStringLiteral("cl-1"), QStringLiteral("Crafted Long Full"));
        longName.back().length = 200; // runs past the table's end
        Crafted(QStringLiteral("long.ttf"), NameTable(longName));
        auto sample = FaceNames(QStringLiteral("Crafted Sample"), QStringLiteral("cs-1"), QStringLiteral("Crafted Sample"));
        sample.push_back(WindowsName(19, QStringLiteral("Abc")));
        Crafted(QStringLiteral("sample.ttf"), NameTable(sample));
    }
};

TEST(CraftingFontProvider, SystemFontsComeFromTheFontManager) {
    SystemFonts system;
    const auto manager = system.Manager();
    ASSERT_TRUE(manager);
    InstalledFontFolder installed; // no list file: system fonts alone
    CraftingFontProvider provider(installed.downloader, manager, QLocale(QStringLiteral("en_US")));
    const std::vector<CraftingFontPtr> fonts = provider.GetFonts();

    // The twins share one face: the family fontconfig lists first keeps it.
    const std::vector<std::string> families = manager->familyNames();
    const bool macFirst = std::find(families.begin(), families.end(), "Crafted Mac") <
                          std::find(families.begin(), families.end(), "Crafted Twin");
    // Each is shown by fontconfig's family, not by its face's full name.
    const std::string twin = macFirst ? "Crafted Mac" : "Crafted Twin";
    std::vector<std::string> expected{twin, "Crafted Long", "Crafted Sample", "DejaVu Sans", "DejaVu Serif"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(fonts), expected) << "format 1 and count 0 tables are left out";
    EXPECT_TRUE(provider.InstalledFontErrors().empty());

    const CraftingFontPtr kept = Find(fonts, twin);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->font_family_key, Base64Key(QStringLiteral("cm-1")).toStdString());
    EXPECT_EQ(kept->font_family_key, "system-AGMAbQAtADE=");
    EXPECT_EQ(FaceOf(kept->TypefaceMaker()), macFirst ? "Crafted Mac/Regular" : "Crafted Twin/Regular");
    EXPECT_FALSE(kept->Feature);

    const CraftingFontPtr sans = Find(fonts, "DejaVu Sans");
    ASSERT_TRUE(sans);
    std::vector<std::string> sansStyles = Styles(*sans);
    std::sort(sansStyles.begin(), sansStyles.end());
    EXPECT_EQ(sansStyles, (std::vector<std::string>{"Bold | width=5, weight=700, slant=Upright",
                                                    "Book | width=5, weight=400, slant=Upright"}));
    EXPECT_FALSE(sans->FontSample);
    EXPECT_EQ(Find(fonts, "Crafted Sample")->FontSample, QStringLiteral("Abc"));
    EXPECT_TRUE(sans->font_family_key.starts_with("system-"));
    EXPECT_EQ(FaceOf(sans->FontMaker().typeface), "DejaVu Sans/Book");
    EXPECT_EQ(sans->FontMaker().size, gfx::Font::kDefaultSize);
}

// A family is fontconfig's family of its faces: DejaVu Sans with its condensed
// and extra-light faces as styles, a family by its name where its face's full
// name differs. A lettering saved while the condensed faces were a family of
// their own still draws with them.
TEST(CraftingFontProvider, FamiliesAreFontconfigsFamilyOfEveryFace) {
    SystemFontFolder system;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed.ttf",
                             "DejaVuSansCondensed-Bold.ttf", "DejaVuSans-ExtraLight.ttf"})
        system.Copy(kDejaVuFolder + QString::fromLatin1(file));
    system.Crafted(QStringLiteral("gothic.ttf"), NameTable(FaceNames(QStringLiteral("Crafted Gothic"), QStringLiteral("cg-1"),
                                                                     QStringLiteral("CraftedGothic-Book"))));
    const auto manager = system.Manager();
    ASSERT_TRUE(manager);
    InstalledFontFolder installed;
    auto provider = std::make_shared<CraftingFontProvider>(installed.downloader, manager, QLocale(QStringLiteral("en_US")));
    const std::vector<CraftingFontPtr> fonts = provider->GetFonts();
    EXPECT_EQ(Names(fonts), (std::vector<std::string>{"Crafted Gothic", "DejaVu Sans"}));
    const CraftingFontPtr sans = Find(fonts, "DejaVu Sans");
    ASSERT_TRUE(sans);
    EXPECT_EQ(sans->FontStyles2.size(), 5u) << "every face a style";
    EXPECT_EQ(FaceOf(sans->FontMaker().typeface), "DejaVu Sans/Book");

    // The keys the condensed and the light families had: their regular faces'.
    auto earlier = [&manager](const char* family) {
        const gfx::TypefacePtr regular = manager->matchFamilyStyle(family, {});
        editor::FontNameInfo info;
        if (!regular || !editor::FontTableTools::ParseInfoInFontNameTable(*regular, info) || !info.UniqueId)
            return std::string();
        return editor::CraftingFontEnumeration::SystemFamilyKey(*info.UniqueId);
    };
    const std::string earlierKey = earlier("DejaVu Sans Condensed");
    ASSERT_FALSE(earlierKey.empty());
    std::vector<std::string> keys = sans->earlier_family_keys;
    std::vector<std::string> expectedKeys{earlierKey, earlier("DejaVu Sans Light")};
    std::sort(keys.begin(), keys.end());
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(keys, expectedKeys);
    editor::CraftingLetteringHelper helper(provider);
    const gfx::TypefacePtr drawn = helper.TypefaceFromFamilyName(earlierKey, "width=4, weight=400, slant=Upright");
    EXPECT_EQ(FaceOf(drawn), "DejaVu Sans/Condensed") << "the style of the saved lettering";
}

TEST(CraftingFontProvider, SystemTypefacesByStyleKey) {
    SystemFonts system;
    InstalledFontFolder installed;
    CraftingFontProvider provider(installed.downloader, system.Manager());
    const CraftingFontPtr sans = Find(provider.GetFonts(), "DejaVu Sans");
    ASSERT_TRUE(sans);
    const SystemFontStyleInfo heavyItalic({900, 5, gfx::FontSlant::Italic}, "");
    const editor::InstalledStyleItem foreign(nlohmann::json{{"style_name_key", "width=5, weight=700, slant=Upright"}});
    struct Case {
        const char* what;
        const document::ICraftingFontStyleInfo* style;
        const char* face;
    } cases[] = {
        {"bold", StyleWithKey(*sans, "width=5, weight=700, slant=Upright"), "DejaVu Sans/Bold"},
        {"book", StyleWithKey(*sans, "width=5, weight=400, slant=Upright"), "DejaVu Sans/Book"},
        {"a key no style has", &heavyItalic, "DejaVu Sans/Book"},
        {"an installed font's style", &foreign, "DejaVu Sans/Book"},
        {"no style", nullptr, "DejaVu Sans/Book"},
    };
    for (const Case& c : cases) EXPECT_EQ(FaceOf(sans->TypefaceForStyle(c.style)), c.face) << c.what;
}

TEST(CraftingFontProvider, SystemStyleKeysAndInterpolatedNames) {
    using gfx::FontSlant;
    struct Case {
        gfx::FontStyle style;
        const char* setName;
        const char* name;
        const char* key;
    } cases[] = {
        {{600, 5, FontSlant::Upright}, "", "Semi Bold", "width=5, weight=600, slant=Upright"},
        {{700, 5, FontSlant::Italic}, "", "Bold Italic", "width=5, weight=700, slant=Italic"},
        {{400, 5, FontSlant::Upright}, "", "Normal", "width=5, weight=400, slant=Upright"},
        {{350, 3, FontSlant::Oblique}, "", "Normal Oblique", "width=3, weight=350, slant=Oblique"},
        {{0, 9, FontSlant::Upright}, "", "Invisible", "width=9, weight=0, slant=Upright"},
        {{100, 1, FontSlant::Italic}, "", "Thin Italic", "width=1, weight=100, slant=Italic"},
        {{1000, 5, FontSlant::Upright}, "", "Extra Black", "width=5, weight=1000, slant=Upright"},
        {{1100, 5, FontSlant::Upright}, "", "Normal", "width=5, weight=1100, slant=Upright"},
        {{700, 7, FontSlant::Upright}, "Expanded Heavy", "Expanded Heavy", "width=7, weight=700, slant=Upright"},
    };
    for (const Case& c : cases) {
        const SystemFontStyleInfo style(c.style, c.setName);
        EXPECT_EQ(style.StyleName(), c.name) << c.key;
        EXPECT_EQ(style.ActiveFontStyle(), c.key);
        EXPECT_EQ(style.SystemSkiaFontStyleSet(), c.key);
        EXPECT_FALSE(style.InstalledFontStyleNameKey());
    }
}

// Poppins Latin (Regular, SemiBold) and DejaVu Serif as crafting fonts, with
// families spread through the list and every way a family can fail.
struct InstalledFonts : InstalledFontFolder {
    InstalledFonts() {
        Copy(kVendoredFonts + QStringLiteral("PoppinsLatinRegular.ttf"), QStringLiteral("poppins-regular.ttf"));
        Copy(kVendoredFonts + QStringLiteral("PoppinsLatinSemibold.ttf"), QStringLiteral("poppins-semibold.ttf"));
        Copy(kDejaVuFolder + QStringLiteral("DejaVuSerif.ttf"), QStringLiteral("serif.ttf"));
        WriteBytes(QDir(folder).filePath(QStringLiteral("notes.txt")), "not a font");
        // Readable, but outside the folder.
        WriteBytes(QDir(folder).filePath(QStringLiteral("../outside.ttf")), ReadBytes(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")));
        List(R"({"font_version": "3", "font_date": "2024-01-01", "fonts": [
            {"family_key": "poppins", "family": "Zeta Poppins", "feature": "f1", "filename": "poppins-regular.ttf",
             "style": "Regular", "style_name_key": "regular"},
            {"Family_Key": "serif", "FAMILY": "Serif Crafted", "Feature": "f2", "FileName": "serif.ttf",
             "Style": "Book", "Style_Name_Key": "book", "unknown": [1, 2]},
            {"family_key": "nofeature", "family": "No Feature", "filename": "poppins-regular.ttf"},
            {"family_key": "nofeature", "family": "No Feature", "feature": "f", "filename": "poppins-regular.ttf"},
            {"family_key": "poppins", "filename": "poppins-semibold.ttf", "style": "Semi Bold", "style_name_key": "semibold"},
            {"family": "No Key", "feature": "f", "filename": "serif.ttf"},
            {"family_key": "nofile", "family": "No File", "feature": "f"},
            {"family_key": "missing", "family": "Missing", "feature": "f", "filename": "gone.ttf"},
            {"family_key": "outside", "family": "Outside", "feature": "f", "filename": "../outside.ttf"},
            {"family_key": "notfont", "family": "Not A Font", "feature": "f", "filename": "notes.txt"},
            {"family_key": "unnamed", "feature": "f3", "filename": "serif.ttf", "style": "Book", "style_name_key": "book"},
            {"family_key": "poppins", "style": "Ghost", "style_name_key": "ghost"},
            {"family_key": "poppins", "style": "Astray", "style_name_key": "astray", "filename": "../outside.ttf"},
            "not a record"
        ]})");
    }
};

TEST(CraftingFontProvider, InstalledFamiliesFromTheListFile) {
    InstalledFonts installed;
    SystemFontFolder system;
    system.Copy(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf"));
    CraftingFontProvider provider(installed.downloader, system.Manager(), QLocale(QStringLiteral("en_US")));
    const std::vector<CraftingFontPtr> fonts = provider.GetFonts();

    // Installed fonts come first, whatever their names.
    EXPECT_EQ(Names(fonts), (std::vector<std::string>{"Serif Crafted", "unnamed", "Zeta Poppins", "DejaVu Sans"}));
    EXPECT_EQ(Keys(fonts)[0], "installed-serif");
    EXPECT_EQ(Keys(fonts)[1], "installed-unnamed");
    EXPECT_EQ(Keys(fonts)[2], "installed-poppins");
    EXPECT_EQ(provider.InstalledFontErrors(),
              (std::vector<QString>{QStringLiteral("Error getting installed font gone.ttf, missing"),
                                    QStringLiteral("Error getting installed font ../outside.ttf, outside"),
                                    QStringLiteral("Error getting installed font notes.txt, notfont")}));

    const editor::CraftingFont& poppins = *fonts[2];
    EXPECT_EQ(poppins.Feature, QStringLiteral("f1"));
    EXPECT_FALSE(poppins.FontSample);
    EXPECT_EQ(Styles(poppins), (std::vector<std::string>{"Regular | regular", "Semi Bold | semibold", "Ghost | ghost",
                                                         "Astray | astray"}))
        << "the family's records in file order, wherever they stand";
    const auto* semibold = dynamic_cast<const editor::InstalledStyleItem*>(poppins.FontStyles2[1].get());
    ASSERT_TRUE(semibold);
    EXPECT_EQ(semibold->filename(), "poppins-semibold.ttf");
    EXPECT_EQ(semibold->InstalledFontStyleNameKey(), "semibold");
    EXPECT_FALSE(semibold->SystemSkiaFontStyleSet());

    const SystemFontStyleInfo systemStyle({700, 5, gfx::FontSlant::Upright}, "Bold");
    struct Case {
        const char* what;
        const document::ICraftingFontStyleInfo* style;
        const char* face;
    } cases[] = {
        {"regular", poppins.FontStyles2[0].get(), "Poppins Latin/Regular"},
        {"semibold", poppins.FontStyles2[1].get(), "Poppins Latin/SemiBold"},
        {"a style without file", poppins.FontStyles2[2].get(), "none"},
        {"a style whose file lies outside the folder", poppins.FontStyles2[3].get(), "none"},
        {"a system font's style", &systemStyle, "none"},
        {"no style", nullptr, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(FaceOf(poppins.TypefaceForStyle(c.style)), c.face) << c.what;
    EXPECT_EQ(FaceOf(poppins.TypefaceMaker()), "Poppins Latin/Regular");
    EXPECT_EQ(FaceOf(poppins.FontMaker().typeface), "Poppins Latin/Regular");
    EXPECT_EQ(fonts[1]->Feature, QStringLiteral("f3"));
}

TEST(CraftingFontProvider, ListsThatGiveNoInstalledFonts) {
    SystemFontFolder system;
    system.Copy(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf"));
    const auto manager = system.Manager();
    struct Case {
        const char* what;
        std::optional<QByteArray> list; // none: no list file
        bool listIsFolder = false;
    } cases[] = {
        {"no list file", std::nullopt},
        {"a list that cannot be read", std::nullopt, true},
        {"not JSON", QByteArray(R"({"fonts": [ {"family_key": )")},
        {"no fonts member", QByteArray(R"({"font_version": "1"})")},
        {"fonts is not an array", QByteArray(R"({"fonts": {"family_key": "a"}})")},
        {"a list that is an array", QByteArray(R"([{"family_key": "a", "feature": "f", "filename": "a.ttf"}])")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        InstalledFontFolder installed;
        installed.Copy(kVendoredFonts + QStringLiteral("PoppinsLatinRegular.ttf"), QStringLiteral("a.ttf"));
        if (c.list) installed.List(*c.list);
        if (c.listIsFolder) QDir(installed.folder).mkpath(QStringLiteral("font-style-list.json"));
        CraftingFontProvider provider(installed.downloader, manager);
        EXPECT_EQ(Names(provider.GetFonts()), std::vector<std::string>{"DejaVu Sans"}) << c.what;
        EXPECT_TRUE(provider.InstalledFontErrors().empty()) << c.what;
    }
}

TEST(CraftingFontProvider, NamesSortByTheLocaleAndEqualNamesByKey) {
    InstalledFontFolder installed;
    installed.Copy(kVendoredFonts + QStringLiteral("PoppinsLatinRegular.ttf"), QStringLiteral("p.ttf"));
    installed.List(R"({"fonts": [
        {"family_key": "zebra", "family": "Zebra", "feature": "f", "filename": "p.ttf"},
        {"family_key": "b-twin", "family": "Twin", "feature": "f", "filename": "p.ttf"},
        {"family_key": "apfel", "family": "Äpfel", "feature": "f", "filename": "p.ttf"},
        {"family_key": "a-twin", "family": "Twin", "feature": "f", "filename": "p.ttf"},
        {"family_key": "apple", "family": "apple", "feature": "f", "filename": "p.ttf"}
    ]})");
    SystemFontFolder noSystemFonts;
    struct Case {
        const char* locale;
        std::vector<std::string> names;
    } cases[] = {
        {"en_US", {"Äpfel", "apple", "Twin", "Twin", "Zebra"}},
        {"sv_SE", {"apple", "Twin", "Twin", "Zebra", "Äpfel"}},
    };
    for (const Case& c : cases) {
        CraftingFontProvider provider(installed.downloader, noSystemFonts.Manager(), QLocale(QString::fromLatin1(c.locale)));
        const auto fonts = provider.GetFonts();
        EXPECT_EQ(Names(fonts), c.names) << c.locale;
        const auto keys = Keys(fonts);
        EXPECT_LT(std::find(keys.begin(), keys.end(), "installed-a-twin"), std::find(keys.begin(), keys.end(), "installed-b-twin"))
            << c.locale;
    }
}

TEST(CraftingFontProvider, ReenumeratingAddsANewPackagesFontsAndKeepsTheKeys) {
    InstalledFontFolder installed;
    installed.Copy(kVendoredFonts + QStringLiteral("PoppinsLatinRegular.ttf"), QStringLiteral("p.ttf"));
    installed.List(R"({"fonts": [{"family_key": "poppins", "family": "Poppins", "feature": "f", "filename": "p.ttf"}]})");
    SystemFonts system;
    CraftingFontProvider provider(installed.downloader, system.Manager());
    const std::vector<std::string> before = Keys(provider.GetFonts());

    installed.Copy(kDejaVuFolder + QStringLiteral("DejaVuSerif.ttf"), QStringLiteral("s.ttf"));
    installed.List(R"({"fonts": [{"family_key": "poppins", "family": "Poppins", "feature": "f", "filename": "p.ttf"},
                                 {"family_key": "serif", "family": "A Serif", "feature": "f", "filename": "s.ttf"}]})");
    EXPECT_EQ(Keys(provider.GetFonts()), before) << "nothing changes until asked";
    provider.ReenumerateFonts();
    std::vector<std::string> after = Keys(provider.GetFonts());
    EXPECT_EQ(after.front(), "installed-serif");
    after.erase(after.begin());
    EXPECT_EQ(after, before);
}

TEST(CraftingFontProvider, EveryOfferedFontHasASamplePicture) {
    InstalledFonts installed;
    SystemFonts system;
    CraftingFontProvider provider(installed.downloader, system.Manager());
    const auto fonts = provider.GetFonts();
    ASSERT_EQ(fonts.size(), 8u);
    for (const CraftingFontPtr& font : fonts) {
        const shell::ImageSource image = font->ImageMaker();
        ASSERT_FALSE(image.isNull()) << font->Name.toStdString();
        const QImage decoded = QImage::fromData(image.Bytes(), "PNG");
        EXPECT_NEAR(decoded.height() - 2, 32, 2) << font->Name.toStdString();
        EXPECT_GT(decoded.width(), decoded.height()) << font->Name.toStdString();
    }
    // Its own sample text draws, or "Font Sample" when it has none.
    const auto width = [&](const char* name) { return QImage::fromData(Find(fonts, name)->ImageMaker().Bytes()).width(); };
    EXPECT_LT(width("Crafted Sample"), width("DejaVu Sans") / 2) << "\"Abc\" is much shorter than \"Font Sample\"";
}

TEST(CraftingFontProvider, GetFontsWhileAnotherThreadReenumerates) {
    InstalledFonts installed;
    SystemFonts system;
    CraftingFontProvider provider(installed.downloader, system.Manager());
    const std::vector<std::string> expected = Keys(provider.GetFonts());
    std::atomic<bool> done{false};
    std::thread enumerating([&] {
        for (int i = 0; i < 10; ++i) provider.ReenumerateFonts();
        done = true;
    });
    int calls = 0, wrong = 0;
    while (!done || calls == 0) {
        ++calls;
        if (Keys(provider.GetFonts()) != expected) ++wrong;
    }
    enumerating.join();
    EXPECT_EQ(wrong, 0) << "of " << calls << " lists";
}

TEST(CraftingFontProvider, TheLetteringHelperFindsInstalledAndSystemFonts) {
    InstalledFonts installed;
    SystemFonts system;
    auto provider = std::make_shared<CraftingFontProvider>(installed.downloader, system.Manager());
    editor::CraftingLetteringHelper helper(provider);
    const std::string sans = Find(provider->GetFonts(), "DejaVu Sans")->font_family_key;
    struct Case {
        std::string family, style;
        const char* face;
    } cases[] = {
        {"installed-poppins", "semibold", "Poppins Latin/SemiBold"},
        {"installed-poppins", "ghost", "Poppins Latin/Regular"}, // a style without typeface: the font's default
        {"installed-poppins", "unknown", "Poppins Latin/Regular"},
        {"installed-serif", "book", "DejaVu Serif/Book"},
        {sans, "width=5, weight=700, slant=Upright", "DejaVu Sans/Bold"},
        {"system-bm93aGVyZQ==", "", "DejaVu Serif/Book"}, // unknown family: the first font of the list
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaceOf(helper.TypefaceFromFamilyName(c.family, c.style)), c.face) << c.family << " " << c.style;
    // A key no style has: the font's first style, in fontconfig's order.
    const auto first = Find(provider->GetFonts(), "DejaVu Sans")->FontStyles2.front()->StyleName();
    EXPECT_EQ(FaceOf(helper.TypefaceFromFamilyName(sans, "width=5, weight=900, slant=Italic")), "DejaVu Sans/" + *first);

    document::CraftingDocument().SetCraftingLetteringHelper(std::make_shared<editor::CraftingLetteringHelper>(provider));
    for (const Case& c : {cases[0], cases[4]}) {
        document::LetteringProperties properties;
        properties.FontFamilyKey = c.family;
        properties.FontStyleKey = c.style;
        properties.SizeInMm = *core::Decimal::parse("10");
        document::LetteringElement lettering;
        lettering.SetLetteringProperties("Hi", properties);
        const auto paths = lettering.GetLetteringPaths();
        ASSERT_TRUE(paths) << c.family;
        EXPECT_FALSE(paths->empty()) << c.family;
    }
    document::CraftingDocument().SetCraftingLetteringHelper(nullptr);

    InstalledFontFolder none;
    SystemFontFolder noSystemFonts;
    editor::CraftingLetteringHelper empty(std::make_shared<CraftingFontProvider>(none.downloader, noSystemFonts.Manager()));
    EXPECT_EQ(empty.TypefaceFromFamilyName("installed-poppins", "regular"), nullptr) << "no fonts at all";
}

} // namespace
