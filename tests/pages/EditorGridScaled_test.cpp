// The mat's grid in the real window at 1.5 device pixels a dip (its CTest entry
// sets QT_SCALE_FACTOR=1.5): every vertical grid line shows as whole device
// pixels of the grid's colour, one pixel wide, at the first zoom and after
// each of three zoom-ins.
#include "EditorPageFixture.h"

#include "editor/canvas/EditorCanvasController.h"

#include <QTest>

#include <map>

namespace {

class EditorGridScaled : public testing_support::EditorPageTest {
protected:
    // Runs of pixels that are not the sheet's along one device row of the
    // shot, inside the sheet: width and whether every pixel of it is `line`.
    struct GridRun {
        int width = 0;
        bool crisp = true;
    };
    static std::vector<GridRun> GridRunsAlongRow(const QImage& shot, int row, int from, int to, QRgb sheet,
                                                 QRgb line) {
        std::vector<GridRun> runs;
        GridRun run;
        for (int x = from; x < to; ++x) {
            const QRgb pixel = shot.pixel(x, row) | 0xFF000000u;
            if (pixel != sheet) {
                ++run.width;
                run.crisp = run.crisp && pixel == line;
            } else if (run.width > 0) {
                runs.push_back(run);
                run = {};
            }
        }
        return runs;
    }
};

TEST_F(EditorGridScaled, GridLinesStayWholeDevicePixelsAfterZoomingIn) {
    ASSERT_DOUBLE_EQ(harness.Window().effectiveDevicePixelRatio(), 1.5) << "QT_SCALE_FACTOR=1.5 for this file";
    Open(testing_support::KyxDesign(""));
    const QRgb sheet = 0xFFFFFFFFu;
    const QRgb line = Vm()->ViewPanel()->GridColor().rgb() | 0xFF000000u;
    for (int zoom = 0; zoom <= 3; ++zoom) {
        SCOPED_TRACE(zoom);
        if (zoom > 0) {
            QTest::qWait(250); // the editor drops menu and key events closer than 200 ms
            harness.Click(Button("ZoomIn"));
        }
        Settle();
        harness.Settle();
        const QImage shot = harness.Screenshot(QStringLiteral("grid-1.5x-zoom-%1").arg(zoom));
        ASSERT_EQ(shot.width(), qRound(harness.Window().width() * 1.5)) << "device pixels";
        // The sheet's part inside the canvas, in device pixels of the shot.
        const gfx::Matrix paint = Canvas()->Controller().PaintMatrix();
        const document::ICraftingDocument& doc = Doc();
        const gfx::Rect sheetInView = paint.mapRect(gfx::Rect::fromLTRB(0, 0, doc.WidthInMm(), doc.HeightInMm()));
        const QPointF origin = Canvas()->mapToScene(QPointF(0, 0)) * 1.5;
        QRectF area(origin.x() + sheetInView.left, origin.y() + sheetInView.top, sheetInView.width(),
                    sheetInView.height());
        // Less the canvas's scroll bars at its right and bottom.
        area &= QRectF(Canvas()->mapRectToScene(QRectF(0, 0, Canvas()->width(), Canvas()->height())).topLeft() * 1.5,
                       QSizeF(Canvas()->width() - 40, Canvas()->height() - 40) * 1.5);
        ASSERT_GT(area.width(), 100);
        // A row halfway between two horizontal lines: the grid's spacing in device pixels.
        const float spacing = Vm()->ViewPanel()->GridSizeInMm() * paint.getScaleY();
        const int row = int(origin.y() + paint.getTranslateY() +
                            (std::floor((area.center().y() - origin.y() - paint.getTranslateY()) / spacing) + 0.5f) *
                                spacing);
        const std::vector<GridRun> runs =
            GridRunsAlongRow(shot, row, int(area.left()) + 3, int(area.right()) - 3, sheet, line);
        ASSERT_GE(runs.size(), 3u);
        std::map<int, int> widths;
        int soft = 0;
        for (const GridRun& run : runs) {
            ++widths[run.width];
            soft += run.crisp ? 0 : 1;
        }
        EXPECT_EQ(widths.size(), 1u) << "one width";
        EXPECT_EQ(widths.begin()->first, 1) << "a device pixel";
        EXPECT_EQ(soft, 0) << "lines of the grid's own colour, not blended";
    }
}

} // namespace
