// The tiled editor canvas in a real offscreen window: a burst of zoom steps
// renders one level, a pan draws no tile it already has, and dragging the
// selection draws nothing per step, stacks a contiguous selection exactly
// and drops the stale copy once the split tiles land, and a far drag shows the
// selection under the mouse; many selected elements each show their outline.
#include "EditorPageFixture.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"

#include <QWheelEvent>

#include <set>

namespace {

using editor::render::TileLayer;

// A frame of the drag, its split tiles on screen and nothing left to draw.
bool DragShown(editor::EditorCanvasItem& canvas) {
    return canvas.ShowsDragLayers() && canvas.ShowsSplitTiles() && canvas.Renderer().Idle() && !canvas.IsRendering();
}

// Three filled squares side by side and a pen frame around them.
std::shared_ptr<document::ICraftingDocument> TilesDesign() {
    const auto square = [](int x, const char* fill) {
        const std::string l = std::to_string(x), r = std::to_string(x + 40);
        return "<path crafting-type=\"print\" fill=\"" + std::string(fill) +
               "\" stroke=\"none\" material-color=\"#ffffff\" d=\"M" + l + " 60 L" + r + " 60 L" + r + " 100 L" + l +
               " 100 Z\" />";
    };
    return testing_support::KyxDesign(
        square(40, "#d02020") + square(110, "#20a040") + square(180, "#2040d0") +
        "<path crafting-type=\"pen\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.8\" material-color=\"#ffffff\" "
        "d=\"M20 20 L280 20 L280 180 L20 180 Z\" />");
}

class EditorCanvasTilesTest : public testing_support::EditorPageTest {
protected:
    void SetUp() override {
        Open(TilesDesign());
        Canvas()->Renderer().TakeLog();
    }
    QPoint Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio)).toPoint();
    }
    std::set<float> LevelsDrawn() {
        std::set<float> levels;
        for (const auto& drawn : Canvas()->Renderer().TakeLog())
            levels.insert(drawn.key.scale);
        return levels;
    }
};

TEST_F(EditorCanvasTilesTest, ABurstOfZoomStepsRendersOneLevelAndAPanReusesTiles) {
    const float before = Vm()->DrawMatrix().getScaleX();
    // Out and back in first: the steps between ask for nothing at the old level.
    for (int i = 0; i < 6; ++i) {
        Vm()->ViewPanel()->OnZoomOut();
        QTest::qWait(10);
    }
    for (int i = 0; i < 6; ++i) {
        Vm()->ViewPanel()->OnZoomIn();
        QTest::qWait(10);
    }
    for (int i = 0; i < 20; ++i) {
        Vm()->ViewPanel()->OnZoomIn();
        QTest::qWait(10);
    }
    const float after = Vm()->DrawMatrix().getScaleX();
    EXPECT_NEAR(after / before, std::pow(1.1f, 20.0f), 0.01);
    harness.Screenshot(QStringLiteral("tiles-01-zooming"));
    Settle();
    EXPECT_EQ(LevelsDrawn(), std::set<float>{after}) << "the steps in between drew nothing";
    EXPECT_EQ(Canvas()->RenderedLevel(), after);
    const QImage zoomed = harness.Screenshot(QStringLiteral("tiles-02-zoomed"));
    // The middle of the view shows the green square's middle, drawn sharp at the new level.
    Vm()->SetDrawMatrix(gfx::Matrix::then(Vm()->DrawMatrix(), gfx::Matrix::translate(-0.4f, 0.3f)));
    Settle();
    EXPECT_TRUE(LevelsDrawn().empty()) << "a pan within the ring draws nothing";
    EXPECT_EQ(zoomed.pixelColor(Scene({130, 80})), QColor(0x20, 0xa0, 0x40));
}

TEST_F(EditorCanvasTilesTest, ControlWheelZoomsWhileTheEditorIsShown) {
    const float before = Vm()->DrawMatrix().getScaleX();
    const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at = Canvas()->mapToScene(QPointF(Canvas()->width() / 2, Canvas()->height() / 2));
        QWheelEvent event(at, harness.Window().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&harness.Window(), &event);
    };
    QTest::keyPress(&harness.Window(), Qt::Key_Control);
    wheel(120, Qt::ControlModifier);
    EXPECT_NEAR(Vm()->DrawMatrix().getScaleX(), before * 1.1f, 1e-4);
    wheel(-120, Qt::ControlModifier);
    EXPECT_NEAR(Vm()->DrawMatrix().getScaleX(), before, 1e-4);
    QTest::keyRelease(&harness.Window(), Qt::Key_Control);
    wheel(120, Qt::NoModifier);
    EXPECT_NEAR(Vm()->DrawMatrix().getScaleX(), before, 1e-4) << "a plain wheel step does not zoom";
}

TEST_F(EditorCanvasTilesTest, DraggingTheSelectionDrawsNothingPerStepAndStacksExactly) {
    // The two left squares: contiguous in paint order.
    auto children = Doc().RootElement()->Children();
    Doc().SetSelectedElement(children[0].get(), true);
    Doc().SetSelectedElement(children[1].get(), true);
    Vm()->BumpSelectedSvgElementCounter();
    Settle();
    editor::EditorCanvasItem* canvas = Canvas();
    // The drag's layers drawn and uploaded.
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->Renderer().Idle() && !canvas->IsRendering(); }, 10000));
    const QImage still = harness.Screenshot(QStringLiteral("tiles-03-selected"));
    canvas->Renderer().TakeLog();

    const QPoint grip = Scene({60, 80});
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, grip);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(&harness.Window(), grip + QPoint(6 * i, 3 * i), 5);
    // The press's selection may still be signing its tiles; the steps ask for no new ones.
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return DragShown(*canvas); }, 10000));
    const QImage midDrag = harness.Screenshot(QStringLiteral("tiles-04-mid-drag"));
    EXPECT_TRUE(canvas->ShowsDragLayers());
    EXPECT_TRUE(canvas->ShowsSplitTiles()) << "the split tiles were ready before the drag";
    // No tile per step; only a rest (a slow machine may pause 100 ms) redraws the moving layer.
    for (const auto& drawn : canvas->Renderer().TakeLog())
        EXPECT_EQ(drawn.key.layer, TileLayer::Moving) << "no tile per step";
    // The red square moved with the mouse; its old place shows the sheet, no stale copy.
    EXPECT_EQ(midDrag.pixelColor(grip + QPoint(36, 18)), QColor(0xd0, 0x20, 0x20));
    const QPoint oldCorner = Scene({42, 62});
    EXPECT_EQ(midDrag.pixelColor(oldCorner), QColor(Qt::white));

    // Back where it started: below, moving and above stack to the still picture.
    QTest::mouseMove(&harness.Window(), grip, 5);
    const QImage back = harness.Screenshot(QStringLiteral("tiles-05-back"));
    int differing = 0;
    // The canvas under the floating bars, whose Undo button rightly wakes with the drag.
    const QRect area = Canvas()->mapRectToScene(Canvas()->boundingRect()).toRect() & QRect(Scene({0, 0}), Scene({300, 200}));
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            const QColor a = still.pixelColor(x, y), b = back.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                std::abs(a.blue() - b.blue()) > 2)
                ++differing;
        }
    EXPECT_LE(differing, 4);

    // A rest after a move by whole pixels draws nothing: the moving tiles
    // shown on whole pixels are what a redraw would draw.
    const int generation = canvas->Renderer().Generation();
    QTest::mouseMove(&harness.Window(), grip + QPoint(30, 0), 5);
    QTest::qWait(editor::EditorCanvasItem::DragRestMs + 60);
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->Renderer().Idle(); }, 10000));
    EXPECT_TRUE(canvas->Renderer().TakeLog().empty());
    EXPECT_EQ(canvas->Renderer().Generation(), generation);
    EXPECT_FALSE(canvas->IsRendering()) << "the rested drag counts as shown";

    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, grip + QPoint(30, 0), 5);
    Settle();
    EXPECT_FALSE(canvas->ShowsDragLayers());
    const QImage dropped = harness.Screenshot(QStringLiteral("tiles-06-dropped"));
    EXPECT_EQ(dropped.pixelColor(grip + QPoint(30, 0)), QColor(0xd0, 0x20, 0x20));
    EXPECT_EQ(dropped.pixelColor(oldCorner), QColor(Qt::white));
}

TEST_F(EditorCanvasTilesTest, AFarDragShowsTheSelectionUnderTheMouse) {
    // Farther than a tile: the moving tiles that hold the square are not
    // those under its new place.
    Doc().SetSelectedElement(Doc().RootElement()->Children()[0].get(), true);
    Vm()->BumpSelectedSvgElementCounter();
    Settle();
    editor::EditorCanvasItem* canvas = Canvas();
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->Renderer().Idle() && !canvas->IsRendering(); }, 10000));
    // Clear of the rotation axis amid the square and of the grid's lines.
    const QPoint grip = Scene({53, 73});
    const QPoint far = grip + QPoint(editor::render::TileSize + 100, 0);
    ASSERT_TRUE(Canvas()->mapRectToScene(Canvas()->boundingRect()).contains(far + QPoint(30, 30)));
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, grip);
    for (int i = 1; i <= 12; ++i)
        QTest::mouseMove(&harness.Window(), grip + (far - grip) * i / 12, 2);
    // Before and after a rest alike (the press's selection may still be
    // signing its tiles at first): the square where the mouse is, none at
    // its old place.
    for (const char* shot : {"tiles-07-far-drag", "tiles-08-far-drag-rested"}) {
        ASSERT_TRUE(QTest::qWaitFor([canvas] { return DragShown(*canvas); }, 10000));
        const QImage seen = harness.Screenshot(QString::fromLatin1(shot));
        EXPECT_EQ(seen.pixelColor(far), QColor(0xd0, 0x20, 0x20)) << shot;
        EXPECT_EQ(seen.pixelColor(grip), QColor(Qt::white)) << shot;
        QTest::qWait(editor::EditorCanvasItem::DragRestMs + 60);
    }
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, far, 5);
    Settle();
    EXPECT_EQ(harness.Screenshot(QStringLiteral("tiles-09-far-dropped")).pixelColor(far), QColor(0xd0, 0x20, 0x20));
}

} // namespace

// With many elements selected the overlay is one picture of all their
// outlines: each still shows its own.
class EditorSelectionOutlinesTest : public testing_support::EditorPageTest {
protected:
    // Thirty red squares 10 mm wide, 20 mm apart, in rows of six.
    static gfx::Rect Square(int i) {
        return gfx::Rect::fromXYWH(float(30 + (i % 6) * 20), float(30 + (i / 6) * 20), 10, 10);
    }
    static std::shared_ptr<document::ICraftingDocument> Squares(int count = 30) {
        std::string paths;
        for (int i = 0; i < count; ++i) {
            const gfx::Rect r = Square(i);
            const auto n = [](float v) { return std::to_string(int(v)); };
            paths += "<path crafting-type=\"print\" fill=\"#d02020\" stroke=\"none\" material-color=\"#ffffff\" d=\"M" +
                     n(r.left) + " " + n(r.top) + " L" + n(r.right) + " " + n(r.top) + " L" + n(r.right) + " " +
                     n(r.bottom) + " L" + n(r.left) + " " + n(r.bottom) + " Z\" />";
        }
        return testing_support::KyxDesign(paths);
    }
    QPoint Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio)).toPoint();
    }
    // The view before and after Ctrl+A on `count` squares.
    std::pair<QImage, QImage> SelectAllOf(int count, const QString& name) {
        Open(Squares(count));
        Settle();
        const QImage before = harness.Screenshot(QStringLiteral("outlines-%1-none").arg(name));
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(Doc().SelectedObjects().toVector().size(), static_cast<std::size_t>(count));
        return {before, harness.Screenshot(QStringLiteral("outlines-%1-all").arg(name))};
    }
    // Pixels that differ within two pixels of a point.
    static int ChangedAround(const QImage& a, const QImage& b, QPoint at) {
        int changed = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                changed += a.pixel(at + QPoint(dx, dy)) != b.pixel(at + QPoint(dx, dy));
        return changed;
    }
};

TEST_F(EditorSelectionOutlinesTest, EverySelectedElementShowsItsOutline) {
    const auto [before, after] = SelectAllOf(30, QStringLiteral("30"));
    // Squares inside the box, clear of its edges and of the rotation axis amid it.
    for (const int i : {7, 10, 19, 22}) {
        const gfx::Rect r = Square(i);
        for (const gfx::Point edge : {gfx::Point{r.centerX(), r.top}, gfx::Point{r.centerX(), r.bottom},
                                      gfx::Point{r.left, r.centerY()}, gfx::Point{r.right, r.centerY()}})
            EXPECT_GE(ChangedAround(before, after, Scene(edge)), 3)
                << "square " << i << " at " << edge.x << "," << edge.y;
        const QPoint inside = Scene({r.centerX(), r.centerY()});
        EXPECT_EQ(before.pixel(inside), after.pixel(inside)) << "the outline leaves square " << i << "'s inside alone";
    }
    // Between the squares, away from every outline, the sheet shows as before.
    const QPoint between = Scene({Square(7).right + 5, Square(7).bottom + 5});
    EXPECT_EQ(ChangedAround(before, after, between), 0);
}

// A few outlines are nodes of their own rather than one picture.
TEST_F(EditorSelectionOutlinesTest, AFewSelectedElementsShowTheirOutlinesToo) {
    const auto [before, after] = SelectAllOf(4, QStringLiteral("4"));
    // The row's inner sides lie inside the box, clear of its edges and of the axis amid it.
    for (const gfx::Point edge : {gfx::Point{Square(0).right, Square(0).centerY()},
                                  gfx::Point{Square(1).left, Square(1).centerY()},
                                  gfx::Point{Square(2).right, Square(2).centerY()},
                                  gfx::Point{Square(3).left, Square(3).centerY()}})
        EXPECT_GE(ChangedAround(before, after, Scene(edge)), 3) << "at " << edge.x << "," << edge.y;
    const QPoint inside = Scene({Square(0).centerX(), Square(0).centerY()});
    EXPECT_EQ(before.pixel(inside), after.pixel(inside));
}
