// The add-border, new-canvas, error and selection-menu popups on the
// application's rows, opened by name from a recording opener through the real
// navigation with temporary preferences, the application's colour dialog and
// a double-press guard on a clock of the test's: values set by clicks, keys
// and the colour dialog and read back by the next popup, results and closes,
// preset matching, background taps, help mode, and no warnings without a view
// model. Screenshots of each popup in both themes at two window sizes.
#include "PngBytes.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "ThemeShots.h"

#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "pages/editor/CraftingAddBorderViewModel.h"
#include "pages/editor/CraftingEmptyCanvasViewModel.h"
#include "editor/popups/NewProjectSize.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/ErrorPopupPageViewModel.h"
#include "shell/theme/AppTheme.h"

#include <QFontInfo>
#include <QQmlComponent>
#include <QRawFont>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using editor::CraftingAddBorderViewModel;
using editor::CraftingBorderSettings;
using editor::CraftingEmptyCanvasViewModel;
using editor::NewProjectSize;
using shell::NavigationService;
using shell::ServiceRegistry;
using testing_support::QuickHarness;

namespace {

const char* const kPopups[] = {"CraftingAddBorderPopup", "CraftingEmptyCanvas", "ErrorPopupPage", "SelectionMenuPage"};

class EditorPopupsTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        table.page("Opener", probes, "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("Opener", log);
            opener = vm.get();
            return vm;
        });
        table.page("HelpButtonDialog", probes, "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("Help", log);
            help = vm.get();
            return vm;
        });
        const shell::NavigationTable app = app::MakeNavigationTable();
        for (const char* name : kPopups) {
            const auto* row = app.findPage(QString::fromLatin1(name));
            EXPECT_NE(row, nullptr) << name;
            if (row) {
                EXPECT_EQ(row->kind, shell::NavigationTable::Kind::Popup) << name;
                table.popup(name, row->module, row->type, row->makeViewModel);
            }
        }
        if (const auto* colours = app.findDialog(QStringLiteral("ColorPickerDialog")))
            table.dialog(colours->name, colours->module, colours->type, colours->makeViewModel);
        if (const auto* picker = app.findDialog(QStringLiteral("PickerDialog")))
            table.dialog(picker->name, picker->module, picker->type, picker->makeViewModel);
        table.navigationContainer();
        return table;
    }
    void Register(ServiceRegistry& r) {
        r.addInstance<shell::ClickHandler>(std::make_shared<shell::ClickHandler>([this] { return now; }));
        r.addInstance<shell::ICraftingLastUsedColors>(std::make_shared<shell::CraftingLastUsedColors>());
    }

    void SetUp() override {
        harness.SetLanguage(QStringLiteral("en"));
        ASSERT_TRUE(harness.Navigate("/Opener").Success);
    }
    void TearDown() override { harness.SetLanguage(QStringLiteral("en")); }

    template <class ViewModel>
    ViewModel* Open(const char* name, const shell::NavigationParameters& parameters = {}) {
        now += 5000;
        EXPECT_TRUE(harness.Navigate(QString::fromLatin1(name), parameters).Success) << name;
        log.clear();
        harness.Settle();
        return qobject_cast<ViewModel*>(harness.Navigation().TopViewModel());
    }
    QQuickItem* Find(const char* objectName) const { return harness.Find(QString::fromLatin1(objectName)); }
    void Click(const char* objectName) {
        QQuickItem* item = Find(objectName);
        ASSERT_NE(item, nullptr) << objectName;
        harness.Click(item);
        harness.Settle();
    }
    void ClickIn(const char* parent, const char* objectName) {
        QQuickItem* item = harness.Find(QString::fromLatin1(objectName), Find(parent));
        ASSERT_NE(item, nullptr) << parent << "/" << objectName;
        harness.Click(item);
        harness.Settle();
    }
    // Types into a number field and commits with Enter.
    void TypeInto(const char* objectName, const QString& text) {
        Click(objectName);
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
        harness.Settle();
    }
    QString ShownText(const char* input) const {
        QQuickItem* text = harness.Find(QStringLiteral("Text"), Find(input));
        return text ? text->property("text").toString() : QStringLiteral("<none>");
    }
    bool WaitForReturn() {
        const bool back = QTest::qWaitFor([this] { return log.contains("Opener OnNavigatedTo"); }, 3000);
        harness.Settle();
        return back;
    }
    QStringList Popups() { return harness.Navigation().Names(NavigationService::Layer::Popup); }
    core::IPreferences& Preferences() { return *harness.Registry().resolve<core::IPreferences>(); }
    // The window in both themes at the two sizes, back to light at 900 x 700.
    void Shots(const QString& name) {
        theme_shots::ShotsInBothThemes(harness, name, {}, QSize(900, 700), QSize(900, 700));
        harness.Settle();
    }
    // Help mode on, a tap on the item, and the topic the help page received.
    QString HelpTopicOf(const char* objectName) {
        Click("helpSwitch");
        now += 5000;
        log.clear();
        Click(objectName);
        EXPECT_TRUE(QTest::qWaitFor([this] { return log.contains("Help Initialize"); }, 3000)) << objectName;
        // The help page lands under the popup, which stays open.
        const QString topic = help ? help->lastParameters.Value("HelpButtonDialogIdUrlKey").toString() : QString();
        harness.Settle();
        now += 5000;
        return topic;
    }

    qint64 now = 100000;
    QStringList log;
    testpages::ProbeViewModel* opener = nullptr;
    QPointer<testpages::ProbeViewModel> help;
    QuickHarness harness{MakeTable(), [this](ServiceRegistry& r, const QString&) { Register(r); }, {900, 700}};
};

TEST_F(EditorPopupsTest, AddBorderByClicksKeysAndTheColourDialogReadBackByTheNextPopup) {
    auto* vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    Shots("add-border-first-use");
    EXPECT_EQ(Find("mainGrid")->size(), QSizeF(340, 640));
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 2.5);
    EXPECT_EQ(ShownText("addBorderMargin"), "2.5 mm");
    EXPECT_TRUE(vm->IsRoundCornerSelected());
    EXPECT_TRUE(Find("addBorderRoundCorners")->property("selected").toBool());
    EXPECT_FALSE(Find("addBorderSharpCorners")->property("selected").toBool());
    EXPECT_FALSE(vm->ExcludeHolesSwitch()) << "read after the constructor's true";
    EXPECT_FALSE(Find("addBorderExcludeHoles")->property("selected").toBool());
    EXPECT_TRUE(vm->IsAddborderGroupedToggled());
    EXPECT_TRUE(Find("addBorderKeepGrouped")->property("selected").toBool());
    EXPECT_EQ(vm->MaterialColor(), QColor(255, 255, 255));
    EXPECT_EQ(vm->RowSpacingGrid(), 32);
    // The first use writes what it read straight back.
    EXPECT_EQ(Preferences().Get("MaterialColor", ""), "#FFFFFFFF");
    EXPECT_EQ(Preferences().Get("ExcludeHolesSwitch", true), false);

    // The round segment while round is chosen switches to sharp, and the sharp one back.
    Click("addBorderRoundCorners");
    EXPECT_FALSE(vm->IsRoundCornerSelected());
    EXPECT_TRUE(Find("addBorderSharpCorners")->property("selected").toBool());
    Click("addBorderSharpCorners");
    EXPECT_TRUE(vm->IsRoundCornerSelected());
    Click("addBorderSharpCorners");
    EXPECT_FALSE(vm->IsRoundCornerSelected());
    Click("addBorderExcludeHoles");
    Click("addBorderKeepGrouped");
    EXPECT_TRUE(vm->ExcludeHolesSwitch());
    EXPECT_TRUE(Find("addBorderExcludeHoles")->property("selected").toBool());
    EXPECT_FALSE(vm->IsAddborderGroupedToggled());

    // A typed margin, then stepped up past its maximum of 50 mm.
    TypeInto("addBorderMargin", QStringLiteral("49.5"));
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 49.5);
    for (int i = 0; i < 8; ++i)
        ClickIn("addBorderMargin", "PlusButton");
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 50);
    EXPECT_EQ(ShownText("addBorderMargin"), "50.0 mm");
    TypeInto("addBorderMargin", QStringLiteral("75"));
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 50);

    // A red from the application's colour dialog (the swatch waits out the shared guard).
    QTest::qWait(1100);
    Click("addBorderMaterialColor");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("colorPickerOk") != nullptr; }, 3000));
    harness.Settle();
    Click("swatch8"); // #ED1C24
    Click("colorPickerOk");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("colorPickerOk") == nullptr; }, 3000));
    harness.Settle();
    EXPECT_EQ(vm->MaterialColor().rgb(), QColor(0xED, 0x1C, 0x24).rgb());
    EXPECT_EQ(Find("addBorderMaterialColor")->property("color").value<QColor>().rgb(), QColor(0xED, 0x1C, 0x24).rgb());
    // Written at once; grouping is not kept.
    EXPECT_EQ(Preferences().Get("IsRoundCornerSelected", true), false);
    EXPECT_EQ(Preferences().Get("ExcludeHolesSwitch", false), true);
    EXPECT_DOUBLE_EQ(Preferences().Get("AddBorderMarginInMm", 0.0), 50);
    EXPECT_EQ(Preferences().Get("MaterialColor", ""), "#FFED1C24");
    EXPECT_FALSE(Preferences().ContainsKey("IsAddborderGroupedToggled"));
    Shots("add-border-changed");

    Click("okButton");
    ASSERT_TRUE(WaitForReturn());
    const QVariant value = opener->lastParameters.Value("BorderSettings");
    ASSERT_TRUE(value.canConvert<CraftingBorderSettings>());
    const CraftingBorderSettings settings = value.value<CraftingBorderSettings>();
    EXPECT_EQ(settings.MaterialColor.rgb(), QColor(0xED, 0x1C, 0x24).rgb());
    EXPECT_DOUBLE_EQ(settings.AddBorderMarginInMm, 50);
    EXPECT_TRUE(settings.ExcludeHolesSwitch);
    EXPECT_FALSE(settings.IsAddborderGroupedToggled);
    EXPECT_FALSE(settings.IsRoundCornerSelected);

    // The next popup starts where this one ended, grouping apart; a cancelled change stays too.
    vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 50);
    EXPECT_FALSE(vm->IsRoundCornerSelected());
    EXPECT_FALSE(Find("addBorderRoundCorners")->property("selected").toBool());
    EXPECT_TRUE(vm->ExcludeHolesSwitch());
    EXPECT_TRUE(vm->IsAddborderGroupedToggled());
    EXPECT_EQ(vm->MaterialColor().rgb(), QColor(0xED, 0x1C, 0x24).rgb());
    TypeInto("addBorderMargin", QStringLiteral("10"));
    Click("cancelButton");
    ASSERT_TRUE(WaitForReturn());
    EXPECT_EQ(opener->lastParameters.Count(), 0);
    vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 10);
}

TEST_F(EditorPopupsTest, AddBorderReadsColoursWrittenInAnyCaseAndSpacesRowsByLanguage) {
    struct Row {
        const char* stored; // none: no preference
        QColor color;
    };
    const Row rows[] = {
        {"#ff00a0ff", QColor(0x00, 0xa0, 0xff, 0xff)},
        {"#8040c020", QColor(0x40, 0xc0, 0x20, 0x80)},
        {"#ABCDEF", QColor(0xab, 0xcd, 0xef)},
        {"not a colour", QColor(255, 255, 255)},
        {nullptr, QColor(255, 255, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "none");
        if (row.stored)
            Preferences().Set("MaterialColor", row.stored);
        else
            Preferences().Remove("MaterialColor");
        auto* vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->MaterialColor(), row.color);
        Click("cancelButton");
        ASSERT_TRUE(WaitForReturn());
    }
    // Half a channel truncates (127, not 128).
    Preferences().Remove("MaterialColor");
    auto* vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    vm->SetMaterialColor(QColor::fromRgbF(0.5f, 0, 1, 1));
    EXPECT_EQ(Preferences().Get("MaterialColor", ""), "#FF7F00FF");
    Click("cancelButton");
    ASSERT_TRUE(WaitForReturn());

    // Inches: shown with three decimals, kept in millimetres.
    Preferences().Set("Units", "inch");
    vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(ShownText("addBorderMargin"), QStringLiteral("0.098\""));
    TypeInto("addBorderMargin", QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 25.4);
    Click("cancelButton");
    ASSERT_TRUE(WaitForReturn());
    Preferences().Set("Units", "mm");

    harness.SetLanguage(QStringLiteral("fr"));
    vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->RowSpacingGrid(), 24);
    EXPECT_EQ(Find("matItemList")->y(), 68 + 24) << "the rows start 24 under the head";
    harness.Screenshot("add-border-french");
}

TEST_F(EditorPopupsTest, AddBorderClosesOnABackgroundTapButNotOnATapInItsCard) {
    ASSERT_NE(Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup"), nullptr);
    // The panel's empty space and a caption are no background.
    QQuickItem* grid = Find("mainGrid");
    harness.ClickAt(grid->mapToScene(QPointF(170, 600)));
    harness.Settle();
    EXPECT_EQ(Popups(), QStringList{"CraftingAddBorderPopup"});
    harness.ClickAt(grid->mapToScene(QPointF(-20, 320)));
    ASSERT_TRUE(WaitForReturn());
    EXPECT_TRUE(Popups().isEmpty());
    EXPECT_EQ(opener->lastParameters.Count(), 0);
}

TEST_F(EditorPopupsTest, HelpModeOnEachPopupShowsTheTopicInsteadOfActing) {
    auto* border = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(border, nullptr);
    Click("helpSwitch");
    EXPECT_TRUE(border->IsInHelpMode());
    harness.Screenshot("add-border-help-mode");
    Click("helpSwitch");
    EXPECT_FALSE(border->IsInHelpMode()) << "the switch's own tap ends help mode";
    const struct {
        const char* item;
        const char* topic;
    } borderTopics[] = {
        {"okButton", "helpid_add_border_button_okay"},
        {"addBorderExcludeHoles", "helpid_add_border_popup_check_button_exclude_holes"},
        {"addBorderSharpCorners", "helpid_add_border_popup_switch_sharp_corners"},
        {"addBorderMaterialColor", "helpid_add_border_popup_color_picker"},
    };
    for (const auto& row : borderTopics) {
        EXPECT_EQ(HelpTopicOf(row.item), row.topic);
        EXPECT_FALSE(border->IsInHelpMode());
    }
    EXPECT_FALSE(border->ExcludeHolesSwitch()) << "help taps do not act";
    EXPECT_TRUE(border->IsRoundCornerSelected());
    EXPECT_EQ(Popups(), QStringList{"CraftingAddBorderPopup"});
    Click("cancelButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Popups().isEmpty(); }, 3000));

    auto* canvas = Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(HelpTopicOf("emptyCanvasWidth"), "helpid_craft_custom_canvas_dialog_width");
    EXPECT_EQ(HelpTopicOf("emptyCanvasPreset"), "helpid_craft_custom_canvas_dialog_preset");
    EXPECT_EQ(HelpTopicOf("okButton"), "helpid_craft_custom_canvas_dialog_main");
    EXPECT_EQ(Popups(), QStringList{"CraftingEmptyCanvas"});
}

TEST_F(EditorPopupsTest, NewCanvasMatchesTypedSizesAgainstThePresets) {
    auto* vm = Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas");
    ASSERT_NE(vm, nullptr);
    Shots("new-canvas-start");
    EXPECT_EQ(Find("emptyCanvasFrame")->width(), 340);
    ASSERT_EQ(vm->PresetCanvasSizes().size(), 12);
    EXPECT_EQ(vm->CustomPresetCanvasSize(), vm->PresetCanvasSizes().front());
    EXPECT_EQ(vm->CustomPresetCanvasSize()->Key(), "custom");
    EXPECT_EQ(vm->SelectedPresetCanvasSize()->Key(), "a4-portrait");
    EXPECT_EQ(harness.Find("SelectedItemLabel", Find("emptyCanvasPreset"))->property("text").toString(),
              "A4 - Portrait");
    EXPECT_EQ(ShownText("emptyCanvasWidth"), "210 mm");
    EXPECT_EQ(ShownText("emptyCanvasHeight"), "297 mm");

    struct Row {
        const char* width;
        const char* height;
        const char* preset;
        float expectedWidth, expectedHeight;
    };
    const Row rows[] = {
        {"297", "210", "a4-landscape", 297, 210},
        {"210", "297", "custom", 210, 297}, // custom comes first and has that size
        {"420", "297", "a3-landscape", 420, 297},
        {"123", "297", "custom", 123, 297}, // no preset: the typed values stay
        {"5", "5000", "custom", 10, 4000},  // clamped to 10 ... 4000 mm
        {"148", "210", "a5-portrait", 148, 210},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.width) + " x " + row.height);
        TypeInto("emptyCanvasWidth", QString::fromLatin1(row.width));
        TypeInto("emptyCanvasHeight", QString::fromLatin1(row.height));
        EXPECT_EQ(vm->SelectedPresetCanvasSize()->Key(), row.preset);
        EXPECT_EQ(vm->CanvasWidth(), row.expectedWidth);
        EXPECT_EQ(vm->CanvasHeight(), row.expectedHeight);
    }
    // Text that is no number leaves the size and matches again.
    TypeInto("emptyCanvasWidth", QStringLiteral("wide"));
    EXPECT_EQ(vm->CanvasWidth(), 148.f);
    EXPECT_EQ(vm->SelectedPresetCanvasSize()->Key(), "a5-portrait");
}

TEST_F(EditorPopupsTest, NewCanvasInInchesShowsInchesAndClampsInMillimetres) {
    Preferences().Set("Units", "inch");
    auto* vm = Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas");
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(ShownText("emptyCanvasWidth"), QStringLiteral("8.27\""));
    EXPECT_EQ(ShownText("emptyCanvasHeight"), QStringLiteral("11.69\""));
    harness.Screenshot("new-canvas-inches");
    TypeInto("emptyCanvasWidth", QStringLiteral("200"));
    EXPECT_EQ(vm->CanvasWidth(), 4000.f);
    TypeInto("emptyCanvasWidth", QStringLiteral("12"));
    TypeInto("emptyCanvasHeight", QStringLiteral("12"));
    EXPECT_EQ(vm->SelectedPresetCanvasSize()->Key(), "12-inch-by-12-inch");
}

TEST_F(EditorPopupsTest, NewCanvasPresetChoiceAndOneResultForTwoOks) {
    auto* vm = Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas");
    ASSERT_NE(vm, nullptr);
    // The picker's list: the fourth row.
    QTest::qWait(1100);
    Click("emptyCanvasPreset");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("row_3") != nullptr; }, 3000));
    harness.Settle();
    harness.Screenshot("new-canvas-picker-open");
    Click("row_3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("row_0") == nullptr; }, 3000));
    harness.Settle();
    editor::MaterialSizeItem* fourth = vm->PresetCanvasSizes()[3];
    EXPECT_EQ(vm->SelectedPresetCanvasSize(), fourth);
    EXPECT_EQ(vm->CanvasWidth(), fourth->WidthInMm());
    EXPECT_EQ(vm->CanvasHeight(), fourth->HeightInMm());
    EXPECT_EQ(harness.Find("SelectedItemLabel", Find("emptyCanvasPreset"))->property("text").toString(), fourth->Text());
    Shots("new-canvas-a5");

    // The custom entry keeps the size it had.
    QTest::qWait(1100);
    Click("emptyCanvasPreset");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("row_0") != nullptr; }, 3000));
    harness.Settle();
    Click("row_0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("row_0") == nullptr; }, 3000));
    harness.Settle();
    // The custom entry brings its own 210 x 297 and stays chosen.
    EXPECT_EQ(vm->SelectedPresetCanvasSize()->Key(), "custom");
    EXPECT_EQ(vm->CanvasWidth(), 210.f);
    EXPECT_EQ(vm->CanvasHeight(), 297.f);

    // Two presses within the guard's second: one result.
    const QPoint ok = Find("okButton")->mapToScene(QPointF(66, 22)).toPoint();
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, Qt::NoModifier, ok);
    now += 400;
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, Qt::NoModifier, ok);
    ASSERT_TRUE(WaitForReturn());
    EXPECT_EQ(log.count("Opener OnNavigatedTo"), 1);
    const QVariant value = opener->lastParameters.Value("NewProjectSize");
    ASSERT_TRUE(value.canConvert<NewProjectSize>());
    EXPECT_EQ(value.value<NewProjectSize>(), (NewProjectSize{210, 297}));

    // Cancel returns nothing; OK of a new popup after a pause works again.
    ASSERT_NE(Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas"), nullptr);
    Click("cancelButton");
    ASSERT_TRUE(WaitForReturn());
    EXPECT_EQ(opener->lastParameters.Count(), 0);
    ASSERT_NE(Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas"), nullptr);
    Click("okButton");
    ASSERT_TRUE(WaitForReturn());
    EXPECT_EQ(opener->lastParameters.Value("NewProjectSize").value<NewProjectSize>(), (NewProjectSize{210, 297}));
}

TEST_F(EditorPopupsTest, TheErrorCardShowsItsParametersAndItsBadgeCloses) {
    const struct {
        shell::NavigationParameters parameters;
        const char* title;
        const char* message;
    } rows[] = {
        {{{"Title", "Upload failed"}, {"Message", "The vault is full."}}, "Upload failed", "The vault is full."},
        {{{"Message", "Only a message"}}, "", "Only a message"},
        {{}, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        ASSERT_NE(Open<shell::ErrorPopupPageViewModel>("ErrorPopupPage", row.parameters), nullptr);
        EXPECT_EQ(Find("title")->property("text").toString(), row.title);
        EXPECT_EQ(Find("message")->property("text").toString(), row.message);
        if (QString::fromLatin1(row.title) == "Upload failed")
            Shots("error-card");
        Click("closeBadge");
        ASSERT_TRUE(WaitForReturn());
        EXPECT_TRUE(Popups().isEmpty());
        EXPECT_EQ(opener->lastParameters.Count(), 0);
    }
    // The badge's check mark is a glyph of the loaded icon font.
    ASSERT_NE(Open<shell::ErrorPopupPageViewModel>("ErrorPopupPage"), nullptr);
    QQuickItem* glyph = Find("badgeGlyph");
    ASSERT_NE(glyph, nullptr);
    const QFont font = glyph->property("font").value<QFont>();
    EXPECT_EQ(QFontInfo(font).family(), font.family());
    EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(QChar(0xf00c)));
    // Pressed, the badge shows the divider colour.
    QQuickItem* badge = Find("closeBadge");
    const QPoint centre = badge->mapToScene(QPointF(16, 16)).toPoint();
    QTest::mousePress(&harness.Window(), Qt::LeftButton, Qt::NoModifier, centre);
    harness.Settle();
    EXPECT_EQ(badge->property("color").value<QColor>(), badge->property("pressedColor").value<QColor>());
    EXPECT_NE(badge->property("pressedColor").value<QColor>(), badge->property("normalColor").value<QColor>());
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(WaitForReturn());
}

TEST_F(EditorPopupsTest, ABackgroundTapOnTheSelectionMenuClosesEveryPopup) {
    ASSERT_NE(Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup"), nullptr);
    ASSERT_TRUE(harness.Navigate("SelectionMenuPage").Success);
    harness.Settle();
    EXPECT_EQ(Popups(), (QStringList{"CraftingAddBorderPopup", "SelectionMenuPage"}));
    Shots("selection-menu");
    // The page below shows undimmed; the icons are in the icon font.
    EXPECT_EQ(harness.Navigation().TopItem()->property("color").value<QColor>().alpha(), 0);
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("selectionMenuButton%1").arg(i);
        QQuickItem* glyph = harness.Find(QStringLiteral("glyph"), harness.Find(name));
        ASSERT_NE(glyph, nullptr);
        const QFont font = glyph->property("font").value<QFont>();
        EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(glyph->property("text").toString().at(0)));
        // The buttons do nothing.
        harness.Click(harness.Find(name));
        harness.Settle();
    }
    EXPECT_EQ(Popups().size(), 2);
    // The strip stays white in both themes, so its glyphs stay dark on it.
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        harness.SetTheme(theme);
        const QImage shot = harness.Screenshot(QStringLiteral("selection-menu-glyphs"));
        for (int i = 0; i < 3; ++i) {
            QQuickItem* button = harness.Find(QStringLiteral("selectionMenuButton%1").arg(i));
            EXPECT_GT(testing_support::DarkPixels(shot, button->mapRectToScene(button->boundingRect()).toRect()), 40)
                << "glyph " << i << (theme == shell::AppTheme::Dark ? " in the dark theme" : " in the light theme");
        }
    }
    harness.SetTheme(shell::AppTheme::Light);
    log.clear();
    harness.ClickAt({600, 500});
    ASSERT_TRUE(WaitForReturn());
    EXPECT_TRUE(Popups().isEmpty());
    EXPECT_EQ(log.count("Opener OnNavigatedTo"), 1);
    EXPECT_EQ(opener->lastParameters.Count(), 0);
}

TEST_F(EditorPopupsTest, EveryPopupMadeWithoutAViewModelWarnsOfNothing) {
    for (const char* type : {"CraftingAddBorderPopup", "CraftingEmptyCanvas", "ErrorPopupPage", "SelectionMenuPage",
                             "DesignsAndShapesPopUp", "DesignAndShapeCard"}) {
        SCOPED_TRACE(type);
        QQmlComponent component(&harness.Engine());
        const bool card = QString::fromLatin1(type) == "DesignAndShapeCard";
        const char* properties = card                                              ? " { item: null; index: 0 }"
                                 : QString::fromLatin1(type) == "SelectionMenuPage" ? " {}"
                                                                                    : " { vm: null }";
        const QByteArray source = QByteArray("import Stitchwork.Pages\n") + type + properties;
        component.setData(source, {});
        std::unique_ptr<QObject> object(component.create());
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(object.get());
        item->setParentItem(harness.Window().contentItem());
        item->setSize({900, 700});
        harness.Settle();
        object.reset();
        harness.Settle();
    }
    EXPECT_TRUE(harness.QmlWarnings().isEmpty()) << harness.QmlWarnings().join("\n").toStdString();
}

} // namespace
