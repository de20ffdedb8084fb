#include "document/CraftingDocument.h"
#include "document/lettering/LetteringElement.h"
#include "editor/lettering/CraftingLetteringHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using editor::CraftingFont;
using editor::CraftingFontPtr;
using editor::CraftingLetteringHelper;

const std::string kFonts = "/usr/share/fonts/truetype/dejavu/";

struct StyleInfo final : document::ICraftingFontStyleInfo {
    StyleInfo(std::optional<std::string> active, std::string file) : active(std::move(active)), file(std::move(file)) {}
    std::optional<std::string> StyleName() const override { return active; }
    std::optional<std::string> SystemSkiaFontStyleSet() const override { return std::nullopt; }
    std::optional<std::string> InstalledFontStyleNameKey() const override { return std::nullopt; }
    std::optional<std::string> ActiveFontStyle() const override { return active; }
    std::optional<std::string> active;
    std::string file;
};

// A font over real files: each style names its file, the default typeface is `defaultFile`.
CraftingFontPtr fileFont(std::string key, std::vector<std::shared_ptr<const document::ICraftingFontStyleInfo>> styles,
                         std::string defaultFile) {
    auto font = std::make_shared<CraftingFont>();
    font->font_family_key = std::move(key);
    font->FontStyles2 = std::move(styles);
    font->TypefaceForStyle = [](const document::ICraftingFontStyleInfo* style) -> gfx::TypefacePtr {
        if (!style) return nullptr;
        return gfx::Typeface::fromFile(kFonts + static_cast<const StyleInfo*>(style)->file);
    };
    font->TypefaceMaker = [defaultFile]() { return gfx::Typeface::fromFile(kFonts + defaultFile); };
    return font;
}

std::shared_ptr<const document::ICraftingFontStyleInfo> style(std::optional<std::string> active, std::string file) {
    return std::make_shared<StyleInfo>(std::move(active), std::move(file));
}

class ListProvider final : public editor::ICraftingFontProvider {
public:
    std::vector<CraftingFontPtr> fonts;
    std::vector<CraftingFontPtr> GetFonts() override { return fonts; }
    void ReenumerateFonts() override {}
};

std::string faceOf(const gfx::TypefacePtr& typeface) {
    return typeface ? typeface->familyName() + "/" + typeface->styleName() : "none";
}

TEST(CraftingLetteringHelper, ChoosesFontAndStyleByTheKeys) {
    auto provider = std::make_shared<ListProvider>();
    provider->fonts = {
        fileFont("Sans", {style("Book", "DejaVuSans.ttf"), style("Bold", "DejaVuSans-Bold.ttf")}, "DejaVuSans.ttf"),
        fileFont("Twice", {style("Book", "DejaVuSans.ttf")}, "DejaVuSans.ttf"),
        fileFont("Twice", {style("Book", "DejaVuSerif.ttf")}, "DejaVuSerif.ttf"),
        fileFont("Unnamed", {style(std::nullopt, "DejaVuSans-Oblique.ttf"), style("", "DejaVuSans-Bold.ttf")},
                 "DejaVuSans.ttf"),
        fileFont("NoStyles", {}, "DejaVuSansMono.ttf"),
    };
    CraftingLetteringHelper helper(provider);

    struct Case {
        const char* family;
        const char* style;
        const char* expected;
    } cases[] = {
        {"Sans", "Bold", "DejaVu Sans/Bold"},
        {"Sans", "Book", "DejaVu Sans/Book"},
        {"Sans", "Heavy", "DejaVu Sans/Book"},        // unknown style: the first one
        {"Twice", "Book", "DejaVu Serif/Book"},       // two fonts with the key: the later one
        {"Nowhere", "Bold", "DejaVu Sans/Bold"},      // unknown family: the first font
        {"sans", "Bold", "DejaVu Sans/Bold"},         // keys compare exactly: falls to the first font
        {"Unnamed", "", "DejaVu Sans/Bold"},          // a style without active name never matches
        {"Unnamed", "Bold", "DejaVu Sans/Oblique"},
        {"NoStyles", "Book", "DejaVu Sans Mono/Book"}, // no styles: the default typeface
    };
    for (const Case& c : cases)
        EXPECT_EQ(faceOf(helper.TypefaceFromFamilyName(c.family, c.style)), c.expected) << c.family << " " << c.style;
}

TEST(CraftingLetteringHelper, FontsThatDoNotLoadGiveTheDefaultOrNothing) {
    auto provider = std::make_shared<ListProvider>();
    CraftingLetteringHelper helper(provider);
    EXPECT_EQ(helper.TypefaceFromFamilyName("Any", "Book"), nullptr) << "no fonts at all";

    auto throwing = std::make_shared<CraftingFont>(*fileFont("Throws", {style("Book", "x")}, "DejaVuSans.ttf"));
    throwing->TypefaceForStyle = [](const document::ICraftingFontStyleInfo*) -> gfx::TypefacePtr {
        throw std::runtime_error("font package is damaged");
    };
    provider->fonts = {
        fileFont("Gone", {style("Book", "missing.ttf")}, "DejaVuSerif.ttf"),
        fileFont("AllGone", {style("Book", "missing.ttf")}, "missing-too.ttf"),
        throwing,
    };
    EXPECT_EQ(faceOf(helper.TypefaceFromFamilyName("Gone", "Book")), "DejaVu Serif/Book");
    EXPECT_EQ(helper.TypefaceFromFamilyName("AllGone", "Book"), nullptr);
    EXPECT_EQ(helper.TypefaceFromFamilyName("Throws", "Book"), nullptr);
    EXPECT_EQ(CraftingLetteringHelper(nullptr).TypefaceFromFamilyName("Gone", "Book"), nullptr);
}

TEST(CraftingLetteringHelper, LetteringOfTheDocumentTakesItsOutlinesThroughTheHelper) {
    auto provider = std::make_shared<ListProvider>();
    document::CraftingDocument().SetCraftingLetteringHelper(std::make_shared<CraftingLetteringHelper>(provider));
    document::LetteringProperties properties;
    properties.FontFamilyKey = "Sans";
    properties.FontStyleKey = "Book";
    properties.SizeInMm = *core::Decimal::parse("10");
    document::LetteringElement lettering;
    lettering.SetLetteringProperties("Hi", properties);

    EXPECT_FALSE(lettering.GetLetteringPaths()) << "no font is installed";
    provider->fonts = {fileFont("Sans", {style("Book", "DejaVuSans.ttf")}, "DejaVuSans.ttf")};
    const auto paths = lettering.GetLetteringPaths();
    ASSERT_TRUE(paths);
    EXPECT_FALSE(paths->empty());
    document::CraftingDocument().SetCraftingLetteringHelper(nullptr);
}

} // namespace
