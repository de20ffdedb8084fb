// The transform panel's inputs through the view model and the canvas page's
// controller on real designs: typed sizes after their pause, percentages,
// quarter turns, flips, typed rotation about the axis, arrow keys and the
// length texts.
#include "EditorTestSupport.h"

#include "LocaleScope.h"
#include "editor/canvas/EditorCanvasController.h"
#include "editor/viewmodel/LengthMeasurementMm.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using VM = editor::CraftingMachineCanvasPageViewModel;
using Transform = editor::CraftingTransformPanel;

// An 80 x 40 rectangle, a square and a horizontal line.
const std::string Design = Path("cut", "M40 40 L120 40 L120 80 L40 80 Z") +
                           Path("cut", "M200 40 L240 40 L240 80 L200 80 Z") + Path("cut", "M40 250 L120 250");

struct Page {
    Page() : controller(1, [] { return std::chrono::milliseconds(0); }) {
        editor.Open(OpenKyx(Design));
        controller.SetViewModel(editor.vm.get());
        controller.SetViewSize(QSizeF(1000, 800));
        controller.ZoomToCanvas();
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    }
    ~Page() { shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false; }
    VM& Vm() { return *editor.vm; }
    document::ICraftingDocument& Doc() { return editor.Doc(); }
    void Select(std::initializer_list<int> indices) {
        Vm().OnSelectNone();
        for (int index : indices)
            Vm().SetSelectedElement(Doc().RootElement()->Children()[static_cast<size_t>(index)].get(), true);
    }
    gfx::Rect Bounds() { return *BoundsOf(Doc().SelectedObjects().toVector()); }
    editor::SvgSelectionRectangle& Box() { return *controller.SelectionRectangle(); }
    // Waits out the panel's pause: the typed value lands as one entry.
    bool Settled(int undoEntries) {
        return QTest::qWaitFor([&] { return UndoCount(Doc()) == undoEntries; }, 3000);
    }

    EditorFixture editor;
    editor::EditorCanvasController controller;
};

gfx::Point Centre(const gfx::Rect& r) { return {r.centerX(), r.top + r.height() * 0.5f}; }

void ExpectRect(const gfx::Rect& r, float left, float top, float right, float bottom) {
    EXPECT_NEAR(r.left, left, 1e-3);
    EXPECT_NEAR(r.top, top, 1e-3);
    EXPECT_NEAR(r.right, right, 1e-3);
    EXPECT_NEAR(r.bottom, bottom, 1e-3);
}

TEST(TransformInputs, TypedSidesApplyOnceAfterThePauseAboutTheCentre) {
    struct Row {
        const char* name;
        bool lock;
        bool height;              // the height field, else the width field
        std::vector<double> keys; // what the field holds after each keystroke
        double otherShownAtOnce;  // the other field while typing
        int entries;
        gfx::Rect expected;
    };
    const Row rows[] = {
        {"width 120 with the lock on", true, false, {1, 12, 120}, 60, 1, gfx::Rect::fromLTRB(20, 30, 140, 90)},
        {"height 20 with the lock on", true, true, {2, 20}, 40, 1, gfx::Rect::fromLTRB(60, 50, 100, 70)},
        {"width 120 with the lock off", false, false, {1, 12, 120}, 40, 1, gfx::Rect::fromLTRB(20, 40, 140, 80)},
        {"height 60 with the lock off", false, true, {6, 60}, 80, 1, gfx::Rect::fromLTRB(40, 30, 120, 90)},
        {"the current width with the lock on", true, false, {80}, 40, 0, gfx::Rect::fromLTRB(40, 40, 120, 80)},
        {"the current width with the lock off", false, false, {8, 80}, 40, 0, gfx::Rect::fromLTRB(40, 40, 120, 80)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page page;
        page.Select({0});
        page.Vm().Transform()->SetTransformLockProportions(row.lock);
        const int drawn = page.Vm().SvgElementCounter();
        for (double key : row.keys) {
            if (row.height) {
                page.Vm().Transform()->SetSelectionHeightInMm(key);
                page.Vm().Transform()->SelectionHeightChangedCmd()->execute();
            } else {
                page.Vm().Transform()->SetSelectionWidthInMm(key);
                page.Vm().Transform()->SelectionWidthChangedCmd()->execute();
            }
        }
        const editor::CraftingTransformPanel& transform = *page.Vm().Transform();
        EXPECT_NEAR(row.height ? transform.SelectionWidthInMm() : transform.SelectionHeightInMm(),
                    row.otherShownAtOnce, 1e-4)
            << "the other field";
        EXPECT_EQ(UndoCount(page.Doc()), 0) << "nothing before the pause";
        if (row.entries == 0)
            QTest::qWait(400);
        else
            EXPECT_TRUE(page.Settled(1));
        QTest::qWait(50);
        EXPECT_EQ(UndoCount(page.Doc()), row.entries);
        EXPECT_EQ(page.Vm().SvgElementCounter(), drawn + row.entries);
        ExpectRect(page.Bounds(), row.expected.left, row.expected.top, row.expected.right, row.expected.bottom);
        ExpectRect(page.Box().Bounds(), row.expected.left, row.expected.top, row.expected.right, row.expected.bottom);
    }
}

TEST(TransformInputs, AFlatSelectionKeepsItsZeroSide) {
    Page page;
    page.Select({2});
    EXPECT_FALSE(page.Vm().Transform()->EffectiveTransformLockProportions());
    EXPECT_TRUE(page.Vm().Transform()->TransformLockProportions());
    page.Vm().Transform()->OnSelectedWidthHeightChangedProportionally(160, false);
    ExpectRect(page.Bounds(), 0, 250, 160, 250);

    // The page leaves a side below a millionth alone.
    const std::string before = SaveKyx(page.Doc());
    page.controller.OnSetWidthOrHeightFromPanel(&page.Box(), 10, editor::WH::height);
    EXPECT_EQ(SaveKyx(page.Doc()), before);
}

TEST(TransformInputs, PercentagesRoundHalfToEvenAndTheOtherFollowsTheResult) {
    Page page;
    page.Select({0});
    page.Vm().Transform()->SetTransformLockProportions(false);
    // Widths over the 80 mm base whose ratios are exact binary halves of a tenth.
    const std::pair<double, double> rows[] = {{5, 6.2}, {15, 18.8}, {85, 106.2}, {100, 125}, {80, 100}};
    for (const auto& [width, percentage] : rows) {
        SCOPED_TRACE(width);
        page.Vm().Transform()->SetSelectionWidthInMm(width);
        EXPECT_DOUBLE_EQ(page.Vm().Transform()->CalculateUpdatedWidthHeightPercentages().first, percentage);
    }

    // 50 % of the width with the lock on halves both sides as one entry.
    page.Vm().Transform()->SetSelectionWidthInMm(80);
    page.Vm().Transform()->SetTransformLockProportions(true);
    page.Vm().Transform()->SetSelectionWidthPercentage(50);
    page.Vm().Transform()->SelectionWidthPercentageCmd()->execute();
    EXPECT_EQ(UndoCount(page.Doc()), 1);
    ExpectRect(page.Bounds(), 60, 50, 100, 70);
    EXPECT_DOUBLE_EQ(page.Vm().Transform()->SelectionHeightPercentage(), 50) << "worked out from the size reached";

    // Off, only the width changes; a new selection starts again at 100 %.
    page.Vm().Transform()->SetTransformLockProportions(false);
    page.Vm().Transform()->SetSelectionWidthPercentage(200);
    page.Vm().Transform()->OnSelectionWidthPercentageChanged();
    ExpectRect(page.Bounds(), 0, 50, 160, 70);
    EXPECT_DOUBLE_EQ(page.Vm().Transform()->SelectionHeightPercentage(), 50);
    page.Select({1});
    EXPECT_DOUBLE_EQ(page.Vm().Transform()->SelectionWidthPercentage(), 100);
    EXPECT_DOUBLE_EQ(page.Vm().Transform()->SelectionHeightPercentage(), 100);
}

double BoxDegrees(Page& page) { return page.Box().RotationInRadians() * 180 / 3.14159265358979; }

TEST(TransformInputs, StepTurnsWrapIntoHalfATurnEitherWay) {
    struct Row {
        double from;
        void (Transform::*turn)();
        double expected;
    };
    const Row rows[] = {
        {135, &Transform::OnRotate90, -135}, {180, &Transform::OnRotate45, -135}, {0, &Transform::OnRotate90, 90},
        {-135, &Transform::OnRotate45, -90}, {170, &Transform::OnRotate45, -145}, {-90, &Transform::OnRotate90, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        Page page;
        page.Select({1});
        const gfx::Point centre = Centre(page.Bounds());
        page.Vm().Transform()->SetTransformRotation(row.from);
        page.Vm().Transform()->OnTransformRotationChanged();
        (page.Vm().Transform()->*row.turn)();
        EXPECT_NEAR(page.Vm().Transform()->TransformRotation(), row.expected, 1e-9);
        EXPECT_NEAR(BoxDegrees(page), row.expected, 0.01);
        EXPECT_EQ(UndoCount(page.Doc()), row.from == 0 ? 1 : 2) << "each turn that moves is one entry";
        EXPECT_NEAR(Centre(page.Bounds()).x, centre.x, 1e-3);
        EXPECT_NEAR(Centre(page.Bounds()).y, centre.y, 1e-3);
    }
}

TEST(TransformInputs, FlipsOfATurnedBoxMirrorItsAngleAboutTheCentre) {
    struct Row {
        const char* name;
        void (Transform::*flip)();
        double expected;
    };
    const Row rows[] = {{"up-down", &Transform::OnFlipUpDown, 150}, {"left-right", &Transform::OnFlipLeftRight, -30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page page;
        page.Select({0, 1});
        page.Vm().Transform()->SetTransformRotation(30);
        page.Vm().Transform()->OnTransformRotationChanged();
        const gfx::Rect turned = page.Bounds();
        const gfx::Point centre = Centre(page.Box().Bounds());
        const int selected = page.Vm().SelectedSvgElementCounter();
        const editor::SvgSelectionRectangle* box = &page.Box();

        (page.Vm().Transform()->*row.flip)();

        EXPECT_NEAR(page.Vm().Transform()->TransformRotation(), row.expected, 1e-9);
        EXPECT_NEAR(BoxDegrees(page), row.expected, 0.01);
        EXPECT_NEAR(Centre(page.Box().Bounds()).x, centre.x, 1e-3);
        EXPECT_NEAR(Centre(page.Box().Bounds()).y, centre.y, 1e-3);
        // A mirror of the turned pair in a line through the centre.
        const gfx::Rect flipped = page.Bounds();
        EXPECT_NEAR(flipped.width(), turned.width(), 1e-3);
        EXPECT_NEAR(flipped.height(), turned.height(), 1e-3);
        EXPECT_NEAR(Centre(flipped).x - centre.x, row.expected < 0 ? centre.x - Centre(turned).x : Centre(turned).x - centre.x, 1e-3);
        EXPECT_EQ(UndoCount(page.Doc()), 2);
        EXPECT_EQ(page.Vm().SelectedSvgElementCounter(), selected) << "the same box stays";
        EXPECT_EQ(&page.Box(), box);
    }
}

TEST(TransformInputs, TypedRotationTurnsAboutTheAxisAfterThePause) {
    Page page;
    page.Select({1});
    page.Box().SetRotationAxisPoint({200, 40});
    page.Vm().Transform()->SetTransformRotation(9);
    page.Vm().Transform()->OnTransformRotationChangedOnTimer();
    page.Vm().Transform()->SetTransformRotation(90);
    page.Vm().Transform()->OnTransformRotationChangedOnTimer();
    EXPECT_EQ(UndoCount(page.Doc()), 0);
    ASSERT_TRUE(page.Settled(1));
    QTest::qWait(50);
    EXPECT_EQ(UndoCount(page.Doc()), 1) << "only the last typed angle";
    ExpectRect(page.Bounds(), 160, 40, 200, 80);
    // The same angle again applies nothing.
    page.Vm().Transform()->OnTransformRotationChanged();
    EXPECT_EQ(UndoCount(page.Doc()), 1);
}

TEST(TransformInputs, ArrowKeysMoveEverySelectedElementAsOneEntry) {
    Page page;
    page.Select({0, 1});
    const gfx::Rect before = page.Bounds();
    const int drawn = page.Vm().SvgElementCounter();
    const int selected = page.Vm().SelectedSvgElementCounter();
    page.Vm().OnMove(1, 0);
    EXPECT_EQ(UndoCount(page.Doc()), 1);
    EXPECT_EQ(page.Vm().SvgElementCounter(), drawn + 1) << "one repaint and one new box per key";
    EXPECT_EQ(page.Vm().SelectedSvgElementCounter(), selected + 1);
    page.Vm().OnMove(0, -1);
    ExpectRect(page.Bounds(), before.left + 1, before.top - 1, before.right + 1, before.bottom - 1);
    EXPECT_EQ(UndoCount(page.Doc()), 2);

    shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = true;
    page.Vm().OnMove(1, 0);
    shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    page.Select({});
    page.Vm().OnMove(1, 0);
    EXPECT_EQ(UndoCount(page.Doc()), 2) << "a panel open or nothing selected records nothing";
    page.Select({0, 1});
    ExpectRect(page.Bounds(), before.left + 1, before.top - 1, before.right + 1, before.bottom - 1);
}

TEST(TransformInputs, LengthTextsFollowTheCultureAndTheUnit) {
    struct Row {
        const char* culture;
        const char* mm;           // 1234.5 in the general form
        const char* fixed;        // 1234.5678 with two decimals
        const char* inches;       // 25.4 as inches with three decimals
    };
    const Row rows[] = {
        {"en_GB", "1234.5 mm", "1,234.57 mm", "1.000\u2033"},
        {"de_DE", "1234,5 mm", "1.234,57 mm", "1,000\u2033"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.culture);
        testing_support::LocaleScope culture(row.culture);
        editor::LengthMeasurementMm length;
        length.Mm = *core::Decimal::parse("1234.5");
        EXPECT_EQ(length.ToString(), QString::fromUtf8(row.mm));
        length.Mm = *core::Decimal::parse("1234.5678");
        length.MmDp = 2;
        EXPECT_EQ(length.ValueInMm(), QString::fromUtf8(row.fixed));
        length.Mm = *core::Decimal::parse("25.4");
        length.InchMode = editor::EInchMode::inch3dp;
        EXPECT_EQ(length.ValueInInches(), QString::fromUtf8(row.inches));
    }
    // French groups with its own separator, whatever the platform makes it.
    testing_support::LocaleScope french("fr_FR");
    editor::LengthMeasurementMm length;
    length.SetDmm(123456);
    length.MmDp = 1;
    EXPECT_EQ(length.ValueInMm(), QLocale().toString(12345.6, 'f', 1) + QStringLiteral(" mm"));
    length.InchFraction = QStringLiteral("486 1/8");
    EXPECT_EQ(length.ValueInInches(), QLocale().toString(12345.6, 'f', 1) + QStringLiteral(" mm (486 1/8\u2033)"));

    // The unit preference picks the text; an unknown mode is an error.
    EditorFixture f;
    f.preferences->Set(QStringLiteral("Units"), QStringLiteral("inch"));
    editor::LengthMeasurementMm inches(f.preferences.get());
    inches.Mm = 127;
    inches.InchMode = editor::EInchMode::inch3dp;
    EXPECT_EQ(inches.ToString(), QLocale().toString(5.0, 'f', 3) + QStringLiteral("\u2033"));
    inches.InchMode = static_cast<editor::EInchMode>(7);
    EXPECT_THROW(inches.ToString(), std::invalid_argument);
    try {
        (void)inches.ValueInInches();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown InchMode value - 7");
    }
    editor::LengthMeasurementMm same;
    same.SetDmm(1270);
    EXPECT_TRUE(same.Equals(inches));
    EXPECT_EQ(same.GetHashCode(), inches.GetHashCode());
}

} // namespace
