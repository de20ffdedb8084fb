// Pointer gestures through the editor canvas's controller on a real design,
// without a window: moving, corner scaling, turning, the rotation axis,
// panning, the zoom fit, and the touch modes' bands.
#include "EditorTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"
#include "shell/menu/RightClickEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

using editor::EditorCanvasController;
using geometry::TouchActionType;

// The editor on the fixture (a print square 40..120 mm, a cut circle and a
// group of two paths), in a 1000 x 800 dip view fitted to the sheet.
struct Canvas {
    explicit Canvas(float density = 1)
        : controller(density, [this] { return std::chrono::milliseconds(now); }) {
        editor.Open(OpenKyx(Elements()));
        controller.SetViewModel(editor.vm.get());
        controller.SetViewSize(QSizeF(1000, 800));
        controller.ZoomToCanvas();
    }
    static std::string Elements() {
        const std::string text = FixtureKyx();
        const size_t begin = text.find('\n') + 1;
        return text.substr(begin, text.rfind("</kyx>") - begin);
    }
    void Send(TouchActionType type, gfx::Point document) {
        SendView(type, controller.PaintMatrix().mapPoint(document));
    }
    void SendView(TouchActionType type, gfx::Point view) {
        now += 20;
        controller.OnTouch({0, type, view});
    }
    void Tap(gfx::Point at) {
        Send(TouchActionType::Pressed, at);
        Send(TouchActionType::Released, at);
    }
    void Drag(gfx::Point from, gfx::Point to, int steps = 10) {
        Send(TouchActionType::Pressed, from);
        for (int i = 1; i <= steps; ++i)
            Send(TouchActionType::Moved, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        Send(TouchActionType::Released, to);
    }
    document::ICraftingDocumentElement* Square() { return editor.Doc().RootElement()->Children()[0].get(); }
    gfx::Rect SquareBounds() { return *BoundsOf({Square()}); }
    editor::SvgSelectionRectangle& Box() { return *controller.SelectionRectangle(); }
    gfx::Point RotationHandle() {
        Box().OverlayShapes(); // handles are sized by the dip a paint measures
        const gfx::Rect r = *Box().RotationHandlePaths().front().SKPath.bounds();
        return {r.centerX(), r.top + r.height() * 0.5f};
    }
    // Drags the rotation handle along its circle about the pivot by the angle.
    void Turn(float radians) {
        const gfx::Point grip = RotationHandle();
        const gfx::Point pivot = Box().RotationAxisPoint();
        const float radius = std::hypot(grip.x - pivot.x, grip.y - pivot.y);
        const float start = std::atan2(grip.y - pivot.y, grip.x - pivot.x);
        const auto at = [&](float angle) {
            return gfx::Point{pivot.x + radius * std::cos(angle), pivot.y + radius * std::sin(angle)};
        };
        Send(TouchActionType::Pressed, grip);
        for (int i = 1; i <= 30; ++i)
            Send(TouchActionType::Moved, at(start + radians * i / 30));
        Send(TouchActionType::Released, at(start + radians));
    }

    long long now = 1000;
    EditorFixture editor;
    EditorCanvasController controller;
};

gfx::Point Centre(const gfx::Rect& r) { return {r.centerX(), r.top + r.height() * 0.5f}; }

TEST(EditorCanvasGestures, DragMovesTheSelectionExactlyAtBothDensities) {
    for (const float density : {1.0f, 2.0f}) {
        SCOPED_TRACE(density);
        Canvas canvas(density);
        // Nothing selected: the first drag selects the square and leaves it.
        canvas.Drag({80, 80}, {90, 85});
        EXPECT_EQ(canvas.SquareBounds(), gfx::Rect::fromLTRB(40, 40, 120, 120));
        EXPECT_EQ(canvas.editor.Doc().SelectedObjects().toVector().size(), 1u);
        EXPECT_EQ(UndoCount(canvas.editor.Doc()), 0) << "selecting by a drag adds no undo entry";

        // Off the centre, where the rotation axis mark sits.
        canvas.Drag({60, 60}, {73.5f, 51.25f});
        const gfx::Rect moved = canvas.SquareBounds();
        EXPECT_NEAR(moved.left, 53.5, 1e-3);
        EXPECT_NEAR(moved.top, 31.25, 1e-3);
        EXPECT_NEAR(moved.width(), 80, 1e-3);
        EXPECT_EQ(UndoCount(canvas.editor.Doc()), 1);
        EXPECT_NEAR(canvas.Box().Bounds().left, 53.5, 1e-3) << "the box went along";
    }
}

TEST(EditorCanvasGestures, CornerScaleKeepsTheCentreAndStopsAtIt) {
    Canvas canvas;
    canvas.Tap({80, 80});
    ASSERT_NE(canvas.controller.SelectionRectangle(), nullptr);
    canvas.Drag({120, 120}, {140, 140});
    EXPECT_NEAR(canvas.SquareBounds().left, 20, 1e-2);
    EXPECT_NEAR(canvas.SquareBounds().right, 140, 1e-2);
    EXPECT_NEAR(Centre(canvas.SquareBounds()).y, 80, 1e-2);
    EXPECT_EQ(UndoCount(canvas.editor.Doc()), 1);

    // Dragged across the centre the box would turn inside out: those steps are refused.
    canvas.Drag({140, 140}, {40, 40}, 20);
    const gfx::Rect shrunk = canvas.SquareBounds();
    EXPECT_GT(canvas.Box().ScaleX(), 0);
    EXPECT_GT(shrunk.width(), 0);
    EXPECT_LT(shrunk.width(), 20);
    EXPECT_NEAR(Centre(shrunk).x, 80, 1e-2);
    EXPECT_NEAR(Centre(shrunk).y, 80, 1e-2);
}

TEST(EditorCanvasGestures, LockedCornerScaleFollowsTheSideOfTheDiagonalBlendingWithinFiveDegrees) {
    struct Row {
        const char* name;
        gfx::Point to; // from the bottom-right corner (120, 120); the centre is (80, 80)
        float expectedWidth;
    };
    const float diagonal = 45 * std::numbers::pi_v<float> / 180;
    const float offBy = 2.5f * std::numbers::pi_v<float> / 180;
    const float reach = 70.0f;
    const Row rows[] = {
        {"sideways follows x", {150, 120}, 140},
        {"downwards follows y", {120, 160}, 160},
        {"on the diagonal", {130, 130}, 100},
        // 2.5 degrees off: a blend of the two ratios, neither alone.
        {"just off the diagonal",
         {80 + reach * std::cos(diagonal - offBy), 80 + reach * std::sin(diagonal - offBy)},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Canvas canvas;
        canvas.Tap({80, 80});
        canvas.Drag({120, 120}, row.to, 1);
        const gfx::Rect r = canvas.SquareBounds();
        EXPECT_NEAR(r.width(), r.height(), 1e-2) << "proportions stay locked";
        if (row.expectedWidth > 0) {
            EXPECT_NEAR(r.width(), row.expectedWidth, 1e-2);
        } else {
            const float rx = (row.to.x - 80) / 40, ry = (row.to.y - 80) / 40;
            EXPECT_GT(r.width(), 80 * std::min(rx, ry) + 0.1f);
            EXPECT_LT(r.width(), 80 * std::max(rx, ry) - 0.1f);
        }
    }
}

TEST(EditorCanvasGestures, TurningAboutTheCentreAndAboutAMovedAxis) {
    Canvas canvas;
    canvas.Tap({80, 80});
    canvas.Turn(std::numbers::pi_v<float> / 4);
    const gfx::Rect turned = canvas.SquareBounds();
    EXPECT_NEAR(turned.width(), 80 * std::numbers::sqrt2_v<float>, 0.05);
    EXPECT_NEAR(Centre(turned).x, 80, 1e-2);
    EXPECT_NEAR(Centre(turned).y, 80, 1e-2);
    EXPECT_NEAR(canvas.editor.vm->Transform()->TransformRotation(), 45, 0.05);
    EXPECT_EQ(UndoCount(canvas.editor.Doc()), 1);

    // Moving the axis changes nothing but the pivot; the next turn goes about it.
    canvas.Drag(canvas.Box().RotationAxisPoint(), {120, 80});
    EXPECT_EQ(UndoCount(canvas.editor.Doc()), 1) << "moving the axis adds no undo entry";
    EXPECT_NEAR(Centre(canvas.SquareBounds()).x, 80, 1e-2);
    canvas.Turn(std::numbers::pi_v<float> / 2);
    const gfx::Point centre = Centre(canvas.SquareBounds());
    EXPECT_NEAR(centre.x, 120, 0.05);
    EXPECT_NEAR(centre.y, 40, 0.05);
    EXPECT_EQ(UndoCount(canvas.editor.Doc()), 2);
}

TEST(EditorCanvasGestures, SlowTurnsAreNotSwallowedByTheBoxRounding) {
    Canvas canvas;
    canvas.Tap({80, 80});
    // 300 steps of 0.03 degrees: each alone rounds away at a tenth of a degree.
    const gfx::Point grip = canvas.RotationHandle();
    const gfx::Point pivot = canvas.Box().RotationAxisPoint();
    const float radius = std::hypot(grip.x - pivot.x, grip.y - pivot.y);
    const float start = std::atan2(grip.y - pivot.y, grip.x - pivot.x);
    const float step = 0.03f * std::numbers::pi_v<float> / 180;
    canvas.Send(TouchActionType::Pressed, grip);
    for (int i = 1; i <= 300; ++i)
        canvas.Send(TouchActionType::Moved,
                    {pivot.x + radius * std::cos(start + step * i), pivot.y + radius * std::sin(start + step * i)});
    canvas.Send(TouchActionType::Released, canvas.Box().RotationAxisPoint());
    EXPECT_NEAR(canvas.editor.vm->Transform()->TransformRotation(), 9, 0.15);
}

TEST(EditorCanvasGestures, DraggingNothingPansTheViewWithoutAnUndoEntry) {
    Canvas canvas;
    canvas.Tap({80, 80});
    const gfx::Matrix before = canvas.editor.vm->DrawMatrix();
    // The pointer moves on the screen; the sheet follows it.
    const gfx::Point from = canvas.controller.PaintMatrix().mapPoint({280, 150});
    const gfx::Point by{-10 * before.getScaleX(), 5 * before.getScaleX()};
    canvas.SendView(TouchActionType::Pressed, from);
    for (int i = 1; i <= 10; ++i)
        canvas.SendView(TouchActionType::Moved, {from.x + by.x * i / 10, from.y + by.y * i / 10});
    canvas.SendView(TouchActionType::Released, {from.x + by.x, from.y + by.y});
    const gfx::Matrix after = canvas.editor.vm->DrawMatrix();
    const float scale = before.getScaleX();
    EXPECT_FLOAT_EQ(after.getScaleX(), scale);
    EXPECT_NEAR(after.getTranslateX() - before.getTranslateX(), -10 * scale, 1e-2);
    EXPECT_NEAR(after.getTranslateY() - before.getTranslateY(), 5 * scale, 1e-2);
    EXPECT_EQ(canvas.SquareBounds(), gfx::Rect::fromLTRB(40, 40, 120, 120));
    EXPECT_EQ(UndoCount(canvas.editor.Doc()), 0);
    // The document point under the pointer stayed under it.
    const gfx::Point under = canvas.controller.PaintMatrix().mapPoint({280, 150});
    EXPECT_NEAR(under.x, from.x + by.x, 1e-2);
    EXPECT_NEAR(under.y, from.y + by.y, 1e-2);
}

TEST(EditorCanvasGestures, ZoomFitsTheSheetAndZoomsAboutPoints) {
    EditorFixture editor;
    editor.Open(OpenKyx("", 300, 200));
    editor.vm->ViewPanel()->SetIsRulerVisible(false); // the zoom rectangle is the whole view
    EditorCanvasController controller;
    controller.SetViewModel(editor.vm.get());
    controller.SetViewSize(QSizeF(1000, 600));
    controller.ZoomToCanvas();
    EXPECT_NEAR(editor.vm->DrawMatrix().getScaleX(), 2.6850393f, 1e-5);
    const gfx::Point centre = controller.PaintMatrix().mapPoint({150, 100});
    EXPECT_NEAR(centre.x, 500, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);

    const gfx::Point anchor = controller.PaintMatrix().mapPoint({30, 170});
    controller.OnZoom(110, {30, 170});
    const gfx::Point stayed = controller.PaintMatrix().mapPoint({30, 170});
    EXPECT_NEAR(stayed.x, anchor.x, 1e-3);
    EXPECT_NEAR(stayed.y, anchor.y, 1e-3);
    // In and out about the view's middle: the scale comes back and the middle stays.
    const gfx::Point middle = controller.PaintMatrix().invert()->mapPoint({500, 300});
    controller.OnZoom(90.90908813476562);
    EXPECT_NEAR(editor.vm->DrawMatrix().getScaleX(), 2.6850393f, 1e-5);
    const gfx::Point back = controller.PaintMatrix().mapPoint(middle);
    EXPECT_NEAR(back.x, 500, 1e-2);
    EXPECT_NEAR(back.y, 300, 1e-2);
}

using editor::CraftingTouchMode;

float Scale(Canvas& canvas) { return canvas.editor.vm->DrawMatrix().getScaleX(); }

TEST(EditorCanvasGestures, PanModeMovesTheViewOnlyAndTapsDoNothing) {
    Canvas canvas;
    canvas.editor.vm->SetCraftingTouchMode(CraftingTouchMode::pan);
    const gfx::Matrix before = canvas.editor.vm->DrawMatrix();
    canvas.Tap({80, 80});
    EXPECT_TRUE(canvas.editor.Doc().SelectedObjects().toVector().empty()) << "a tap in pan mode selects nothing";
    // The pointer moves 10 mm of the start's zoom right and up on the screen.
    const gfx::Point from = canvas.controller.PaintMatrix().mapPoint({80, 80});
    const float step = 10 * Scale(canvas);
    canvas.SendView(TouchActionType::Pressed, from);
    for (int i = 1; i <= 10; ++i)
        canvas.SendView(TouchActionType::Moved, {from.x + step * i / 10, from.y - step * i / 10});
    canvas.SendView(TouchActionType::Released, {from.x + step, from.y - step});
    const gfx::Matrix after = canvas.editor.vm->DrawMatrix();
    EXPECT_NEAR(after.getTranslateX() - before.getTranslateX(), 10 * Scale(canvas), 1e-2);
    EXPECT_NEAR(after.getTranslateY() - before.getTranslateY(), -10 * Scale(canvas), 1e-2);
    EXPECT_EQ(canvas.SquareBounds(), gfx::Rect::fromLTRB(40, 40, 120, 120)) << "the square stays on the sheet";
    EXPECT_EQ(UndoCount(canvas.editor.Doc()), 0);
    EXPECT_EQ(canvas.editor.vm->CraftingTouchMode(), CraftingTouchMode::pan) << "pan mode stays";
}

TEST(EditorCanvasGestures, ZoomBandFitsTheViewOrZoomsAboutItsCentreWhenSmall) {
    struct Row {
        const char* name;
        float density;
        gfx::Point from, to; // document units
        bool fits;            // else 10 % about the band's centre
    };
    // At the fitted zoom of this view a millimetre is about 2.5 dips.
    const Row rows[] = {
        {"a band over the square", 1, {40, 40}, {120, 100}, true},
        {"wide but flat", 1, {40, 40}, {200, 41}, true},
        {"over 6 dips one way", 1, {100, 100}, {103, 100.5f}, true},
        {"under 6 dips both ways", 1, {100, 100}, {101.5f, 101.5f}, false},
        {"under 12 pixels at density 2", 2, {100, 100}, {102, 102}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Canvas canvas(row.density);
        canvas.editor.vm->SetCraftingTouchMode(CraftingTouchMode::zoomToRectangle);
        const float scale = Scale(canvas);
        const gfx::Point centre{(row.from.x + row.to.x) / 2, (row.from.y + row.to.y) / 2};
        const gfx::Point centreBefore = canvas.controller.PaintMatrix().mapPoint(centre);
        // Out past the drag threshold and back, so even a small band is a drag.
        canvas.Send(TouchActionType::Pressed, row.from);
        canvas.Send(TouchActionType::Moved, {row.from.x + 20, row.from.y + 20});
        canvas.Send(TouchActionType::Moved, row.to);
        ASSERT_TRUE(canvas.controller.RubberBand().has_value()) << "the band shows while dragged";
        canvas.Send(TouchActionType::Released, row.to);

        EXPECT_EQ(canvas.editor.vm->CraftingTouchMode(), CraftingTouchMode::default_);
        EXPECT_FALSE(canvas.editor.vm->ViewPanel()->zoomToRectanglePoints.has_value());
        EXPECT_TRUE(canvas.editor.Doc().SelectedObjects().toVector().empty()) << "a zoom band selects nothing";
        if (row.fits) {
            const gfx::Rect area = canvas.controller.CalculateZoomCanvasRectangle();
            const gfx::Point a = canvas.controller.PaintMatrix().mapPoint(row.from);
            const gfx::Point b = canvas.controller.PaintMatrix().mapPoint(row.to);
            const float d = row.density;
            EXPECT_NEAR((a.x + b.x) / 2 / d, area.centerX(), 0.5);
            EXPECT_NEAR((a.y + b.y) / 2 / d, area.top + area.height() / 2, 0.5);
            const bool fillsWidth = (b.x - a.x) / d > area.width() * 0.9f;
            const bool fillsHeight = (b.y - a.y) / d > area.height() * 0.9f;
            EXPECT_TRUE(fillsWidth || fillsHeight);
            EXPECT_LE((b.x - a.x) / d, area.width() + 0.5f);
            EXPECT_LE((b.y - a.y) / d, area.height() + 0.5f);
        } else {
            EXPECT_NEAR(Scale(canvas), scale * 1.1f, scale * 1e-4);
            const gfx::Point centreAfter = canvas.controller.PaintMatrix().mapPoint(centre);
            EXPECT_NEAR(centreAfter.x, centreBefore.x, 1e-2);
            EXPECT_NEAR(centreAfter.y, centreBefore.y, 1e-2);
        }
    }
}

TEST(EditorCanvasGestures, ATapInZoomModeZoomsAboutThePointAndEndsTheMode) {
    Canvas canvas;
    canvas.editor.vm->SetCraftingTouchMode(CraftingTouchMode::zoomToRectangle);
    const float scale = Scale(canvas);
    const gfx::Point at = canvas.controller.PaintMatrix().mapPoint({80, 80});
    canvas.Tap({80, 80});
    EXPECT_NEAR(Scale(canvas), scale * 1.1f, scale * 1e-4);
    const gfx::Point stayed = canvas.controller.PaintMatrix().mapPoint({80, 80});
    EXPECT_NEAR(stayed.x, at.x, 1e-2);
    EXPECT_NEAR(stayed.y, at.y, 1e-2);
    EXPECT_EQ(canvas.editor.vm->CraftingTouchMode(), CraftingTouchMode::default_);
    EXPECT_TRUE(canvas.editor.Doc().SelectedObjects().toVector().empty());
}

TEST(EditorCanvasGestures, BoxSelectClearsUnlessMultipleSelectsByTheBandAndEnds) {
    struct Row {
        const char* name;
        bool multiple;
        size_t selectedDuringDrag; // after the first move
        size_t selectedAfter;
    };
    const Row rows[] = {
        {"replacing", false, 0, 1},
        {"adding", true, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Canvas canvas;
        canvas.Tap({80, 80}); // the square
        ASSERT_EQ(canvas.editor.Doc().SelectedObjects().toVector().size(), 1u);
        const document::ICraftingDocumentElement* circle = canvas.editor.Doc().RootElement()->Children()[1].get();
        const gfx::Rect around = *BoundsOf({const_cast<document::ICraftingDocumentElement*>(circle)});
        canvas.editor.vm->SetIsMultipleSelection(row.multiple);
        canvas.editor.vm->OnBoxSelect();
        const gfx::Point from{around.left - 2, around.top - 2};
        const gfx::Point to{around.right + 2, around.bottom + 2};
        canvas.Send(TouchActionType::Pressed, from);
        canvas.Send(TouchActionType::Moved, {from.x + 5, from.y + 5});
        EXPECT_EQ(canvas.editor.Doc().SelectedObjects().toVector().size(), row.selectedDuringDrag);
        canvas.Send(TouchActionType::Moved, to);
        canvas.Send(TouchActionType::Released, to);
        const auto selected = canvas.editor.Doc().SelectedObjectsAndGroups().toVector();
        EXPECT_EQ(selected.size(), row.selectedAfter);
        EXPECT_NE(std::find(selected.begin(), selected.end(), circle), selected.end());
        EXPECT_EQ(canvas.editor.vm->CraftingTouchMode(), CraftingTouchMode::default_);
        EXPECT_FALSE(canvas.controller.RubberBand().has_value());
        EXPECT_EQ(UndoCount(canvas.editor.Doc()), 0);
    }
}

TEST(EditorCanvasGestures, TwoFingersKeepOnlyABoxSelectBandThroughAPan) {
    struct Row {
        const char* name;
        CraftingTouchMode mode;
        bool pinch;
        bool bandKept;
    };
    const Row rows[] = {
        {"box select, pan", CraftingTouchMode::boxSelect, false, true},
        {"box select, pinch", CraftingTouchMode::boxSelect, true, false},
        {"zoom band, pan", CraftingTouchMode::zoomToRectangle, false, false},
        {"zoom band, pinch", CraftingTouchMode::zoomToRectangle, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Canvas canvas;
        canvas.editor.vm->SetCraftingTouchMode(row.mode);
        canvas.Send(TouchActionType::Pressed, {150, 150});
        canvas.Send(TouchActionType::Moved, {170, 170});
        ASSERT_TRUE(canvas.editor.vm->ViewPanel()->zoomToRectanglePoints.has_value());
        const gfx::Matrix before = canvas.editor.vm->DrawMatrix();
        geometry::TouchEventsSanitizer& sanitizer = canvas.controller.TouchEventsSanitizer();
        if (row.pinch)
            sanitizer.OnTwoFingerPinch(sanitizer, 1.5f, {500, 400});
        else
            sanitizer.OnTwoFingerPan(sanitizer, {4, 3});
        EXPECT_EQ(canvas.editor.vm->ViewPanel()->zoomToRectanglePoints.has_value(), row.bandKept);
        EXPECT_NE(canvas.editor.vm->DrawMatrix(), before) << "the view moved either way";
        EXPECT_EQ(canvas.editor.vm->CraftingTouchMode(), row.mode) << "the mode waits for the band's end";
    }
}

TEST(EditorCanvasGestures, TapsSelectNothingWhileTheContextMenuIsOpen) {
    Canvas canvas;
    auto& rightClick = canvas.editor.events->GetEvent<shell::RightClickEvent>();
    const auto selected = [&] { return canvas.editor.Doc().SelectedObjects().toVector().size(); };
    rightClick.Publish(shell::AppMenuItem::ContextMenuOpen);
    EXPECT_TRUE(canvas.editor.vm->IsContextMenuDisplayed());
    canvas.Tap({80, 80});
    EXPECT_EQ(selected(), 0u) << "the tap that closes the menu selects nothing";
    // A menu entry chosen is not a close.
    rightClick.Publish(shell::AppMenuItem::Copy);
    canvas.Tap({80, 80});
    EXPECT_EQ(selected(), 0u);

    rightClick.Publish(shell::AppMenuItem::ContextMenuClosed);
    EXPECT_FALSE(canvas.editor.vm->IsContextMenuDisplayed());
    canvas.Tap({80, 80});
    EXPECT_EQ(selected(), 1u);
    // Open again over a selection: a tap on nothing keeps it.
    rightClick.Publish(shell::AppMenuItem::ContextMenuOpen);
    canvas.Tap({285, 150});
    EXPECT_EQ(selected(), 1u);
}

} // namespace
