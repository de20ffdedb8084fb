// The colour dialog's view model on the application's row with a stand-in
// layout in a real window: the palette and the last-used row, the channel
// texts, taps on swatches, what OK and Cancel record and answer, and the
// editor's PickColor and a panel swatch getting the chosen colour through the
// real dialog service.
#include "ControlFixture.h"

#include "app/AppNavigationTable.h"
#include "editor/colours/ColorPickerDialogViewModel.h"
#include "editor/colours/ColorSwatchItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/DialogService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_TestPagesPlugin)

using editor::ColorPickerDialogViewModel;
using editor::ColorSwatchItem;
using testing_support::ControlFixture;

namespace {

using RGB = shell::ColorRGB;

shell::NavigationTable ColorDialog() {
    shell::NavigationTable table;
    const shell::NavigationTable app = app::MakeNavigationTable();
    const auto* row = app.findDialog(QStringLiteral("ColorPickerDialog"));
    EXPECT_NE(row, nullptr);
    table.dialog(QStringLiteral("ColorPickerDialog"), QStringLiteral("Stitchwork.TestPages"),
                 QStringLiteral("TestColorPickerDialogPage"), row ? row->makeViewModel : nullptr);
    return table;
}

RGB Bytes(const QColor& c) { return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())}; }
QColor Opaque(int r, int g, int b) { return QColor::fromRgbF(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

class ColorDialogTest : public ::testing::Test {
protected:
    std::shared_ptr<shell::CraftingLastUsedColors> store = std::make_shared<shell::CraftingLastUsedColors>();
    ControlFixture fixture{{640, 480}, ColorDialog(), [this](shell::ServiceRegistry& r, const QString&) {
                               r.addInstance<shell::ICraftingLastUsedColors>(store);
                           }};

    std::unique_ptr<ColorPickerDialogViewModel> Make() {
        return std::make_unique<ColorPickerDialogViewModel>(fixture.Harness().Navigation(), fixture.Harness().Clicks(),
                                                            store);
    }
    // A dialog opened with the colour; what it asks the service when closing lands in `closed`.
    std::unique_ptr<ColorPickerDialogViewModel> Open(std::optional<QColor> color) {
        auto vm = Make();
        vm->RequestClose = [this](const shell::NavigationParameters& p) { closed = p; };
        shell::NavigationParameters parameters;
        if (color)
            parameters.Add(QStringLiteral("Color"), QVariant::fromValue(*color));
        vm->OnDialogOpened(parameters);
        return vm;
    }
    static QStringList Texts(const ColorPickerDialogViewModel& vm) { return {vm.ColorR(), vm.ColorG(), vm.ColorB()}; }
    static QList<QColor> Row(const ColorPickerDialogViewModel& vm) {
        QList<QColor> colors;
        for (const auto& item : vm.LastUsedColorSwatchItems()->items())
            colors << static_cast<ColorSwatchItem*>(item.get())->BackgroundColor();
        return colors;
    }
    std::vector<RGB> Recent(int n = 100) const { return store->GetMostRecentColors(n); }

    std::optional<shell::NavigationParameters> closed;
    shell::DialogService& Dialogs() { return fixture.Harness().Services().Dialogs(); }
};

} // namespace

TEST_F(ColorDialogTest, PaletteAndTheLastUsedRow) {
    auto vm = Open(std::nullopt);
    ASSERT_EQ(vm->ColorSwatchItems()->rowCount(), 42);
    EXPECT_EQ(vm->ColorSwatchItems()->itemAt<ColorSwatchItem>(0)->BackgroundColor(), QColor(255, 255, 255));
    EXPECT_EQ(vm->ColorSwatchItems()->itemAt<ColorSwatchItem>(8)->BackgroundColor(), QColor(0xED, 0x1C, 0x24));
    EXPECT_EQ(vm->ColorSwatchItems()->itemAt<ColorSwatchItem>(41)->BackgroundColor(), QColor(0x3A, 0x25, 0x16));
    // Nothing recorded: six fillers, white with alpha 0; no colour given: transparent black.
    const QColor filler = QColor::fromRgbF(1, 1, 1, 0);
    EXPECT_EQ(Row(*vm), QList<QColor>(6, filler));
    EXPECT_EQ(vm->Color(), QColor::fromRgbF(0, 0, 0, 0));
    EXPECT_EQ(Texts(*vm), (QStringList{"0", "0", "0"}));
    EXPECT_TRUE(Recent().empty());

    // Two recorded colours, the latest first, then four fillers; a colour used
    // again moves to the front without a second entry.
    store->AddColor({1, 2, 3});
    store->AddColor({4, 5, 6});
    store->AddColor({1, 2, 3});
    vm = Open(std::nullopt);
    EXPECT_EQ(Row(*vm), (QList<QColor>{Opaque(1, 2, 3), Opaque(4, 5, 6), filler, filler, filler, filler}));

    // A seventh distinct colour pushes the oldest out of the row, not out of the store.
    for (int i = 0; i < 5; ++i)
        store->AddColor({std::uint8_t(10 * i), 0, 0});
    vm = Open(std::nullopt);
    const QList<QColor> row = Row(*vm);
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row.front(), Opaque(40, 0, 0));
    EXPECT_FALSE(row.contains(Opaque(4, 5, 6)));
    ASSERT_EQ(Recent().size(), 7u);
    EXPECT_EQ(Recent().back(), (RGB{4, 5, 6}));

    // The arrows swap.
    EXPECT_TRUE(vm->IsUpArrowVisible());
    EXPECT_FALSE(vm->IsDownArrowVisible());
    vm->UpArrowCommand()->execute();
    EXPECT_FALSE(vm->IsUpArrowVisible());
    EXPECT_TRUE(vm->IsDownArrowVisible());
    vm->DownArrowCommand()->execute();
    EXPECT_TRUE(vm->IsUpArrowVisible());
    EXPECT_FALSE(vm->IsDownArrowVisible());
}

TEST_F(ColorDialogTest, ChannelTextsSetTheColourOnlyWhenTheyAreDecimalsUpTo255) {
    struct Case {
        const char* text;
        int red;            // the red channel afterwards
        const char* shown;  // the red text afterwards
        int colorChanges;
    };
    const Case cases[] = {
        {"256", 10, "256", 0}, {"-1", 10, "-1", 0},  {"12a", 10, "12a", 0}, {"", 10, "", 0},
        {" 5", 10, " 5", 0},   {"+5", 10, "+5", 0},  {"5.0", 10, "5.0", 0}, {"0x1f", 10, "0x1f", 0},
        {"10", 10, "10", 0},   {"007", 7, "7", 1},   {"0", 0, "0", 1},      {"255", 255, "255", 1},
        {"0255", 255, "255", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto vm = Open(Opaque(10, 20, 30));
        ASSERT_EQ(Texts(*vm), (QStringList{"10", "20", "30"}));
        QSignalSpy colorChanged(vm.get(), &ColorPickerDialogViewModel::ColorChanged);
        vm->SetColorR(QString::fromLatin1(c.text));
        EXPECT_EQ(colorChanged.count(), c.colorChanges);
        EXPECT_EQ(vm->ReadColorAsRGB(), (ColorPickerDialogViewModel::RGB{c.red, 20, 30}));
        EXPECT_EQ(Texts(*vm), (QStringList{QString::fromLatin1(c.shown), "20", "30"}));
        if (c.colorChanges) {
            EXPECT_EQ(vm->Color().alphaF(), 1.0f);
        }
    }
    // Green and blue alike; a refused text is rewritten by the next colour change.
    auto vm = Open(Opaque(10, 20, 30));
    vm->SetColorG(QStringLiteral("300"));
    vm->SetColorB(QStringLiteral("040"));
    EXPECT_EQ(vm->ReadColorAsRGB(), (ColorPickerDialogViewModel::RGB{10, 20, 40}));
    EXPECT_EQ(Texts(*vm), (QStringList{"10", "20", "40"}));
    vm->SetColor(Opaque(1, 2, 3));
    EXPECT_EQ(Texts(*vm), (QStringList{"1", "2", "3"}));
}

TEST_F(ColorDialogTest, AFractionalChannelIsShownAndRecordedTruncated) {
    auto vm = Open(QColor::fromRgbF(0.5f, 0.25f, 0.999f, 1));
    EXPECT_EQ(Texts(*vm), (QStringList{"127", "63", "254"}));
    ASSERT_FALSE(Recent().empty());
    EXPECT_EQ(Recent().front(), (RGB{127, 63, 254}));
}

TEST_F(ColorDialogTest, TappingSwatches) {
    auto vm = Open(QColor(255, 255, 255));
    QSignalSpy colorChanged(vm.get(), &ColorPickerDialogViewModel::ColorChanged);
    editor::ObjectListModel* palette = vm->ColorSwatchItems();
    // The swatch of the current colour changes nothing.
    vm->ApplyColorCommand()->execute(QVariant::fromValue<QObject*>(palette->at(0)));
    EXPECT_EQ(colorChanged.count(), 0);
    vm->ApplyColorCommand()->execute(QVariant::fromValue<QObject*>(palette->at(8)));
    EXPECT_EQ(colorChanged.count(), 1);
    EXPECT_EQ(Texts(*vm), (QStringList{"237", "28", "36"}));
    // The row: the recorded white, then fillers, which set their colour like any swatch.
    editor::ObjectListModel* row = vm->LastUsedColorSwatchItems();
    vm->LastColorClickCmd()->execute(QVariant::fromValue<QObject*>(row->at(0)));
    EXPECT_EQ(vm->Color(), QColor(255, 255, 255));
    vm->LastColorClickCmd()->execute(QVariant::fromValue<QObject*>(row->at(5)));
    EXPECT_EQ(vm->Color(), QColor::fromRgbF(1, 1, 1, 0));
    // Anything but a swatch is ignored.
    const int before = colorChanged.count();
    vm->LastColorClickCmd()->execute(QVariant::fromValue<QObject*>(vm.get()));
    vm->LastColorClickCmd()->execute(QStringLiteral("#ff0000"));
    EXPECT_EQ(colorChanged.count(), before);
}

TEST_F(ColorDialogTest, CancelRecordsTheIncomingColourAndOkTheChosenOne) {
    auto vm = Open(Opaque(1, 2, 3));
    vm->SetColorR(QStringLiteral("200"));
    vm->Close();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->Values().isEmpty());
    EXPECT_EQ(Recent(), (std::vector<RGB>{{1, 2, 3}}));

    closed.reset();
    vm = Open(Opaque(1, 2, 3));
    vm->SetColorR(QStringLiteral("200"));
    vm->Close(QVariant::fromValue(vm->Color()));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->GetValue<QColor>(QStringLiteral("Color")), Opaque(200, 2, 3));
    EXPECT_EQ(Recent(), (std::vector<RGB>{{200, 2, 3}, {1, 2, 3}}));
}

TEST_F(ColorDialogTest, PickColorAndASwatchGetTheChosenColourThroughTheDialogService) {
    ASSERT_NE(fixture.Show(QStringLiteral(
                  "ColorPicker { objectName: \"picker\"; x: 40; y: 40; width: 96; height: 48; color: \"#336699\" }")),
              nullptr);
    editor::EditorServices services;
    services.dialogService = fixture.Harness().Registry().resolve<shell::IDialogService>();
    editor::CraftingMachineCanvasPageViewModel editorVm(std::move(services));
    store->AddColor({9, 9, 9});

    QList<QColor> received;
    const auto pick = [&](QColor current) {
        shell::FireAndForgetSafeAsync(
            editorVm.PickColor(current, [&received](const QColor& color) { received << color; }));
        return QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000);
    };
    const auto answer = [&](const char* button) {
        fixture.Harness().Click(fixture.Find(QString::fromLatin1(button)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
        fixture.Harness().Settle();
    };

    // Typed into the blue text, then OK.
    ASSERT_TRUE(pick(Opaque(10, 20, 30)));
    fixture.Harness().Settle();
    QQuickItem* blue = fixture.Find(QStringLiteral("ColorB"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->property("text").toString(), QStringLiteral("30"));
    EXPECT_EQ(fixture.Find(QStringLiteral("lastUsed0"))->property("color").value<QColor>(), QColor(10, 20, 30));
    fixture.Harness().Click(blue);
    QTest::keyClick(&fixture.Harness().Window(), Qt::Key_A, Qt::ControlModifier);
    fixture.Harness().Type(QStringLiteral("200"));
    fixture.Screenshot(QStringLiteral("color-dialog-typed"));
    answer("confirm");
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(Bytes(received.front()), (RGB{10, 20, 200}));

    // Cancel: nothing received, the incoming colour recorded.
    ASSERT_TRUE(pick(Opaque(40, 50, 60)));
    answer("cancel");
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(Recent(3), (std::vector<RGB>{{40, 50, 60}, {10, 20, 200}, {10, 20, 30}}));

    // A panel swatch: a last-used colour tapped, then OK.
    QQuickItem* picker = fixture.Find(QStringLiteral("picker"));
    QSignalSpy picked(picker, SIGNAL(colorPicked(QColor)));
    QTest::qWait(1100); // past the shared double-tap guard
    fixture.Harness().Click(picker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000));
    fixture.Harness().Settle();
    fixture.Harness().Click(fixture.Find(QStringLiteral("lastUsed2")));
    fixture.Screenshot(QStringLiteral("color-dialog-last-used"));
    answer("confirm");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(Bytes(picked.at(0).at(0).value<QColor>()), (RGB{10, 20, 200}));
    EXPECT_EQ(Bytes(picker->property("color").value<QColor>()), (RGB{10, 20, 200}));
}
