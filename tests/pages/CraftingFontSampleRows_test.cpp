// The font dialog's rows for a face without the sample's letters (symbols, or
// another script's letters only), in a real window: its row shows letters the
// face has, each one of its own glyphs, never a row of empty boxes; the other
// rows keep the sample.
#include "ControlFixture.h"
#include "FontDialogRow.h"

#include "../editor/LetteringFontsFixture.h"

#include "app/AppNavigationTable.h"
#include "pages/editor/CraftingFontDialogViewModel.h"
#include "pages/editor/CraftingFontPreviewView.h"
#include "shell/dialogs/DialogService.h"

#include <map>
#include <vector>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 'cmap' of one format-4 subtable (Windows, Unicode BMP) mapping each code
// point to its glyph id, one segment each, and nothing else.
QByteArray SampleRowsCmap(const std::map<char16_t, std::uint16_t>& glyphs) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> segments; // code, glyph
    for (const auto& [code, glyph] : glyphs)
        segments.emplace_back(std::uint16_t(code), glyph);
    segments.emplace_back(0xFFFF, 0); // the closing segment
    const auto count = std::uint16_t(segments.size());
    std::uint16_t range = 1, selector = 0;
    while (range * 2 <= count) {
        range *= 2;
        ++selector;
    }
    QByteArray sub;
    PutU16(sub, 4);
    PutU16(sub, 16 + 8 * count);
    PutU16(sub, 0);
    PutU16(sub, 2 * count);
    PutU16(sub, 2 * range);
    PutU16(sub, selector);
    PutU16(sub, 2 * count - 2 * range);
    for (const auto& segment : segments)
        PutU16(sub, segment.first);
    PutU16(sub, 0);
    for (const auto& segment : segments)
        PutU16(sub, segment.first);
    for (const auto& segment : segments)
        PutU16(sub, segment.first == 0xFFFF ? 1 : std::uint16_t(segment.second - segment.first));
    for (std::size_t i = 0; i < segments.size(); ++i)
        PutU16(sub, 0);
    QByteArray table;
    PutU16(table, 0);
    PutU16(table, 1);
    PutU16(table, 3);
    PutU16(table, 1);
    PutU16(table, 0);
    PutU16(table, 12);
    return table + sub;
}

// A face of four Han characters and a space, and no Latin letter at all, as
// a fallback font of another script is.
const QString kHanOnly = QStringLiteral("Han Only");

class FontSampleRows : public ::testing::Test {
protected:
    LetteringFonts fonts{LetteringFonts::SansSerif::DejaVuSerif, LetteringFonts::Content::None};
    // Before the fixture, which hands the provider to the dialog.
    const bool crafted = [this] {
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSerif.ttf"})
            fonts.system.Copy(kDejaVuFolder + QString::fromLatin1(file));
        fonts.system.Crafted(QStringLiteral("han-only.ttf"),
                             {{"name", NameTable(FaceNames(kHanOnly, QStringLiteral("han-only"), kHanOnly))},
                              {"cmap", SampleRowsCmap({{u' ', 3}, {u'\u5B57', 36}, {u'\u4F53', 37},
                                                       {u'\u6837', 38}, {u'\u672C', 39}})}});
        fonts.provider = std::make_shared<editor::CraftingFontProvider>(
            fonts.installed.downloader, fonts.system.Manager(), QLocale(QLocale::English, QLocale::UnitedStates));
        return true;
    }();
    testing_support::ControlFixture fixture{{640, 560}, Table(), [this](shell::ServiceRegistry& r, const QString&) {
                                                r.addInstance<editor::ICraftingFontProvider>(fonts.provider);
                                            }};

    static shell::NavigationTable Table() {
        shell::NavigationTable table;
        testing_support::AddAppFontDialog(table);
        return table;
    }
    editor::CraftingFontPreviewView* SampleRow(int i) {
        return qobject_cast<editor::CraftingFontPreviewView*>(fixture.Find(QStringLiteral("sample%1").arg(i)));
    }
};

TEST_F(FontSampleRows, AFaceWithoutTheSamplesLettersShowsLettersItHas) {
    shell::DialogService& dialogs = fixture.Harness().Services().Dialogs();
    dialogs.ShowDialog(QStringLiteral("CraftingFontDialog"), {}, [](const shell::DialogResult&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().size() == 1; }, 5000));
    fixture.Harness().Settle();
    auto* vm = qobject_cast<editor::CraftingFontDialogViewModel*>(dialogs.TopViewModel());
    ASSERT_NE(vm, nullptr);
    const int rows = vm->FontItemsSource()->rowCount();
    int symbols = -1;
    for (int i = 0; i < rows; ++i)
        if (vm->Row(i)->Name() == kHanOnly)
            symbols = i;
    ASSERT_GE(symbols, 0) << "the Han face is a row";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return SampleRow(rows - 1) && !SampleRow(rows - 1)->LastFit().TextToShow.isEmpty(); }, 5000));
    fixture.Harness().Settle();
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(vm->Row(i)->Name().toStdString());
        editor::CraftingFontPreviewView* sample = SampleRow(i);
        ASSERT_NE(sample, nullptr);
        const QString shown = sample->LastFit().TextToShow;
        ASSERT_FALSE(shown.trimmed().isEmpty());
        if (i != symbols) {
            EXPECT_EQ(shown, QStringLiteral("Font Sample")) << "a face with the letters keeps the sample";
            continue;
        }
        EXPECT_NE(shown, QStringLiteral("Font Sample"));
        // Every letter shown is one of the face's own glyphs.
        const gfx::TypefacePtr face = vm->Row(i)->Font()->TypefaceMaker();
        ASSERT_NE(face, nullptr);
        for (const char32_t letter : shown.toUcs4()) {
            if (letter != U' ') {
                EXPECT_NE(face->glyphForChar(letter), 0) << "U+" << std::hex << unsigned(letter);
            }
        }
    }
    fixture.Screenshot(QStringLiteral("font-dialog-han-only-row"));
}

} // namespace
