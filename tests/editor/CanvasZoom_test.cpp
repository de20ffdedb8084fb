// Zooming the editor canvas without a window: the fit with its screen-mm
// margin, the zoom rectangle the page's overlays leave, zooms about points
// and the view's middle, and the scale's limits.
#include "EditorTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using editor::EditorCanvasController;

struct Zoomed {
    explicit Zoomed(QSizeF view = QSizeF(1000, 600), bool rulers = true) {
        editor.Open(OpenKyx("", 300, 200));
        editor.vm->ViewPanel()->SetIsRulerVisible(rulers);
        controller.SetViewModel(editor.vm.get());
        controller.SetViewSize(view);
    }
    float Scale() const { return editor.vm->DrawMatrix().getScaleX(); }
    EditorFixture editor;
    EditorCanvasController controller;
};

TEST(CanvasZoom, TheZoomRectangleIsWhatRulersStripAndPanelLeave) {
    struct Row {
        const char* name;
        bool rulers;
        editor::ZoomOverlayGeometry overlays;
        gfx::Rect expected;
    };
    const QRectF home(0, 0, 240, 40);
    const QRectF strip(0, 500, 1000, 100);
    const QRectF panel(700, 40, 300, 460);
    const Row rows[] = {
        {"nothing over the view", false, {}, gfx::Rect::fromLTRB(0, 0, 1000, 600)},
        {"rulers", true, {}, gfx::Rect::fromLTRB(100, 100, 1000, 600)},
        {"home bar, strip hidden", false, {home, strip, panel, false, false, {}}, gfx::Rect::fromLTRB(1000, 40, 1000, 600)},
        {"home bar and strip", false, {home, strip, panel, true, false, {}}, gfx::Rect::fromLTRB(240, 40, 1000, 500)},
        {"strip and panel", false, {home, strip, panel, true, true, {}}, gfx::Rect::fromLTRB(240, 40, 700, 500)},
        {"rulers win over bar and strip", true, {home, strip, panel, true, true, {}},
         gfx::Rect::fromLTRB(100, 100, 700, 500)},
        // Below it by the reach of a rotation handle (35) and its grip (12).
        {"the zoom bar in a row of its own", true, {home, strip, panel, true, true, QRectF(68, 68, 292, 52)},
         gfx::Rect::fromLTRB(100, 167, 700, 500)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Zoomed z(QSizeF(1000, 600), row.rulers);
        z.controller.SetZoomOverlayGeometry(row.overlays);
        EXPECT_EQ(z.controller.CalculateZoomCanvasRectangle(), row.expected);
    }
}

TEST(CanvasZoom, FittingTheSheetLeavesFiveScreenMillimetres) {
    struct Row {
        bool rulers;
        float density;
        float scale;
        gfx::Point centre; // the sheet's centre in view pixels
    };
    // pad = 5 * 2 / 25.4 * 160 * d; s = min((zw * d - pad) / 300, (zh * d - pad) / 200)
    const Row rows[] = {
        {false, 1, 2.6850393f, {500, 300}},
        {true, 1, (500 - 62.992126f) / 200, {550, 350}},
        {false, 2, (1200 - 125.98425f) / 200, {1000, 600}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rulers);
        EditorFixture editor;
        editor.Open(OpenKyx("", 300, 200));
        editor.vm->ViewPanel()->SetIsRulerVisible(row.rulers);
        EditorCanvasController controller(row.density);
        controller.SetViewModel(editor.vm.get());
        controller.SetViewSize(QSizeF(1000, 600));
        controller.ZoomToCanvas();
        EXPECT_NEAR(editor.vm->DrawMatrix().getScaleX(), row.scale, 1e-5);
        const gfx::Point centre = controller.PaintMatrix().mapPoint({150, 100});
        EXPECT_NEAR(centre.x, row.centre.x, 1e-3);
        EXPECT_NEAR(centre.y, row.centre.y, 1e-3);
    }
}

TEST(CanvasZoom, ZoomRequestsKeepTheMiddleAndPointsKeepTheirPixel) {
    Zoomed z;
    z.controller.ZoomToCanvas();
    const float fitted = z.Scale();
    const gfx::Point middle = z.controller.PaintMatrix().invert()->mapPoint({500, 300});

    // Each raise zooms once more, even with the same value.
    z.editor.vm->ViewPanel()->OnZoomIn();
    z.editor.vm->ViewPanel()->OnZoomIn();
    EXPECT_NEAR(z.Scale(), fitted * 1.21f, 1e-4);
    z.editor.vm->ViewPanel()->OnZoomOut();
    z.editor.vm->ViewPanel()->OnZoomOut();
    EXPECT_NEAR(z.Scale(), fitted, 1e-5);
    const gfx::Point back = z.controller.PaintMatrix().mapPoint(middle);
    EXPECT_NEAR(back.x, 500, 1e-2);
    EXPECT_NEAR(back.y, 300, 1e-2);

    for (const gfx::Point anchor : {gfx::Point{30, 170}, gfx::Point{-40, 250.5f}}) {
        const gfx::Point pixel = z.controller.PaintMatrix().mapPoint(anchor);
        z.controller.OnZoom(137.5, anchor);
        const gfx::Point stayed = z.controller.PaintMatrix().mapPoint(anchor);
        EXPECT_NEAR(stayed.x, pixel.x, 1e-2);
        EXPECT_NEAR(stayed.y, pixel.y, 1e-2);
    }
}

TEST(CanvasZoom, OnlyASheetThatChangedSizeIsFittedAfterTheSizeSettles) {
    using editor::CraftingMachineCanvasPageViewModel;
    // Opening sets the size fields (300 x 300 before, 300 x 200 now): a zoom
    // begun before their change settles stays.
    Zoomed z;
    z.controller.ZoomToCanvas();
    const float fitted = z.Scale();
    for (int i = 0; i < 3; ++i)
        z.editor.vm->ViewPanel()->OnZoomIn();
    QTest::qWait(CraftingMachineCanvasPageViewModel::CanvasSizeDebounceMs + 150);
    EXPECT_NEAR(z.Scale(), fitted * 1.331f, 1e-4) << "the opened sheet keeps its size and the zoom";

    // A size the sheet already has fits nothing; a new one is fitted once it settles.
    z.editor.vm->SetSvgCanvasHeight(250);
    z.editor.vm->SetSvgCanvasHeight(200);
    QTest::qWait(CraftingMachineCanvasPageViewModel::CanvasSizeDebounceMs + 150);
    EXPECT_NEAR(z.Scale(), fitted * 1.331f, 1e-4);
    z.editor.vm->SetSvgCanvasHeight(250);
    QTest::qWait(CraftingMachineCanvasPageViewModel::CanvasSizeDebounceMs + 150);
    EXPECT_FLOAT_EQ(z.editor.Doc().HeightInMm(), 250);
    // (500 - 62.992126) / 250 with the rulers' 100 dips taken.
    EXPECT_NEAR(z.Scale(), (500 - 62.992126f) / 250, 1e-5);
}

TEST(CanvasZoom, TheScaleStaysWithinItsLimits) {
    Zoomed z;
    z.controller.ZoomToCanvas();
    for (int i = 0; i < 200; ++i)
        z.editor.vm->ViewPanel()->PointerWheelZoomIn();
    EXPECT_FLOAT_EQ(z.Scale(), EditorCanvasController::MaxScale);
    const gfx::Point anchor{10, 10};
    const gfx::Point pixel = z.controller.PaintMatrix().mapPoint(anchor);
    z.controller.OnZoom(110, anchor);
    EXPECT_FLOAT_EQ(z.Scale(), EditorCanvasController::MaxScale);
    EXPECT_NEAR(z.controller.PaintMatrix().mapPoint(anchor).x, pixel.x, 1e-2) << "a clamped zoom moves nothing";

    for (int i = 0; i < 400; ++i)
        z.editor.vm->ViewPanel()->PointerWheelZoomOut();
    EXPECT_FLOAT_EQ(z.Scale(), EditorCanvasController::MinScale);

    // A fit of a tiny rectangle stops at the largest scale.
    z.controller.ZoomToRectangle(gfx::Rect::fromLTRB(10, 10, 10.0001f, 10.0001f));
    EXPECT_FLOAT_EQ(z.Scale(), EditorCanvasController::MaxScale);
    // A point has nothing to fit: the view stays.
    z.controller.ZoomToRectangle(gfx::Rect::fromLTRB(5, 5, 5, 5));
    EXPECT_FLOAT_EQ(z.Scale(), EditorCanvasController::MaxScale);
}

TEST(CanvasZoom, ZoomToSelectionWithNothingToShowKeepsTheView) {
    Zoomed z;
    z.controller.ZoomToCanvas();
    const gfx::Matrix before = z.editor.vm->DrawMatrix();
    z.editor.vm->ViewPanel()->ZoomToSelection();
    EXPECT_EQ(z.editor.vm->DrawMatrix(), before);

    EditorFixture editor;
    editor.Open(OpenKyx(Path("cut", "M100 50 L140 50 L140 70 L100 70 Z"), 300, 200));
    editor.vm->ViewPanel()->SetIsRulerVisible(false);
    EditorCanvasController controller;
    controller.SetViewModel(editor.vm.get());
    controller.SetViewSize(QSizeF(1000, 600));
    editor.vm->ViewPanel()->ZoomToSelection();
    // Nothing selected: all elements fit, about their centre (stroke excluded).
    const gfx::Point centre = controller.PaintMatrix().mapPoint({120, 60});
    EXPECT_NEAR(centre.x, 500, 1e-2);
    EXPECT_NEAR(centre.y, 300, 1e-2);
}

} // namespace

namespace {

TEST(CanvasZoom, OnlyAResizeInBothDirectionsRecentresTheView) {
    Zoomed z(QSizeF(1000, 600), false);
    z.controller.ZoomToCanvas();
    z.controller.OnZoom(300, {80, 60});
    const auto middle = [&z] {
        const gfx::Rect r = z.controller.CalculateZoomCanvasRectangle();
        return z.controller.PaintMatrix().invert()->mapPoint(r.center());
    };
    ASSERT_TRUE(z.controller.BeginPaintPass());

    // Wider only: the view stays where it is.
    const gfx::Matrix before = z.editor.vm->DrawMatrix();
    z.controller.SetViewSize(QSizeF(1200, 600));
    EXPECT_EQ(z.editor.vm->DrawMatrix(), before);
    ASSERT_TRUE(z.controller.BeginPaintPass());
    const gfx::Point shown = middle();

    // Turned: the point in the middle before comes back to the middle.
    z.controller.SetViewSize(QSizeF(700, 900));
    EXPECT_NE(z.editor.vm->DrawMatrix(), before);
    const gfx::Point now = middle();
    EXPECT_NEAR(now.x, shown.x, 1e-2);
    EXPECT_NEAR(now.y, shown.y, 1e-2);
    EXPECT_EQ(z.controller.ZoomCenter().Count(), 1u);
    EXPECT_FLOAT_EQ(z.Scale(), before.getScaleX()) << "the scale is kept";
}

} // namespace
