// The lettering panel of the editor's view model over real documents, real
// fonts in a fontconfig configuration of the test's own and Qt's timers: the
// defaults, reading selections, sizes in points stored as exact millimetres,
// the debounced entries as one undo entry, font and style picks, converting
// to paths and adding lettering with the last settings.
#include "EditorTestSupport.h"
#include "LetteringFontsFixture.h"

#include "document/PathProperties.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "editor/lettering/CraftingLetteringHelper.h"
#include "editor/lettering/LetteringSize.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using document::ICraftingDocumentLetteringElement;
using document::LetteringAlignment;
using document::LetteringProperties;
using editor::CraftingFontPtr;

namespace {

constexpr int letteringDelay = 60;

struct LetteringPanelTest : ::testing::Test {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    QTemporaryDir dir;
    std::unique_ptr<LetteringFonts> fonts;
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;

    void Make(LetteringFonts::SansSerif sansSerif = LetteringFonts::SansSerif::DejaVuSerif,
              LetteringFonts::Content content = LetteringFonts::Content::All, int delay = letteringDelay) {
        vm.reset();
        fonts = std::make_unique<LetteringFonts>(sansSerif, content);
        editor::EditorServices services;
        services.preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        services.i18n = i18n;
        services.fontProvider = fonts->provider;
        services.lettering = std::make_shared<editor::CraftingLetteringHelper>(fonts->provider);
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
        vm->LetteringPanel()->SetDelay(delay);
    }
    document::ICraftingDocument& Doc() { return *vm->CraftingDocument(); }
    int Undos() { return UndoCount(Doc()); }

    // The letterings in document order (pointers live until the next edit).
    std::vector<ICraftingDocumentLetteringElement*> Letterings() {
        std::vector<ICraftingDocumentLetteringElement*> found;
        for (document::ICraftingDocumentElement* element : Doc().Elements())
            if (auto* lettering = dynamic_cast<ICraftingDocumentLetteringElement*>(element))
                found.push_back(lettering);
        return found;
    }
    // Settings on a font of the list by its name and style name.
    LetteringProperties Settings(const char* font, const char* style, const char* size = "21", int gap = 0,
                                 double lineHeight = 1.0, LetteringAlignment alignment = LetteringAlignment::left) {
        LetteringProperties p;
        const CraftingFontPtr f = fonts->Named(QString::fromLatin1(font));
        p.FontFamilyKey = f ? f->font_family_key : std::string("installed-gone");
        p.FontStyleKey = fonts->StyleKey(QString::fromLatin1(font), style);
        p.SizeInMm = *core::Decimal::parse(size);
        p.Gap = gap;
        p.LineHeight = lineHeight;
        p.Alignment = alignment;
        return p;
    }
    // Adds letterings without undo entries and selects them all, as a tap would.
    void Put(std::initializer_list<std::pair<const char*, LetteringProperties>> letterings) {
        for (const auto& [text, settings] : letterings)
            Doc().AddLettering(text, settings, document::PathProperties{}, {255, 255, 255});
        SelectAll();
    }
    void SelectAll() {
        bool first = true;
        for (ICraftingDocumentLetteringElement* lettering : Letterings()) {
            Doc().SetSelectedElement(dynamic_cast<document::ICraftingDocumentElement*>(lettering), !first);
            first = false;
        }
        vm->LetteringPanel()->GetCraftingLetteringSettings();
    }
    static void PastDelay(int delay = letteringDelay) { QTest::qWait(delay * 4); }
};

// Exact rational arithmetic: the point is 3527777777777777777777777778 / 10^28 mm.
using u128 = unsigned __int128;
constexpr u128 Pow10(int n) { return n == 0 ? 1 : 10 * Pow10(n - 1); }
constexpr u128 kPointNumerator = u128(352777777777777777ULL) * 10000000000ULL + 7777777778ULL;
u128 RoundHalfEven(u128 numerator, u128 denominator) {
    const u128 q = numerator / denominator, r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && q % 2 == 1))
        return q + 1;
    return q;
}
// Tenths of a millimetre of a size in points.
long long ExpectedTenths(int points) { return (long long)RoundHalfEven(u128(points) * kPointNumerator, Pow10(27)); }
// Points of a size written as mantissa / 10^scale millimetres.
int ExpectedPoints(long long mantissa, int scale) {
    return (int)RoundHalfEven(u128(mantissa) * Pow10(28), Pow10(scale) * kPointNumerator);
}

} // namespace

TEST(LetteringSize, PointsAndMillimetresRoundHalfToEvenBothWays) {
    using editor::LetteringSize::ConvertPointsToMM;
    using editor::LetteringSize::PointsOfMm;
    // Every size the panel accepts, and a few beyond it.
    for (int points = 0; points <= 2100; ++points) {
        const long long tenths = ExpectedTenths(points);
        const core::Decimal mm = ConvertPointsToMM(points);
        ASSERT_EQ(mm, core::Decimal(tenths) * *core::Decimal::parse("0.1")) << points;
        ASSERT_EQ(mm.toString(), (core::Decimal(tenths) * *core::Decimal::parse("0.1")).toString()) << points;
        // Stored and read back: the same points, and the same digits again.
        ASSERT_EQ(PointsOfMm(mm), ExpectedPoints(tenths, 1)) << points;
        ASSERT_EQ(ConvertPointsToMM(PointsOfMm(mm)).toString(), ConvertPointsToMM(PointsOfMm(mm)).toString());
    }
    struct Case {
        const char* mm;
        long long mantissa;
        int scale;
    } cases[] = {{"21", 21, 0},     {"21.2", 212, 1},   {"21.5", 215, 1},      {"25.4", 254, 1},  {"12.50", 1250, 2},
                 {"0.1", 1, 1},     {"2.8", 28, 1},     {"705.6", 7056, 1},    {"3.35", 335, 2},  {"1000", 1000, 0},
                 {"0.17638", 17638, 5}, {"0.176389", 176389, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(PointsOfMm(*core::Decimal::parse(c.mm)), ExpectedPoints(c.mantissa, c.scale)) << c.mm;
    // The sizes the lettering panel shows for the common millimetre values.
    EXPECT_EQ(PointsOfMm(core::Decimal(21)), 60);
    EXPECT_EQ(ConvertPointsToMM(60).toString(), "21.2");
    EXPECT_EQ(ConvertPointsToMM(61).toString(), "21.5");
    EXPECT_EQ(ConvertPointsToMM(72).toString(), "25.4");
    // A size from a file far beyond what points show does not overflow.
    EXPECT_EQ(PointsOfMm(*core::Decimal::parse("70000000000000000000000000000")), std::numeric_limits<int>::max());
}

TEST_F(LetteringPanelTest, DefaultsAndALetteringAddedRightAfter) {
    Make();
    const CraftingFontPtr serif = fonts->Named(QStringLiteral("DejaVu Serif"));
    ASSERT_NE(serif, nullptr);
    ASSERT_EQ(fonts->provider->GetFonts().front()->Name, QStringLiteral("Poppins Crafted"));
    // The face the configuration gives "sans-serif", not the first of the list.
    const LetteringProperties& p = vm->LetteringPanel()->SelectedLetteringProperties();
    EXPECT_EQ(p.FontFamilyKey, serif->font_family_key);
    EXPECT_EQ(p.FontStyleKey, serif->FontStyles2.front()->ActiveFontStyle());
    EXPECT_EQ(p.SizeInMm.toString(), "21");
    EXPECT_EQ(p.Gap, 0);
    EXPECT_EQ(p.LineHeight, 1.2000000476837158);
    EXPECT_NE(p.LineHeight, 1.2);
    EXPECT_EQ(p.Alignment, LetteringAlignment::left);
    EXPECT_EQ(vm->LetteringPanel()->LetteringFont(), QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(vm->LetteringPanel()->LetteringFontStyles().size(), qsizetype(serif->FontStyles2.size()));
    EXPECT_EQ(vm->LetteringPanel()->SelectedFontStyle().value<editor::CraftingFontStyle>().StyleInfo, serif->FontStyles2.front());
    EXPECT_EQ(vm->LetteringPanel()->LetteringSizePoints(), 60);
    EXPECT_EQ(vm->LetteringPanel()->LetteringGap(), 0);
    EXPECT_EQ(vm->LetteringPanel()->LetteringLineHeight(), 1.2000000476837158);
    EXPECT_TRUE(vm->LetteringPanel()->IsLetteringLeftAligned());
    EXPECT_FALSE(vm->LetteringPanel()->IsLetteringCenterAligned() || vm->LetteringPanel()->IsLetteringRightAligned());
    EXPECT_FALSE(vm->LetteringPanel()->SelectedLetteringPathProperties().has_value());
    EXPECT_EQ(vm->LetteringPanel()->SelectedLetteringMaterialColor(), (document::CraftingDocumentRGB{0, 0, 0}));

    vm->OnAddLettering();
    EXPECT_EQ(Undos(), 1);
    ASSERT_EQ(Letterings().size(), 1u);
    ICraftingDocumentLetteringElement* added = Letterings().front();
    EXPECT_EQ(added->Letters(), "TEXT");
    EXPECT_EQ(added->LetterProperties().FontFamilyKey, serif->font_family_key);
    EXPECT_EQ(added->LetterProperties().SizeInMm.toString(), "21");
    EXPECT_EQ(added->LetterProperties().LineHeight, 1.2000000476837158);
    auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(added);
    EXPECT_EQ(path->PathType(), document::CraftingPathType::cut);
    EXPECT_FALSE(path->Stroke().has_value());
    EXPECT_EQ(path->MaterialColor(), (document::CraftingDocumentRGB{0, 0, 0}));
    EXPECT_FALSE(Doc().SelectedObjects().toVector().empty());
}

TEST_F(LetteringPanelTest, DefaultsWithoutTheSansSerifFaceOrWithoutFonts) {
    // Nothing matches "sans-serif" when the system has no fonts: the first font.
    {
        LetteringFonts installedOnly(LetteringFonts::SansSerif::Nothing, LetteringFonts::Content::InstalledOnly);
        ASSERT_EQ(installedOnly.provider->GetFonts().size(), 1u);
        EXPECT_TRUE(installedOnly.provider->SansSerifFamilyKey().empty());
        editor::EditorServices services;
        services.fontProvider = installedOnly.provider;
        editor::CraftingMachineCanvasPageViewModel other(std::move(services));
        EXPECT_EQ(other.LetteringPanel()->SelectedLetteringProperties().FontFamilyKey, "installed-poppins");
        EXPECT_EQ(other.LetteringPanel()->SelectedLetteringProperties().FontStyleKey, "regular");
        EXPECT_EQ(other.LetteringPanel()->LetteringFont(), QStringLiteral("Poppins Crafted"));
        EXPECT_EQ(other.LetteringPanel()->SelectedFontStyle().value<editor::CraftingFontStyle>().Text(), QStringLiteral("Regular"));
    }

    // No fonts at all: empty keys, "???" and no styles; a new lettering still
    // shapes with the default typeface.
    Make(LetteringFonts::SansSerif::Nothing, LetteringFonts::Content::None);
    EXPECT_EQ(vm->LetteringPanel()->SelectedLetteringProperties().FontFamilyKey, "");
    EXPECT_EQ(vm->LetteringPanel()->SelectedLetteringProperties().FontStyleKey, "");
    EXPECT_EQ(vm->LetteringPanel()->LetteringFont(), QStringLiteral("???"));
    EXPECT_TRUE(vm->LetteringPanel()->LetteringFontStyles().isEmpty());
    EXPECT_FALSE(vm->LetteringPanel()->SelectedFontStyle().isValid());
    vm->OnAddLettering();
    EXPECT_EQ(Undos(), 1);
    ASSERT_EQ(Letterings().size(), 1u);
    const std::optional<gfx::Rect> bounds =
        BoundsOf({dynamic_cast<document::ICraftingDocumentElement*>(Letterings().front())});
    ASSERT_TRUE(bounds.has_value());
    EXPECT_GT(bounds->width(), 1);
}

TEST_F(LetteringPanelTest, ReadingSelections) {
    Make();
    const CraftingFontPtr sans = fonts->Named(QStringLiteral("DejaVu Sans"));
    Put({{"Hello", Settings("DejaVu Sans", "Bold", "12.50", 7, 1.5, LetteringAlignment::center)}});
    EXPECT_EQ(vm->LetteringPanel()->SelectedLetteringText(), QStringLiteral("Hello"));
    EXPECT_EQ(vm->LetteringPanel()->LetteringText(), QStringLiteral("Hello"));
    EXPECT_TRUE(vm->LetteringPanel()->HasLetteringText());
    EXPECT_EQ(vm->LetteringPanel()->LetteringFont(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(vm->LetteringPanel()->LetteringFontStyles().size(), qsizetype(sans->FontStyles2.size()));
    EXPECT_EQ(vm->LetteringPanel()->SelectedFontStyle().value<editor::CraftingFontStyle>().Text(), QStringLiteral("Bold"));
    EXPECT_EQ(vm->LetteringPanel()->LetteringSizePoints(), 35); // 12.5 mm
    EXPECT_EQ(vm->LetteringPanel()->SelectedLetteringProperties().SizeInMm.toString(), "12.5");
    EXPECT_EQ(vm->LetteringPanel()->LetteringGap(), 7);
    EXPECT_EQ(vm->LetteringPanel()->LetteringLineHeight(), 1.5);
    EXPECT_TRUE(vm->LetteringPanel()->IsLetteringCenterAligned());
    for (bool mixed : {vm->LetteringPanel()->HasMixedFonts(), vm->LetteringPanel()->HasMixedFontStyle(), vm->LetteringPanel()->HasMixedLetteringSize(),
                       vm->LetteringPanel()->HasMixedLetteringGap(), vm->LetteringPanel()->HasMixedLetteringLineHeight(), vm->LetteringPanel()->HasMixedLetteringAlignment()})
        EXPECT_FALSE(mixed);

    // A second lettering that differs in everything: every flag mixed, the
    // working copy keeps the first one's values, no text and no styles.
    Put({{"World", Settings("Poppins Crafted", "Semi Bold", "30", -3, 2.0, LetteringAlignment::right)}});
    EXPECT_FALSE(vm->LetteringPanel()->HasLetteringText());
    EXPECT_TRUE(vm->LetteringPanel()->LetteringText().isEmpty());
    for (bool mixed : {vm->LetteringPanel()->HasMixedFonts(), vm->LetteringPanel()->HasMixedFontStyle(), vm->LetteringPanel()->HasMixedLetteringSize(),
                       vm->LetteringPanel()->HasMixedLetteringGap(), vm->LetteringPanel()->HasMixedLetteringLineHeight(), vm->LetteringPanel()->HasMixedLetteringAlignment()})
        EXPECT_TRUE(mixed);
    EXPECT_EQ(vm->LetteringPanel()->LetteringFont(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(vm->LetteringPanel()->LetteringFontStyles().isEmpty());
    EXPECT_FALSE(vm->LetteringPanel()->SelectedFontStyle().isValid());
    EXPECT_EQ(vm->LetteringPanel()->LetteringSizePoints(), 35);
    EXPECT_EQ(vm->LetteringPanel()->LetteringGap(), 7);
    EXPECT_EQ(vm->LetteringPanel()->LetteringLineHeight(), 1.5);
    EXPECT_FALSE(vm->LetteringPanel()->IsLetteringLeftAligned() || vm->LetteringPanel()->IsLetteringCenterAligned() || vm->LetteringPanel()->IsLetteringRightAligned());

    // Same font, different styles: the font is common, the style list empty.
    Make();
    Put({{"A", Settings("DejaVu Sans", "Book")}, {"A", Settings("DejaVu Sans", "Bold")}});
    EXPECT_FALSE(vm->LetteringPanel()->HasLetteringText()); // two letterings never show a text
    EXPECT_FALSE(vm->LetteringPanel()->HasMixedFonts());
    EXPECT_TRUE(vm->LetteringPanel()->HasMixedFontStyle());
    EXPECT_TRUE(vm->LetteringPanel()->LetteringFontStyles().isEmpty());
    EXPECT_FALSE(vm->LetteringPanel()->HasMixedLetteringSize());

    // A font that is not installed: its stored name, said to be missing, no styles, no picked style.
    Make();
    Put({{"Gone", Settings("Nowhere", "Bold")}});
    EXPECT_EQ(vm->LetteringPanel()->LetteringFont(), QStringLiteral("gone (missing)"));
    EXPECT_FALSE(vm->LetteringPanel()->HasMixedFonts());
    EXPECT_TRUE(vm->LetteringPanel()->LetteringFontStyles().isEmpty());
    EXPECT_FALSE(vm->LetteringPanel()->SelectedFontStyle().isValid());
}

TEST_F(LetteringPanelTest, SizesInPointsAreStoredAsExactMillimetres) {
    Make();
    Put({{"Size", Settings("DejaVu Sans", "Book", "21")}});
    const int scheduled = vm->LetteringPanel()->ChangeLettersCounter();
    // 60 points is what 21 mm shows: nothing changes, nothing is scheduled.
    vm->LetteringPanel()->SetLetteringSizePoints(60);
    vm->LetteringPanel()->UpdateLetteringSize();
    EXPECT_EQ(vm->LetteringPanel()->ChangeLettersCounter(), scheduled);
    PastDelay();
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(Letterings().front()->LetterProperties().SizeInMm.toString(), "21");

    struct Case {
        int points;
        const char* stored;
    } cases[] = {{61, "21.5"}, {8, "2.8"}, {72, "25.4"}, {2000, "705.6"}, {60, "21.2"}};
    int undos = 0;
    for (const Case& c : cases) {
        vm->LetteringPanel()->SetLetteringSizePoints(c.points);
        vm->LetteringPanel()->UpdateLetteringSize();
        PastDelay();
        EXPECT_EQ(Undos(), ++undos) << c.points;
        EXPECT_EQ(Letterings().front()->LetterProperties().SizeInMm.toString(), c.stored) << c.points;
        EXPECT_EQ(Letterings().front()->Letters(), "Size");
        EXPECT_EQ(vm->LetteringPanel()->LetteringSizePoints(), c.points);
    }

    // Mixed sizes: the entered size goes to both even when it is the working copy's.
    Make();
    Put({{"One", Settings("DejaVu Sans", "Book", "21")}, {"Two", Settings("DejaVu Sans", "Book", "10")}});
    ASSERT_TRUE(vm->LetteringPanel()->HasMixedLetteringSize());
    ASSERT_EQ(vm->LetteringPanel()->LetteringSizePoints(), 60);
    vm->LetteringPanel()->SetLetteringSizePoints(60);
    vm->LetteringPanel()->UpdateLetteringSize();
    EXPECT_FALSE(vm->LetteringPanel()->HasMixedLetteringSize());
    PastDelay();
    EXPECT_EQ(Undos(), 1);
    ASSERT_EQ(Letterings().size(), 2u);
    for (ICraftingDocumentLetteringElement* lettering : Letterings())
        EXPECT_EQ(lettering->LetterProperties().SizeInMm.toString(), "21.2");
    // The texts differed: the text sent was none, each kept its own.
    EXPECT_EQ(Letterings()[0]->Letters(), "One");
    EXPECT_EQ(Letterings()[1]->Letters(), "Two");
}

TEST_F(LetteringPanelTest, ABurstOfEntriesIsOneUpdateAfterThePause) {
    // The real pause.
    Make(LetteringFonts::SansSerif::DejaVuSerif, LetteringFonts::Content::All,
         editor::CraftingLetteringPanel::DebounceDelayInMilliseconds);
    Put({{"T", Settings("DejaVu Sans", "Book", "21", 0, 1.0)}});
    struct Entry {
        const char* what;
        std::function<void(int)> step;
        std::function<bool(const LetteringProperties&, const std::string&)> applied;
    } entries[] = {
        {"text", [&](int i) { vm->LetteringPanel()->SetLetteringText(QStringLiteral("Typed").left(i + 1)); vm->LetteringPanel()->UpdateLetteringText(); },
         [](const LetteringProperties&, const std::string& text) { return text == "Typed"; }},
        {"gap", [&](int i) { vm->LetteringPanel()->SetLetteringGap(10 * (i + 1)); vm->LetteringPanel()->UpdateLetteringGap(); },
         [](const LetteringProperties& p, const std::string&) { return p.Gap == 50; }},
        {"line height", [&](int i) { vm->LetteringPanel()->SetLetteringLineHeight(1.5 + 0.1 * i); vm->LetteringPanel()->UpdateLetteringLineHeight(); },
         [](const LetteringProperties& p, const std::string&) { return p.LineHeight == 1.5 + 0.1 * 4; }},
        {"alignment",
         [&](int i) { vm->LetteringPanel()->MakeLetteringAlignmentCommand()->execute(QVariant(i % 2 == 0 ? 2 : 1)); },
         [](const LetteringProperties& p, const std::string&) { return p.Alignment == LetteringAlignment::right; }},
    };
    int undos = 0;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.what);
        const int repaints = vm->SvgElementCounter();
        QElapsedTimer clock;
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                QTest::qWait(60);
            entry.step(i);
        }
        clock.start();
        // Nothing before the pause has passed since the fifth entry.
        QTest::qWait(300);
        EXPECT_EQ(Undos(), undos);
        EXPECT_EQ(vm->SvgElementCounter(), repaints);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == undos + 1; }, 3000));
        EXPECT_GE(clock.elapsed(), 450);
        ++undos;
        EXPECT_EQ(vm->SvgElementCounter(), repaints + 1);
        QTest::qWait(600);
        EXPECT_EQ(Undos(), undos);
        EXPECT_TRUE(entry.applied(Letterings().front()->LetterProperties(), Letterings().front()->Letters().value_or("")));
        vm->LetteringPanel()->GetCraftingLetteringSettings();
    }
}

TEST_F(LetteringPanelTest, UndoAndRedoRefreshThePanelWithoutSchedulingAnUpdate) {
    Make();
    Put({{"Undo", Settings("DejaVu Sans", "Book", "21", 0, 1.0)}});
    // What the page and the panel's inputs do on every selection change: the
    // panel is read back and each entry reports its (unchanged) value.
    QObject::connect(vm.get(), &editor::CraftingMachineCanvasPageViewModel::SelectedSvgElementCounterChanged, vm.get(), [&] {
        vm->GroupPanel()->PopulateEditPanelTabs(editor::CraftingSelectionEnum::Lettering, editor::MultipleSelectionStateEnum::None);
        vm->LetteringPanel()->UpdateLetteringText();
        vm->LetteringPanel()->UpdateLetteringSize();
        vm->LetteringPanel()->UpdateLetteringGap();
        vm->LetteringPanel()->UpdateLetteringLineHeight();
    });
    vm->LetteringPanel()->SetLetteringSizePoints(61);
    vm->LetteringPanel()->UpdateLetteringSize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 2000));
    const int scheduled = vm->LetteringPanel()->ChangeLettersCounter();

    vm->OnUndo();
    EXPECT_EQ(vm->LetteringPanel()->LetteringSizePoints(), 60);
    EXPECT_EQ(Letterings().front()->LetterProperties().SizeInMm.toString(), "21");
    vm->OnRedo();
    EXPECT_EQ(vm->LetteringPanel()->LetteringSizePoints(), 61);
    PastDelay();
    EXPECT_EQ(vm->LetteringPanel()->ChangeLettersCounter(), scheduled);
    EXPECT_EQ(Undos(), 1);
    EXPECT_FALSE(Doc().UndoRedoManager().RedoAvailable());
}

TEST_F(LetteringPanelTest, FontAndStylePicksApplyAtOnce) {
    Make();
    // Two letterings of one font in different styles.
    Put({{"A", Settings("DejaVu Sans", "Book")}, {"B", Settings("DejaVu Sans", "Bold")}});
    ASSERT_TRUE(vm->LetteringPanel()->HasMixedFontStyle());
    const std::string bookKey = fonts->StyleKey(QStringLiteral("DejaVu Sans"), "Book");
    const std::string boldKey = fonts->StyleKey(QStringLiteral("DejaVu Sans"), "Bold");
    const CraftingFontPtr serif = fonts->Named(QStringLiteral("DejaVu Serif"));
    vm->LetteringPanel()->UpdateLetteringFont(serif);
    EXPECT_EQ(Undos(), 1);
    ASSERT_EQ(Letterings().size(), 2u);
    for (ICraftingDocumentLetteringElement* lettering : Letterings())
        EXPECT_EQ(lettering->LetterProperties().FontFamilyKey, serif->font_family_key);
    EXPECT_EQ(Letterings()[0]->LetterProperties().FontStyleKey, bookKey);
    EXPECT_EQ(Letterings()[1]->LetterProperties().FontStyleKey, boldKey);
    EXPECT_TRUE(vm->LetteringPanel()->HasMixedFontStyle());
    EXPECT_EQ(vm->LetteringPanel()->LetteringFontStyles().size(), qsizetype(serif->FontStyles2.size()));
    // The same font again changes nothing.
    vm->LetteringPanel()->UpdateLetteringFont(serif);
    EXPECT_EQ(Undos(), 1);

    // A style picked from the list goes to both; picking it again does nothing.
    vm->LetteringPanel()->SetSelectedFontStyle(vm->LetteringPanel()->LetteringFontStyles().at(1));
    vm->LetteringPanel()->MakeFontStyleChanged()->execute();
    EXPECT_EQ(Undos(), 2);
    const std::string picked = *serif->FontStyles2.at(1)->ActiveFontStyle();
    for (ICraftingDocumentLetteringElement* lettering : Letterings())
        EXPECT_EQ(lettering->LetterProperties().FontStyleKey, picked);
    EXPECT_FALSE(vm->LetteringPanel()->HasMixedFontStyle());
    vm->LetteringPanel()->MakeFontStyleChanged()->execute();
    EXPECT_EQ(Undos(), 2);
    // A style of another list picks nothing and changes nothing.
    vm->LetteringPanel()->SetSelectedFontStyle(QVariant::fromValue(editor::CraftingFontStyle{fonts->Named(QStringLiteral("DejaVu Sans"))->FontStyles2.at(0)}));
    EXPECT_FALSE(vm->LetteringPanel()->SelectedFontStyle().isValid());
    vm->LetteringPanel()->MakeFontStyleChanged()->execute();
    EXPECT_EQ(Undos(), 2);
}

TEST_F(LetteringPanelTest, ConvertingToPathsIsOneEntryOrNone) {
    Make();
    Put({{"Cut", Settings("DejaVu Sans", "Book")}});
    const int repaints = vm->SvgElementCounter();
    vm->LetteringPanel()->MakeConvertLetteringToPaths()->execute();
    EXPECT_EQ(Undos(), 1);
    EXPECT_TRUE(Letterings().empty());
    EXPECT_FALSE(Doc().Elements().toVector().empty());
    EXPECT_EQ(vm->SvgElementCounter(), repaints + 1);
    // Nothing left to convert: the document refuses, no entry, no repaint.
    vm->LetteringPanel()->MakeConvertLetteringToPaths()->execute();
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(vm->SvgElementCounter(), repaints + 1);
}

TEST_F(LetteringPanelTest, NewLetteringTakesTheLastSettingsAndTheLastSingleLetteringsPathProperties) {
    Make();
    // A pen lettering with a red stroke on blue material.
    LetteringProperties settings = Settings("DejaVu Sans", "Bold", "30", 12, 1.4, LetteringAlignment::right);
    Doc().AddLettering("Pen", settings, [] {
        document::PathProperties pen;
        pen.PathType = document::CraftingPathType::pen;
        pen.PenType = "fine";
        pen.Stroke = document::CraftingDocumentRGB{200, 0, 0};
        pen.StrokeWidth = 0.5f;
        return pen;
    }(), {0, 0, 255});
    // The editor reads a single lettering into both panels.
    vm->GroupPanel()->PopulateEditPanelTabs(editor::CraftingSelectionEnum::Lettering, editor::MultipleSelectionStateEnum::None);
    ASSERT_TRUE(vm->LetteringPanel()->SelectedLetteringPathProperties().has_value());
    const document::PathProperties& taken = *vm->LetteringPanel()->SelectedLetteringPathProperties();
    EXPECT_EQ(taken.PathType, document::CraftingPathType::pen);
    EXPECT_EQ(taken.PenType, "fine");
    EXPECT_EQ(taken.Stroke, (document::CraftingDocumentRGB{200, 0, 0}));
    EXPECT_EQ(taken.StrokeWidth, 0.5f);
    EXPECT_FALSE(taken.GuideColor.has_value());
    EXPECT_EQ(vm->LetteringPanel()->SelectedLetteringMaterialColor(), (document::CraftingDocumentRGB{0, 0, 255}));

    vm->OnAddLettering();
    EXPECT_EQ(Undos(), 1);
    ASSERT_EQ(Letterings().size(), 2u);
    ICraftingDocumentLetteringElement* added = Letterings().back();
    EXPECT_EQ(added->Letters(), "TEXT");
    const LetteringProperties& p = added->LetterProperties();
    EXPECT_EQ(p.FontFamilyKey, settings.FontFamilyKey);
    EXPECT_EQ(p.FontStyleKey, settings.FontStyleKey);
    EXPECT_EQ(p.SizeInMm.toString(), "30");
    EXPECT_EQ(p.Gap, 12);
    EXPECT_EQ(p.LineHeight, 1.4);
    EXPECT_EQ(p.Alignment, LetteringAlignment::right);
    auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(added);
    EXPECT_EQ(path->PathType(), document::CraftingPathType::pen);
    EXPECT_EQ(path->PenType(), "fine");
    EXPECT_EQ(path->Stroke(), (document::CraftingDocumentRGB{200, 0, 0}));
    EXPECT_EQ(path->MaterialColor(), (document::CraftingDocumentRGB{0, 0, 255}));
}
