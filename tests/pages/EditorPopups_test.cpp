// The add-border and new-canvas popups on their own layouts, opened by name
// from a recording opener through the real navigation with the application's
// rows, temporary preferences and a double-press guard on a clock of the
// test's: first-use values, settings written at once and read by the next
// popup, the colour's preference text, the results, Close, the row spacing
// per language, preset matching and a double Apply.
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "editor/popups/CraftingAddBorderViewModel.h"
#include "editor/popups/CraftingEmptyCanvasViewModel.h"
#include "editor/popups/NewProjectSize.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using editor::CraftingAddBorderViewModel;
using editor::CraftingBorderSettings;
using editor::CraftingEmptyCanvasViewModel;
using editor::NewProjectSize;
using shell::ServiceRegistry;
using testing_support::QuickHarness;

namespace {

class EditorPopupsTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Opener", QStringLiteral("Stitchwork.TestPages"), "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("Opener", log);
            opener = vm.get();
            return vm;
        });
        const shell::NavigationTable app = app::MakeNavigationTable();
        for (const char* name : {"CraftingAddBorderPopup", "CraftingEmptyCanvas"}) {
            const auto* row = app.findPage(QString::fromLatin1(name));
            EXPECT_NE(row, nullptr) << name;
            if (row) {
                EXPECT_EQ(row->kind, shell::NavigationTable::Kind::Popup) << name;
                table.popup(name, row->module, row->type, row->makeViewModel);
            }
        }
        table.navigationContainer();
        return table;
    }
    void Register(ServiceRegistry& r) {
        r.addInstance<shell::ClickHandler>(std::make_shared<shell::ClickHandler>([this] { return now; }));
    }

    void SetUp() override {
        harness.SetLanguage(QStringLiteral("en"));
        ASSERT_TRUE(harness.Navigate("/Opener").Success);
    }
    void TearDown() override { harness.SetLanguage(QStringLiteral("en")); }

    template <class ViewModel>
    ViewModel* Open(const char* name) {
        EXPECT_TRUE(harness.Navigate(QString::fromLatin1(name)).Success) << name;
        log.clear();
        harness.Settle();
        return qobject_cast<ViewModel*>(harness.Navigation().TopViewModel());
    }
    void Click(const char* objectName) {
        QQuickItem* item = harness.Find(QString::fromLatin1(objectName));
        ASSERT_NE(item, nullptr) << objectName;
        harness.Click(item);
    }
    // Types into a number field and commits with Enter.
    void TypeInto(const char* objectName, const QString& text) {
        Click(objectName);
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
        harness.Settle();
    }
    bool WaitForReturn() {
        return QTest::qWaitFor([this] { return log.contains("Opener OnNavigatedTo"); }, 3000);
    }
    core::IPreferences& Preferences() { return *harness.Registry().resolve<core::IPreferences>(); }

    qint64 now = 100000;
    QStringList log;
    testpages::ProbeViewModel* opener = nullptr;
    QuickHarness harness{MakeTable(), [this](ServiceRegistry& r, const QString&) { Register(r); }, {900, 700}};
};

TEST_F(EditorPopupsTest, AddBorderStartsWithItsDefaultsAndHandsBackItsFiveValues) {
    auto* vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    harness.Screenshot("add-border-first-use");
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 2.5);
    EXPECT_TRUE(vm->IsRoundCornerSelected());
    EXPECT_FALSE(vm->ExcludeHolesSwitch()) << "read after the constructor's true";
    EXPECT_TRUE(vm->IsAddborderGroupedToggled());
    EXPECT_EQ(vm->MaterialColor(), QColor(255, 255, 255));
    EXPECT_EQ(vm->RowSpacingGrid(), 32);
    // The first use writes what it read straight back.
    EXPECT_EQ(Preferences().Get("MaterialColor", ""), "#FFFFFFFF");
    EXPECT_EQ(Preferences().Get("ExcludeHolesSwitch", true), false);

    // Real taps on the three switches, a typed margin and an opaque red.
    Click("addBorderRoundCorners");
    Click("addBorderExcludeHoles");
    Click("addBorderKeepGrouped");
    TypeInto("addBorderMargin", QStringLiteral("4.5"));
    vm->SetMaterialColor(QColor(255, 0, 0));
    EXPECT_FALSE(vm->IsRoundCornerSelected());
    EXPECT_TRUE(vm->ExcludeHolesSwitch());
    EXPECT_FALSE(vm->IsAddborderGroupedToggled());
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 4.5);
    // Written at once, the colour as alpha, red, green, blue in upper-case hex; grouping is not kept.
    EXPECT_EQ(Preferences().Get("IsRoundCornerSelected", true), false);
    EXPECT_EQ(Preferences().Get("ExcludeHolesSwitch", false), true);
    EXPECT_DOUBLE_EQ(Preferences().Get("AddBorderMarginInMm", 0.0), 4.5);
    EXPECT_EQ(Preferences().Get("MaterialColor", ""), "#FFFF0000");
    EXPECT_FALSE(Preferences().ContainsKey("IsAddborderGroupedToggled"));
    harness.Screenshot("add-border-changed");

    Click("addBorderCreate");
    ASSERT_TRUE(WaitForReturn());
    const QVariant value = opener->lastParameters.Value("BorderSettings");
    ASSERT_TRUE(value.canConvert<CraftingBorderSettings>());
    const CraftingBorderSettings settings = value.value<CraftingBorderSettings>();
    EXPECT_EQ(settings.MaterialColor, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(settings.AddBorderMarginInMm, 4.5);
    EXPECT_TRUE(settings.ExcludeHolesSwitch);
    EXPECT_FALSE(settings.IsAddborderGroupedToggled);
    EXPECT_FALSE(settings.IsRoundCornerSelected);

    // The next popup starts where this one ended, grouping apart.
    now += 5000;
    vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    EXPECT_DOUBLE_EQ(vm->AddBorderMarginInMm(), 4.5);
    EXPECT_FALSE(vm->IsRoundCornerSelected());
    EXPECT_TRUE(vm->ExcludeHolesSwitch());
    EXPECT_TRUE(vm->IsAddborderGroupedToggled());
    EXPECT_EQ(vm->MaterialColor(), QColor(255, 0, 0));

    // Close hands back nothing.
    Click("addBorderClose");
    ASSERT_TRUE(WaitForReturn());
    EXPECT_EQ(opener->lastParameters.Count(), 0);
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
        now += 5000;
        auto* vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->MaterialColor(), row.color);
        Click("addBorderClose");
        ASSERT_TRUE(WaitForReturn());
    }
    // Half a channel truncates (127, not 128).
    Preferences().Remove("MaterialColor");
    auto* vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    vm->SetMaterialColor(QColor::fromRgbF(0.5f, 0, 1, 1));
    EXPECT_EQ(Preferences().Get("MaterialColor", ""), "#FF7F00FF");
    Click("addBorderClose");
    ASSERT_TRUE(WaitForReturn());

    harness.SetLanguage(QStringLiteral("fr"));
    vm = Open<CraftingAddBorderViewModel>("CraftingAddBorderPopup");
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->RowSpacingGrid(), 24);
    harness.Screenshot("add-border-french");
}

TEST_F(EditorPopupsTest, NewCanvasMatchesTypedSizesAgainstThePresets) {
    auto* vm = Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas");
    ASSERT_NE(vm, nullptr);
    harness.Screenshot("new-canvas-start");
    ASSERT_EQ(vm->PresetCanvasSizes().size(), 12);
    EXPECT_EQ(vm->CustomPresetCanvasSize(), vm->PresetCanvasSizes().front());
    EXPECT_EQ(vm->CustomPresetCanvasSize()->Key(), "custom");
    EXPECT_EQ(vm->SelectedPresetCanvasSize()->Key(), "a4-portrait");
    EXPECT_EQ(vm->CanvasWidth(), 210.f);
    EXPECT_EQ(vm->CanvasHeight(), 297.f);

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
        {"333", "297", "custom", 333, 297}, // no preset: the typed values stay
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
    // An inch preset's size is its single-precision value.
    const auto twelve = std::find_if(vm->PresetCanvasSizes().begin(), vm->PresetCanvasSizes().end(),
                                     [](editor::MaterialSizeItem* item) { return item->Key() == "12-inch-by-12-inch"; });
    ASSERT_NE(twelve, vm->PresetCanvasSizes().end());
    vm->SetCanvasWidth(304.8f);
    vm->SetCanvasHeight(304.8f);
    vm->OnCanvasHeightChanged();
    EXPECT_EQ(vm->SelectedPresetCanvasSize(), *twelve);
}

TEST_F(EditorPopupsTest, NewCanvasPresetChoiceAndOneResultForTwoApplies) {
    auto* vm = Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas");
    ASSERT_NE(vm, nullptr);
    // The picker: two rows down from A4 portrait is A5 portrait.
    Click("emptyCanvasPreset");
    harness.Settle();
    harness.Screenshot("new-canvas-picker-open");
    QTest::keyClick(&harness.Window(), Qt::Key_Down);
    QTest::keyClick(&harness.Window(), Qt::Key_Down);
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    harness.Settle();
    EXPECT_EQ(vm->SelectedPresetCanvasSize()->Key(), "a5-portrait");
    EXPECT_EQ(vm->CanvasWidth(), 148.f);
    EXPECT_EQ(vm->CanvasHeight(), 210.f);
    harness.Screenshot("new-canvas-a5");

    // The custom entry keeps the size it had.
    vm->SetSelectedPresetCanvasSize(vm->CustomPresetCanvasSize());
    vm->SelectedCanvasSizeChanged();
    EXPECT_EQ(vm->CanvasWidth(), 210.f);
    EXPECT_EQ(vm->CanvasHeight(), 297.f);
    vm->SetSelectedPresetCanvasSize(vm->PresetCanvasSizes()[10]);
    vm->SelectedCanvasSizeChanged();

    // Two presses within the guard's second: one result.
    vm->ApplyCommand();
    now += 400;
    vm->ApplyCommand();
    ASSERT_TRUE(WaitForReturn());
    harness.Settle();
    EXPECT_EQ(log.count("Opener OnNavigatedTo"), 1);
    const QVariant value = opener->lastParameters.Value("NewProjectSize");
    ASSERT_TRUE(value.canConvert<NewProjectSize>());
    EXPECT_EQ(value.value<NewProjectSize>(), (NewProjectSize{148, 210}));

    // Close returns nothing; Apply of a new popup after a pause works again.
    now += 5000;
    ASSERT_NE(Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas"), nullptr);
    Click("emptyCanvasClose");
    ASSERT_TRUE(WaitForReturn());
    EXPECT_EQ(opener->lastParameters.Count(), 0);
    now += 5000;
    ASSERT_NE(Open<CraftingEmptyCanvasViewModel>("CraftingEmptyCanvas"), nullptr);
    Click("emptyCanvasApply");
    ASSERT_TRUE(WaitForReturn());
    EXPECT_EQ(opener->lastParameters.Value("NewProjectSize").value<NewProjectSize>(), (NewProjectSize{210, 297}));
}

} // namespace
