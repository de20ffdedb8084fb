#include "../support/FontFixtures.h"
#include "gfx/FontManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gfx::FontSlant;
using gfx::FontStyle;

// DejaVu Sans's OS/2 table with another weight class, width class and selection flags.
QByteArray Os2(int weight, int width, std::uint16_t selection) {
    QByteArray os2 = Table(ReadBytes(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")), "OS/2");
    auto put = [&](int at, int value) {
        os2[at] = char((value >> 8) & 0xFF);
        os2[at + 1] = char(value & 0xFF);
    };
    put(4, weight);
    put(6, width);
    put(62, selection);
    return os2;
}

std::map<QByteArray, QByteArray> Face(const QString& style, int weight, int width, std::uint16_t selection) {
    const QString family = QStringLiteral("Crafted Styles");
    return {{"name", NameTable({WindowsName(1, family), WindowsName(2, style), WindowsName(3, style),
                                WindowsName(4, family + QLatin1Char(' ') + style)})},
            {"OS/2", Os2(weight, width, selection)}};
}

std::string Describe(const gfx::FontStyleEntry& e) {
    const char* slant = e.style.slant == FontSlant::Upright ? "upright" : e.style.slant == FontSlant::Italic ? "italic" : "oblique";
    return e.name + " " + std::to_string(e.style.weight) + "/" + std::to_string(e.style.width) + "/" + slant;
}

struct FontManagerTest : ::testing::Test {
    SystemFontFolder folder;
    std::shared_ptr<gfx::FontManager> manager;
    void SetUp() override {
        folder.Copy(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf"));
        folder.Copy(kDejaVuFolder + QStringLiteral("DejaVuSans-Bold.ttf"));
        folder.Copy(kDejaVuFolder + QStringLiteral("DejaVuSerif.ttf"));
        constexpr std::uint16_t kItalic = 1 << 0, kRegular = 1 << 6, kOblique = 1 << 9;
        folder.Crafted(QStringLiteral("regular.ttf"), Face(QStringLiteral("Regular"), 400, 5, kRegular));
        folder.Crafted(QStringLiteral("wide.ttf"), Face(QStringLiteral("SemiBold Expanded Italic"), 600, 7, kItalic));
        folder.Crafted(QStringLiteral("narrow.ttf"), Face(QStringLiteral("Light Condensed Oblique"), 300, 3, kOblique));
        folder.Crafted(QStringLiteral("ultra.ttf"), Face(QStringLiteral("Black UltraExpanded"), 900, 9, 0));
        manager = folder.Manager();
        ASSERT_TRUE(manager);
    }
};

TEST_F(FontManagerTest, FamiliesAndTheirStyles) {
    std::vector<std::string> families = manager->familyNames();
    std::sort(families.begin(), families.end());
    EXPECT_EQ(families, (std::vector<std::string>{"Crafted Styles", "DejaVu Sans", "DejaVu Serif"}))
        << "only the configuration's own folder, each family once";

    struct Case {
        const char* family;
        std::vector<std::string> styles;
    } cases[] = {
        {"DejaVu Sans", {"Bold 700/5/upright", "Book 400/5/upright"}},
        {"dejavu sans", {"Bold 700/5/upright", "Book 400/5/upright"}},
        {"Crafted Styles",
         {"Black UltraExpanded 900/9/upright", "Light Condensed Oblique 300/3/oblique", "Regular 400/5/upright",
          "SemiBold Expanded Italic 600/7/italic"}},
        {"Nowhere", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> styles;
        for (const gfx::FontStyleEntry& entry : manager->styleSet(c.family)) styles.push_back(Describe(entry));
        std::sort(styles.begin(), styles.end());
        EXPECT_EQ(styles, c.styles) << c.family;
    }
}

TEST_F(FontManagerTest, MatchesTheClosestStyleOfTheFamily) {
    struct Case {
        const char* family;
        FontStyle style;
        const char* face;
    } cases[] = {
        {"DejaVu Sans", {400, 5, FontSlant::Upright}, "DejaVu Sans/Book"},
        {"DejaVu Sans", {700, 5, FontSlant::Upright}, "DejaVu Sans/Bold"},
        {"DejaVu Sans", {900, 5, FontSlant::Italic}, "DejaVu Sans/Bold"},
        {"DejaVu Sans", {100, 5, FontSlant::Upright}, "DejaVu Sans/Book"},
        {"DejaVu Serif", {700, 5, FontSlant::Upright}, "DejaVu Serif/Book"},
        {"Crafted Styles", {600, 7, FontSlant::Italic}, "Crafted Styles/SemiBold Expanded Italic"},
        {"Crafted Styles", {300, 3, FontSlant::Oblique}, "Crafted Styles/Light Condensed Oblique"},
        {"Crafted Styles", {900, 9, FontSlant::Upright}, "Crafted Styles/Black UltraExpanded"},
        {"Crafted Styles", {400, 5, FontSlant::Upright}, "Crafted Styles/Regular"},
    };
    for (const Case& c : cases) {
        const gfx::TypefacePtr typeface = manager->matchFamilyStyle(c.family, c.style);
        ASSERT_TRUE(typeface) << c.face;
        EXPECT_EQ(typeface->familyName() + "/" + typeface->styleName(), c.face);
    }
    EXPECT_FALSE(manager->matchFamilyStyle("Nowhere", {})) << "no fallback to another family";
    EXPECT_FALSE(gfx::FontManager::fromConfigFile((folder.dir.filePath(QStringLiteral("missing.conf"))).toStdString()));
}

} // namespace

namespace {

// The manager alone decides which faces lettering draws: a TrueType face with
// no character map to shape through is listed by fontconfig but never matched.
TEST(FontManagerDrawnFaces, AFaceWithoutOutlinesToShapeIsNeverMatched) {
    SystemFontFolder folder;
    folder.Copy(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf"));
    folder.Crafted(QStringLiteral("blank.ttf"),
                   {{"name", NameTable(FaceNames(QStringLiteral("Crafted Blank"), QStringLiteral("cb-1"),
                                                 QStringLiteral("Crafted Blank")))},
                    {"cmap", QByteArray()}});
    const auto manager = folder.Manager();
    ASSERT_TRUE(manager);
    const std::vector<std::string> families = manager->familyNames();
    ASSERT_NE(std::find(families.begin(), families.end(), "Crafted Blank"), families.end()) << "fontconfig lists it";
    EXPECT_EQ(manager->matchFamilyStyle("Crafted Blank", {}), nullptr);
    const gfx::TypefacePtr sans = manager->matchFamilyStyle("DejaVu Sans", {});
    ASSERT_TRUE(sans);
    EXPECT_TRUE(sans->hasShapableOutlines());
}

} // namespace
