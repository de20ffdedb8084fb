// The colour dialog on the application's row and layout in a real window:
// the palette and the last-used row, the channel texts, taps on swatches and
// tabs, typed channels, what OK, Cancel and a tap beside the dialog record and
// answer, its height following the window, help mode, and the editor's
// PickColor and a panel swatch getting the chosen colour through the real
// dialog service.
#include "ControlFixture.h"
#include "ProbeViewModel.h"

#include "app/AppNavigationTable.h"
#include "controls/colorpicker/ColorF.h"
#include "pages/editor/ColorPickerDialogViewModel.h"
#include "pages/editor/ColorSwatchItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/DialogService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using editor::ColorPickerDialogViewModel;
using editor::ColorSwatchItem;
using testing_support::ControlFixture;

namespace {

using RGB = shell::ColorRGB;

// The application's colour dialog and a help page that records its topic.
shell::NavigationTable ColorDialog(QStringList& log, QPointer<testpages::ProbeViewModel>& help) {
    shell::NavigationTable table;
    const shell::NavigationTable app = app::MakeNavigationTable();
    const auto* row = app.findDialog(QStringLiteral("ColorPickerDialog"));
    EXPECT_NE(row, nullptr);
    if (row)
        table.dialog(row->name, row->module, row->type, row->makeViewModel);
    table.page(QStringLiteral("HelpButtonDialog"), QStringLiteral("Stitchwork.TestPages"), QStringLiteral("ProbePage"),
               [&log, &help](shell::ServiceRegistry&) {
                   auto vm = std::make_unique<testpages::ProbeViewModel>("Help", log);
                   help = vm.get();
                   return vm;
               });
    return table;
}

RGB Bytes(const QColor& c) { return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())}; }
QColor Opaque(int r, int g, int b) { return QColor::fromRgbF(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

class ColorDialogTest : public ::testing::Test {
protected:
    std::shared_ptr<shell::CraftingLastUsedColors> store = std::make_shared<shell::CraftingLastUsedColors>();
    QStringList log;
    QPointer<testpages::ProbeViewModel> help;
    // Tall enough for the whole RGB tab.
    ControlFixture fixture{{800, 900}, ColorDialog(log, help), [this](shell::ServiceRegistry& r, const QString&) {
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

    // Opens the dialog through the dialog service; its result lands in the returned value.
    std::shared_ptr<std::optional<shell::DialogResult>> Show(const QColor& color) {
        auto result = std::make_shared<std::optional<shell::DialogResult>>();
        Dialogs()
            .ShowDialogAsync(QStringLiteral("ColorPickerDialog"), {{QStringLiteral("Color"), QVariant::fromValue(color)}})
            .then([result](shell::DialogResult r) { *result = std::move(r); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000));
        fixture.Harness().Settle();
        return result;
    }
    ColorPickerDialogViewModel* Shown() { return qobject_cast<ColorPickerDialogViewModel*>(Dialogs().TopViewModel()); }
    QQuickItem* Item(const char* name) {
        QQuickItem* item = fixture.Find(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    bool Visible(const char* name) {
        QQuickItem* item = Item(name);
        return item && item->isVisible();
    }
    void Click(const char* name) {
        if (QQuickItem* item = Item(name))
            fixture.Harness().Click(item);
        fixture.Harness().Settle();
    }
    // Replaces the entry's text by typing.
    void TypeInto(const char* name, const QString& text) {
        Click(name);
        QTest::keyClick(&fixture.Harness().Window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&fixture.Harness().Window(), Qt::Key_Delete);
        fixture.Harness().Type(text);
        fixture.Harness().Settle();
    }
    QColor SwatchColor(const char* name) {
        QQuickItem* cell = Item(name);
        auto* swatch = cell ? qobject_cast<ColorSwatchItem*>(cell->property("item").value<QObject*>()) : nullptr;
        return swatch ? swatch->BackgroundColor() : QColor();
    }
    bool WaitClosed(const std::shared_ptr<std::optional<shell::DialogResult>>& result) {
        const bool done = QTest::qWaitFor([&] { return result->has_value(); }, 5000);
        fixture.Harness().Settle();
        return done;
    }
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
        {"5.0", 10, "5.0", 0}, {"0x1f", 10, "0x1f", 0}, {"+-5", 10, "+-5", 0}, {"- 5", 10, "- 5", 0},
        {" ", 10, " ", 0},     {"1 0", 10, "1 0", 0},   {"10", 10, "10", 0},   {"007", 7, "7", 1},
        {"0", 0, "0", 1},      {"255", 255, "255", 1},  {"0255", 255, "255", 1},
        // White space around the number and a sign are allowed.
        {" 5", 5, "5", 1},     {"+5", 5, "5", 1},       {" 255 ", 255, "255", 1}, {"\t-0\n", 0, "0", 1},
        {" +256", 10, " +256", 0},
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
            editorVm.Toolbars()->PickColor(current, [&received](const QColor& color) { received << color; }));
        return QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000);
    };
    const auto answer = [&](const char* button) {
        fixture.Harness().Click(fixture.Find(QString::fromLatin1(button)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
        fixture.Harness().Settle();
    };

    // Typed into the blue text on the RGB tab, then OK.
    ASSERT_TRUE(pick(Opaque(10, 20, 30)));
    fixture.Harness().Settle();
    EXPECT_EQ(SwatchColor("lastUsed0"), QColor(10, 20, 30));
    Click("rgbVisibility");
    QQuickItem* blue = Item("ColorB");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->property("text").toString(), QStringLiteral("30"));
    TypeInto("ColorB", QStringLiteral("200"));
    fixture.Screenshot(QStringLiteral("color-dialog-typed"));
    answer("colorPickerOk");
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(Bytes(received.front()), (RGB{10, 20, 200}));

    // Cancel: nothing received, the incoming colour recorded.
    ASSERT_TRUE(pick(Opaque(40, 50, 60)));
    answer("colorPickerCancel");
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
    answer("colorPickerOk");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(Bytes(picked.at(0).at(0).value<QColor>()), (RGB{10, 20, 200}));
    EXPECT_EQ(Bytes(picker->property("color").value<QColor>()), (RGB{10, 20, 200}));
}

TEST_F(ColorDialogTest, ByClicksTabsSwatchesTypedChannelsAndTheThreeWaysOut) {
    auto result = Show(Opaque(10, 20, 30));
    ColorPickerDialogViewModel* vm = Shown();
    ASSERT_NE(vm, nullptr);
    // The palette first; the last-used row starts with the colour it opened with.
    EXPECT_TRUE(Visible("colorPaletteTabGrid"));
    EXPECT_FALSE(Visible("triangleArea"));
    EXPECT_EQ(SwatchColor("lastUsed0"), Opaque(10, 20, 30));
    EXPECT_EQ(Item("colorPreview")->property("color").value<QColor>(), QColor(10, 20, 30));
    Click("swatch5"); // #000000
    EXPECT_EQ(Item("colorPreview")->property("color").value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(vm->ColorR(), QStringLiteral("0"));
    Click("swatch8"); // #ED1C24
    EXPECT_EQ(Bytes(vm->Color()), (RGB{0xED, 0x1C, 0x24}));

    // The tabs switch what shows and change no colour.
    Click("hslVisibility");
    EXPECT_FALSE(Visible("colorPaletteTabGrid"));
    EXPECT_TRUE(Visible("colorTraingle"));
    EXPECT_TRUE(Visible("HSLSliders1"));
    EXPECT_FALSE(Visible("rgbSliders"));
    fixture.Screenshot(QStringLiteral("color-dialog-hsl"));
    Click("rgbVisibility");
    EXPECT_FALSE(Visible("HSLSliders1"));
    EXPECT_TRUE(Visible("rgbSliders"));
    EXPECT_EQ(Bytes(vm->Color()), (RGB{0xED, 0x1C, 0x24}));
    EXPECT_EQ(Item("ColorR")->property("text").toString(), QStringLiteral("237"));

    // A whole number up to 255, blanks around it allowed, sets the channel;
    // anything else stays as typed and leaves the colour as the last valid
    // text on the way made it.
    struct Typed {
        const char* text;
        int red;
        const char* shown;
    };
    for (const Typed& t : {Typed{"200", 200, "200"}, Typed{"007", 7, "7"}, Typed{" 255 ", 255, "255 "},
                           Typed{"256", 25, "256"}}) {
        SCOPED_TRACE(t.text);
        TypeInto("ColorR", QString::fromLatin1(t.text));
        EXPECT_EQ(vm->ReadColorAsRGB().r, t.red);
        EXPECT_EQ(Item("ColorR")->property("text").toString(), QString::fromLatin1(t.shown));
        EXPECT_EQ(Item("colorPreview")->property("color").value<QColor>().red(), t.red);
    }
    // The triangle follows a typed channel.
    const auto triangle = Item("colorTraingle")->property("selectedColor").value<controls::colorpicker::ColorF>();
    EXPECT_EQ(triangle.ToQColor().red(), 25);
    fixture.Screenshot(QStringLiteral("color-dialog-rgb"));

    // OK answers the colour shown and records it.
    Click("colorPickerOk");
    ASSERT_TRUE(WaitClosed(result));
    EXPECT_FALSE((*result)->Dismissed);
    EXPECT_EQ(Bytes((*result)->Parameters.GetValue<QColor>(QStringLiteral("Color"))), (RGB{25, 0x1C, 0x24}));
    EXPECT_EQ(Recent(2), (std::vector<RGB>{{25, 0x1C, 0x24}, {10, 20, 30}}));

    // Cancel and a tap beside the dialog answer nothing and record nothing new.
    result = Show(Opaque(1, 2, 3));
    EXPECT_EQ(SwatchColor("lastUsed1"), Opaque(25, 0x1C, 0x24));
    Click("swatch0");
    Click("colorPickerCancel");
    ASSERT_TRUE(WaitClosed(result));
    EXPECT_TRUE((*result)->Parameters.Values().isEmpty());
    EXPECT_FALSE((*result)->Dismissed);
    result = Show(Opaque(1, 2, 3));
    Click("swatch0");
    fixture.Harness().ClickAt({8, 8});
    ASSERT_TRUE(WaitClosed(result));
    EXPECT_TRUE((*result)->Parameters.Values().isEmpty());
    EXPECT_TRUE((*result)->Dismissed);
    EXPECT_EQ(Recent(2), (std::vector<RGB>{{1, 2, 3}, {25, 0x1C, 0x24}}));
}

TEST_F(ColorDialogTest, TheDialogFollowsTheWindowsHeight) {
    fixture.Harness().Resize({640, 480});
    auto result = Show(Opaque(10, 20, 30));
    QQuickItem* frame = Item("ColorPickerDialog");
    ASSERT_NE(frame, nullptr);
    QQuickItem* content = Item("tabContentScrollView");
    EXPECT_EQ(frame->width(), 344);
    EXPECT_EQ(frame->height(), 480 - 120);
    const qreal lowTop = content->y();

    // Tall: at most 691, and the tab content moves up for good.
    fixture.Harness().Resize({640, 900});
    EXPECT_EQ(frame->height(), 691);
    EXPECT_EQ(content->y(), lowTop - 8);
    fixture.Screenshot(QStringLiteral("color-dialog-tall"));
    fixture.Harness().Resize({640, 400});
    EXPECT_EQ(frame->height(), 280);
    EXPECT_EQ(content->y(), lowTop - 8);
    EXPECT_EQ(frame->y(), 60);
    fixture.Screenshot(QStringLiteral("color-dialog-low"));
    fixture.Harness().Resize({640, 100});
    EXPECT_LE(frame->height(), 100) << "never taller than the window";
    fixture.Harness().Resize({640, 480});
    fixture.Harness().ClickAt({8, 8});
    ASSERT_TRUE(WaitClosed(result));
}

TEST_F(ColorDialogTest, InHelpModeATapShowsTheTopicInsteadOfActing) {
    auto result = Show(Opaque(10, 20, 30));
    ColorPickerDialogViewModel* vm = Shown();
    ASSERT_NE(vm, nullptr);
    Click("colorPickerHelp");
    ASSERT_TRUE(vm->IsInHelpMode());
    QTest::qWait(1100); // past the shared double-tap guard the help command asks
    fixture.Screenshot(QStringLiteral("color-dialog-help-mode"));
    Click("hslVisibility");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Help OnNavigatedTo"); }, 5000)) << log.join('\n').toStdString();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey")),
              QStringLiteral("helpid_emb_modal_color_picker_color_hsl_tab"));
    QTest::qWait(50);
    EXPECT_FALSE(Visible("HSLSliders1")) << "the tab did not switch";
    EXPECT_FALSE(vm->IsInHelpMode());
    EXPECT_FALSE(result->has_value()) << "still open";
    fixture.Harness().Navigation().GoBackAsync();
    QTest::qWait(1100); // past the double-tap guard of the help command
    Click("colorPickerCancel");
    ASSERT_TRUE(WaitClosed(result));
}
