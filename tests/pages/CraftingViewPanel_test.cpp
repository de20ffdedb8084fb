// The right panel's view page on the editor offscreen, driven by clicks and
// typing: its defaults, the preset sizes and typed sizes, Swap, colours from
// the real colour dialog kept for the next editor, the switches reaching the
// canvas, the grid size's limits and inches.
#include "RightPanelPagesFixture.h"

#include "editor/canvas/EditorCanvasController.h"
#include "editor/catalogue/MaterialSizeItem.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using testing_support::RightPanelPagesTest;
using testing_support::Square;

class ViewPage : public RightPanelPagesTest {
protected:
    void OpenView(int width = 300, int height = 200) {
        Open(testing_support::KyxDesign(Square(40, 40, 50), width, height));
        ASSERT_TRUE(OpenRightPanelPage("ViewButton"));
    }
    QString Preset() {
        return harness.Find(QStringLiteral("SelectedItemLabel"), Item("presetPicker"))->property("text").toString();
    }
    QString PresetText(const char* key) {
        for (editor::MaterialSizeItem* item : Vm()->ViewPanel()->PresetCanvasSizes())
            if (item->Key() == QLatin1String(key))
                return item->Text();
        return {};
    }
    QColor Swatch(const char* name) { return Item(name)->property("color").value<QColor>(); }
    editor::EditorCanvasContent Content() { return Canvas()->Controller().Content(false); }
};

TEST_F(ViewPage, DefaultsSwitchesGridSizeAndColoursKeptForTheNextEditor) {
    OpenView();
    EXPECT_EQ(Swatch("backgroundColorPicker"), QColor(Qt::white));
    EXPECT_EQ(Swatch("gridColorPicker"), QColor(QStringLiteral("#7092BE")));
    EXPECT_EQ(TextIn(Item("gridSize")), QStringLiteral("10.0 mm"));
    EXPECT_TRUE(Item("rulerSwitch")->property("checked").toBool());
    EXPECT_TRUE(Item("gridSwitch")->property("checked").toBool());
    EXPECT_TRUE(Canvas()->Controller().RulersShown());
    Shots(QStringLiteral("view-page"));

    // The switches reach the canvas and the preferences.
    Click("rulerSwitch");
    EXPECT_FALSE(Vm()->ViewPanel()->IsRulerVisible());
    EXPECT_FALSE(Canvas()->Controller().RulersShown());
    EXPECT_FALSE(Item("rulerSwitch")->property("checked").toBool());
    Click("gridSwitch");
    EXPECT_FALSE(Vm()->ViewPanel()->IsGridVisible());
    EXPECT_FALSE(Content().gridVisible);
    Click("gridSwitch");
    EXPECT_TRUE(Content().gridVisible);
    EXPECT_TRUE(Item("gridSwitch")->property("checked").toBool());

    // The grid size is held to 5..50 mm.
    struct Typed {
        const char* text;
        float mm;
        const char* shown;
    };
    for (const Typed& t : {Typed{"100", 50, "50.0 mm"}, Typed{"1", 5, "5.0 mm"}, Typed{"12.5", 12.5f, "12.5 mm"},
                           Typed{"abc", 12.5f, "12.5 mm"}}) {
        SCOPED_TRACE(t.text);
        TypeInto(Item("gridSize"), QString::fromLatin1(t.text));
        EXPECT_FLOAT_EQ(Vm()->ViewPanel()->GridSizeInMm(), t.mm);
        EXPECT_FLOAT_EQ(Content().gridSize, t.mm);
        EXPECT_EQ(TextIn(Item("gridSize")), QString::fromLatin1(t.shown));
    }

    // Colours through the colour dialog: a palette swatch, then OK.
    struct Pick {
        const char* picker;
        const char* swatch;
    };
    for (const Pick& p : {Pick{"backgroundColorPicker", "swatch8"}, Pick{"gridColorPicker", "swatch5"}}) {
        SCOPED_TRACE(p.picker);
        QTest::qWait(1100); // past the swatches' own double-tap guard
        Click(p.picker);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Item("colorPickerOk") != nullptr; }, 5000));
        harness.Settle();
        Click(p.swatch);
        Click("colorPickerOk");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Item("colorPickerOk") == nullptr; }, 5000));
    }
    const QColor background = Vm()->ViewPanel()->BackgroundColor(), grid = Vm()->ViewPanel()->GridColor();
    EXPECT_NE(background, QColor(Qt::white));
    EXPECT_NE(grid, QColor(QStringLiteral("#7092BE")));
    EXPECT_EQ(Swatch("backgroundColorPicker"), background);
    EXPECT_EQ(Swatch("gridColorPicker"), grid);
    EXPECT_EQ(Content().gridColor, gfx::Color(grid.rgba()));

    // The next editor starts with them, the ruler still off.
    shell::NavigationParameters next;
    next.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(testing_support::KyxDesign(Square(40, 40, 50))));
    ASSERT_TRUE(harness.Navigate(QStringLiteral("/CraftingMachineCanvasPage"), next).Success);
    Settle();
    ASSERT_TRUE(OpenRightPanelPage("ViewButton"));
    EXPECT_EQ(Swatch("backgroundColorPicker"), background);
    EXPECT_EQ(Swatch("gridColorPicker"), grid);
    EXPECT_FALSE(Item("rulerSwitch")->property("checked").toBool());
    EXPECT_FLOAT_EQ(Vm()->ViewPanel()->GridSizeInMm(), 12.5f);
}

TEST_F(ViewPage, PresetsTypedSizesAndSwap) {
    OpenView();
    EXPECT_EQ(Preset(), PresetText("custom"));

    // A preset sets the canvas at once.
    Choose("presetPicker", PresetText("a4-portrait"));
    EXPECT_FLOAT_EQ(Vm()->SvgCanvasWidth(), 210);
    EXPECT_FLOAT_EQ(Vm()->SvgCanvasHeight(), 297);
    EXPECT_EQ(TextIn(Item("canvasWidth")), QStringLiteral("210 mm"));
    EXPECT_EQ(TextIn(Item("canvasHeight")), QStringLiteral("297 mm"));
    EXPECT_EQ(Preset(), PresetText("a4-portrait"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Content().sheetWidth == 210 && Content().sheetHeight == 297; }, 3000));

    // Swap turns A4 portrait into landscape.
    Click("swapButton");
    EXPECT_FLOAT_EQ(Vm()->SvgCanvasWidth(), 297);
    EXPECT_FLOAT_EQ(Vm()->SvgCanvasHeight(), 210);
    EXPECT_EQ(Preset(), PresetText("a4-landscape"));
    EXPECT_EQ(TextIn(Item("canvasWidth")), QStringLiteral("297 mm"));

    // Typed sizes select the preset they match, else the custom entry; the
    // limits are 10..4000 mm.
    struct Typed {
        const char* width;
        const char* height;
        float widthMm;
        float heightMm;
        const char* preset;
    };
    for (const Typed& t : {Typed{"305", "305", 305, 305, "custom"},
                           Typed{"210", "297", 210, 297, "a4-portrait"},
                           Typed{"5000", "3", 4000, 10, "custom"}}) {
        SCOPED_TRACE(t.width);
        TypeInto(Item("canvasWidth"), QString::fromLatin1(t.width));
        TypeInto(Item("canvasHeight"), QString::fromLatin1(t.height));
        EXPECT_FLOAT_EQ(Vm()->SvgCanvasWidth(), t.widthMm);
        EXPECT_FLOAT_EQ(Vm()->SvgCanvasHeight(), t.heightMm);
        EXPECT_EQ(Preset(), PresetText(t.preset));
    }
}

TEST_F(ViewPage, UnitsOtherThanMillimetresShowInches) {
    Preferences()->Set(QStringLiteral("Units"), QStringLiteral("in"));
    OpenView();
    const QString inch = QStringLiteral("\u2033");
    EXPECT_TRUE(TextIn(Item("canvasWidth")).startsWith(QStringLiteral("11.81"))) << TextIn(Item("canvasWidth")).toStdString();
    EXPECT_TRUE(TextIn(Item("canvasWidth")).endsWith(inch) || TextIn(Item("canvasWidth")).endsWith(QLatin1Char('"')));
    EXPECT_TRUE(TextIn(Item("gridSize")).startsWith(QStringLiteral("0.394"))) << TextIn(Item("gridSize")).toStdString();
    // Typed inches arrive as millimetres.
    TypeInto(Item("gridSize"), QStringLiteral("1"));
    EXPECT_NEAR(Vm()->ViewPanel()->GridSizeInMm(), 25.4, 1e-4);
    TypeInto(Item("canvasWidth"), QStringLiteral("10"));
    EXPECT_NEAR(Vm()->SvgCanvasWidth(), 254, 1e-3);
    Shot(QStringLiteral("view-page-inches"));
}

} // namespace
