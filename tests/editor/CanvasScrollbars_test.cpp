// The canvas's scroll bars through the controller on real documents: when
// they show and how long their thumbs are, where their parts lie, and how
// taps, thumb drags, zooms and sheet changes move the view and the thumbs.
#include "EditorTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using editor::CraftingScrollbar;
using editor::EditorCanvasController;
using editor::ScrollerKind;
using editor::TouchType;
using geometry::TouchActionType;

// An empty sheet shown at `scale` pixels per millimetre in a view of dips;
// no rulers unless asked, so the free area is the whole view.
struct Bars {
    Bars(int width, int height, float scale, float density = 1, QSizeF view = {1000, 800}, bool ruler = false)
        : controller(density, [this] { return std::chrono::milliseconds(now); }) {
        editor.Open(OpenKyx("", static_cast<float>(width), static_cast<float>(height)));
        editor.vm->ViewPanel()->SetIsRulerVisible(ruler);
        controller.SetViewModel(editor.vm.get());
        controller.SetViewSize(view);
        editor.vm->SetDrawMatrix(gfx::Matrix::scale(scale, scale));
    }
    const CraftingScrollbar& Build() { return controller.MakeScrollbarIfDesktop(); }
    gfx::Rect Part(bool vertical, ScrollerKind kind) {
        const editor::ScrollbarParams& p = controller.ScrollbarState();
        const auto parts = vertical ? Build().VerticalScrollerRects(p.ypos) : Build().HorizontalScrollerRects(p.xpos);
        return parts.at(static_cast<size_t>(kind)).rect();
    }
    void Send(TouchActionType type, gfx::Point view) {
        now += 20;
        controller.OnTouch({0, type, view});
    }
    // Moves the draw matrix so the document point lands on the view pixel.
    void Place(gfx::Point document, gfx::Point view) {
        const gfx::Point at = controller.PaintMatrix().mapPoint(document);
        editor.vm->SetDrawMatrix(
            gfx::Matrix::then(editor.vm->DrawMatrix(), gfx::Matrix::translate(view.x - at.x, view.y - at.y)));
    }
    long long now = 1000;
    EditorFixture editor;
    EditorCanvasController controller;
};

TEST(CanvasScrollbars, BarsShowWhenTheSheetWithMarginsOverflowsAndThumbsShowTheVisibleFraction) {
    struct Row {
        const char* name;
        int width, height; // sheet, mm
        float scale;       // pixels per mm
        float density;
        QSizeF view;
        bool ruler;
        bool horizontal, vertical;
        float xsize, ysize;
    };
    const Row rows[] = {
        {"fits with its margins", 300, 200, 2, 1, {1000, 800}, false, false, false, 0.1f, 0.1f},
        {"just fits: 1000 px extent in 1000 px", 480, 200, 2, 1, {1000, 800}, false, false, false, 0.1f, 0.1f},
        {"twice as wide", 980, 100, 2, 1, {1000, 800}, false, true, false, 0.49f, 0.1f},
        {"twice as wide at density 2", 980, 100, 4, 2, {1000, 800}, false, true, false, 0.49f, 0.1f},
        {"rulers leave 900 of 1000", 880, 100, 2, 1, {1000, 800}, true, true, false, 0.98f * 900 / 1800, 0.1f},
        {"both bars", 980, 780, 2, 1, {1000, 800}, false, true, true, 0.49f, 0.98f * 800 / 1600},
        // 0.98 * 1000 / 32000 is under 32 dips of the 960-dip track.
        {"thumb at its 32-dip minimum", 300, 300, 100, 1, {1000, 800}, false, true, true, 32.0f / 960, 32.0f / 760},
        {"track shorter than 32.65 dips", 300, 10, 10, 1, {40, 800}, false, true, false, 0.98f, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bars bars(row.width, row.height, row.scale, row.density, row.view, row.ruler);
        const CraftingScrollbar& sb = bars.Build();
        EXPECT_EQ(sb.HasHorizontalScroller, row.horizontal);
        EXPECT_EQ(sb.HasVerticalScroller, row.vertical);
        EXPECT_NEAR(bars.controller.ScrollbarState().xsize, row.xsize, 1e-4);
        EXPECT_NEAR(bars.controller.ScrollbarState().ysize, row.ysize, 1e-4);
    }
}

TEST(CanvasScrollbars, OneBarRunsTheFullLengthTwoLeaveTheCorner) {
    struct Row {
        const char* name;
        float density;
        int height; // sheet; 780 shows the vertical bar too
        bool ruler;
        gfx::Rect horizontalBounds; // dips
    };
    const Row rows[] = {
        {"one bar", 1, 100, false, gfx::Rect::fromLTRB(8, 768, 992, 792)},
        {"two bars", 1, 780, false, gfx::Rect::fromLTRB(8, 768, 968, 792)},
        {"two bars at density 2", 2, 780, false, gfx::Rect::fromLTRB(8, 768, 968, 792)},
        {"rulers", 1, 100, true, gfx::Rect::fromLTRB(108, 768, 992, 792)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bars bars(980, row.height, 2 * row.density, row.density, {1000, 800}, row.ruler);
        const float d = row.density;
        const gfx::Rect bounds = bars.Part(false, ScrollerKind::scrollBounds);
        EXPECT_EQ(bounds, gfx::Rect::fromLTRB(row.horizontalBounds.left * d, row.horizontalBounds.top * d,
                                              row.horizontalBounds.right * d, row.horizontalBounds.bottom * d));
        const gfx::Rect thumb = bars.Part(false, ScrollerKind::scrollThumb);
        EXPECT_FLOAT_EQ(thumb.height(), 16 * d) << "flush with the bar's bottom";
        EXPECT_FLOAT_EQ(thumb.bottom, bounds.bottom);
        EXPECT_FLOAT_EQ(thumb.right, bounds.right - 4 * d) << "the initial position 1 stops 4 dips short";
        if (row.height == 780) {
            const gfx::Rect vertical = bars.Part(true, ScrollerKind::scrollBounds);
            EXPECT_EQ(vertical, gfx::Rect::fromLTRB(968 * d, 8 * d, 992 * d, 768 * d));
        }
    }
}

TEST(CanvasScrollbars, ThumbPositionsFollowTheMatrix) {
    struct Row {
        const char* name;
        gfx::Point document; // placed on
        gfx::Point view;     // this pixel
        float xpos, ypos;
    };
    // Extent -10..990 by -10..790 at 2 px/mm in the free area 0..1000 by 0..800.
    const Row rows[] = {
        {"extent's top-left on the area's", {-10, -10}, {0, 0}, 0, 0},
        {"extent's bottom-right on the area's", {990, 790}, {1000, 800}, 1, 1},
        {"centred", {490, 390}, {500, 400}, 0.5f, 0.5f},
        {"beyond the end", {-10, -10}, {300, 300}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bars bars(980, 780, 2);
        bars.Build();
        bars.Place(row.document, row.view);
        bars.controller.UpdateScrollbarPosition();
        EXPECT_NEAR(bars.controller.ScrollbarState().xpos, row.xpos, 1e-4);
        EXPECT_NEAR(bars.controller.ScrollbarState().ypos, row.ypos, 1e-4);
        EXPECT_FALSE(bars.controller.UpdateScrollbarPosition()) << "nothing moved since";
    }
}

TEST(CanvasScrollbars, ATrackTapPagesTenMillimetresTowardsItAndTheThumbDoesNothing) {
    Bars bars(980, 780, 2);
    bars.Build();
    bars.Place({490, 390}, {500, 400});
    bars.controller.UpdateScrollbarPosition();
    const gfx::Rect thumb = bars.Part(true, ScrollerKind::scrollThumb);
    const gfx::Matrix before = bars.editor.vm->DrawMatrix();
    const auto tap = [&](gfx::Point at) {
        bars.Send(TouchActionType::Pressed, at);
        bars.Send(TouchActionType::Released, at);
    };

    tap({thumb.centerX(), thumb.centerY()});
    EXPECT_EQ(bars.editor.vm->DrawMatrix(), before);

    tap({thumb.centerX(), thumb.bottom + 20});
    EXPECT_FLOAT_EQ(bars.editor.vm->DrawMatrix().getTranslateY(), before.getTranslateY() - 10 * 2)
        << "content 10 mm further down comes into view";
    EXPECT_FLOAT_EQ(bars.editor.vm->DrawMatrix().getTranslateX(), before.getTranslateX());
    EXPECT_GT(bars.controller.ScrollbarState().ypos, 0.5f);

    const gfx::Rect horizontal = bars.Part(false, ScrollerKind::scrollThumb);
    tap({horizontal.left - 20, horizontal.centerY()});
    EXPECT_FLOAT_EQ(bars.editor.vm->DrawMatrix().getTranslateX(), before.getTranslateX() + 10 * 2);
    EXPECT_TRUE(bars.editor.Doc().SelectedObjects().toVector().empty());
}

TEST(CanvasScrollbars, ADraggedThumbStopsAtEitherEndAndLeavesTheOtherAxis) {
    struct Row {
        const char* name;
        bool vertical;
        float by; // pixels along the bar
        float position;
    };
    const Row rows[] = {
        {"horizontal past the right end", false, 2000, 1},
        {"horizontal past the left end", false, -2000, 0},
        {"vertical past the top", true, -2000, 0},
        {"vertical a little down", true, 100, -1}, // -1: moved by 100 over the centre span
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bars bars(980, 780, 2);
        bars.Build();
        bars.Place({490, 390}, {500, 400});
        bars.controller.UpdateScrollbarPosition();
        const gfx::Rect thumb = bars.Part(row.vertical, ScrollerKind::scrollThumb);
        const gfx::Rect inner = bars.Part(row.vertical, ScrollerKind::scrollBoundsInner);
        const gfx::Matrix before = bars.editor.vm->DrawMatrix();
        const gfx::Point from{thumb.centerX(), thumb.centerY()};
        bars.Send(TouchActionType::Pressed, from);
        for (int i = 1; i <= 10; ++i)
            bars.Send(TouchActionType::Moved, {from.x + (row.vertical ? 0 : row.by * i / 10),
                                               from.y + (row.vertical ? row.by * i / 10 : 0)});
        EXPECT_EQ(bars.controller.TouchState().TouchType,
                  row.vertical ? TouchType::scrollbarVertical : TouchType::scrollbarHorizontal);
        bars.Send(TouchActionType::Released, {from.x, from.y});
        const editor::ScrollbarParams& state = bars.controller.ScrollbarState();
        const float moved = row.vertical ? state.ypos : state.xpos;
        const float other = row.vertical ? state.xpos : state.ypos;
        const float expected = row.position >= 0 ? row.position
                                                 : 0.5f + row.by / (row.vertical ? inner.height() : inner.width());
        EXPECT_NEAR(moved, expected, 1e-3);
        EXPECT_NEAR(other, 0.5f, 1e-4);
        const gfx::Matrix after = bars.editor.vm->DrawMatrix();
        if (row.vertical)
            EXPECT_FLOAT_EQ(after.getTranslateX(), before.getTranslateX());
        else
            EXPECT_FLOAT_EQ(after.getTranslateY(), before.getTranslateY());
        EXPECT_FALSE(bars.controller.TouchState().TouchType.has_value()) << "the drag's end clears the bar kind";
        EXPECT_EQ(UndoCount(bars.editor.Doc()), 0);
        // The view sits where the thumb says.
        EXPECT_FALSE(bars.controller.UpdateScrollbarPosition());
    }
}

TEST(CanvasScrollbars, PositionsAreRecomputedBeforeTheRepaintAfterAZoomOrASheetChange) {
    Bars bars(980, 780, 2);
    bars.Build();
    bars.Place({-10, -10}, {0, 0});
    bars.controller.UpdateScrollbarPosition();
    ASSERT_NEAR(bars.controller.ScrollbarState().xpos, 0, 1e-4);

    // A zoom by percentage about the view's middle moves the thumbs at once.
    bars.editor.vm->ViewPanel()->SetZoomByPercentage(200);
    EXPECT_GT(bars.controller.ScrollbarState().xpos, 0.1f);
    EXPECT_FALSE(bars.controller.UpdateScrollbarPosition());

    // A zoom to a rectangle waits for the coming pass's geometry.
    bars.controller.ZoomToRectangle(gfx::Rect::fromLTRB(900, 700, 980, 780));
    const float stale = bars.controller.ScrollbarState().xpos;
    ASSERT_TRUE(bars.controller.BeginPaintPass());
    EXPECT_GT(bars.controller.ScrollbarState().xpos, stale);
    EXPECT_FALSE(bars.controller.UpdateScrollbarPosition());

    // A narrower sheet: the same matrix now shows its right end.
    bars.editor.vm->UpdateCraftingDocumentSize(500, 780);
    ASSERT_TRUE(bars.controller.BeginPaintPass());
    EXPECT_FALSE(bars.controller.UpdateScrollbarPosition()) << "the pass already took the new sheet";
}

} // namespace
