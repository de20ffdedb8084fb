// Circles, arcs and lines as paths, and clipping to a path on raster,
// recording and PDF targets.
#include "gfx/Canvas.h"
#include "gfx/PdfDocument.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gfx;

namespace {

Paint antialiased(Color color, float stroke = -1, Paint::Cap cap = Paint::Cap::Butt) {
    Paint paint(color);
    paint.setAntiAlias(true);
    if (stroke >= 0) {
        paint.setStyle(Paint::Style::Stroke);
        paint.setStrokeWidth(stroke);
        paint.setStrokeCap(cap);
    }
    return paint;
}

Bitmap blank(int size) {
    Bitmap bitmap = Bitmap::make(size, size, ColorType::ARGB32Premul);
    bitmap.eraseColor(kColorTransparent);
    return bitmap;
}

// Every point of every curve on the circle, within tolerance.
void expectOnCircle(const Path& path, Point c, float r) {
    for (const Path::Polyline& line : path.toPolylines(0.01f))
        for (Point p : line.points) EXPECT_NEAR((p - c).length(), r, 0.02f) << p.x << "," << p.y;
}

} // namespace

TEST(CanvasShapes, CirclesAndArcsAreConicsOnTheOval) {
    Path circle;
    circle.addCircle(10, 20, 5);
    EXPECT_EQ(circle.verbs(), (std::vector<PathVerb>{PathVerb::Move, PathVerb::Conic, PathVerb::Conic,
                                                     PathVerb::Conic, PathVerb::Conic, PathVerb::Close}));
    EXPECT_EQ(circle.points().front(), (Point{15, 20}));
    // Clockwise on screen: the first quarter ends at the bottom.
    EXPECT_NEAR(circle.points()[2].x, 10, 1e-5);
    EXPECT_NEAR(circle.points()[2].y, 25, 1e-5);
    expectOnCircle(circle, {10, 20}, 5);

    struct Case {
        float start, sweep;
        int conics;
        Point first, last;
    };
    const Case cases[] = {
        {-90, 90, 1, {0, -10}, {10, 0}},
        {-90, 135, 2, {0, -10}, {7.0710678f, 7.0710678f}},
        {0, -270, 3, {10, 0}, {0, 10}},
        {45, 400, 4, {10, 0}, {10, 0}}, // a whole turn is the whole oval
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sweep);
        Path arc;
        arc.addArc(Rect::fromLTRB(-10, -10, 10, 10), c.start, c.sweep);
        EXPECT_EQ(std::count(arc.verbs().begin(), arc.verbs().end(), PathVerb::Conic), c.conics);
        EXPECT_NEAR(arc.points().front().x, c.first.x, 1e-4);
        EXPECT_NEAR(arc.points().front().y, c.first.y, 1e-4);
        EXPECT_NEAR(arc.lastPoint()->x, c.last.x, 1e-4);
        EXPECT_NEAR(arc.lastPoint()->y, c.last.y, 1e-4);
        expectOnCircle(arc, {0, 0}, 10);
    }
    Path none;
    none.addCircle(0, 0, -1).addArc(Rect::fromLTRB(0, 0, 10, 10), 0, 0).addOval(Rect::fromLTRB(5, 5, 0, 0));
    EXPECT_TRUE(none.isEmpty());
}

TEST(CanvasShapes, StrokedArcWithRoundCapsAndWedge) {
    Bitmap bitmap = blank(100);
    Canvas canvas(bitmap);
    // A quarter from the top to the right, ring 10 wide, round caps of radius 5.
    canvas.drawArc(Rect::fromLTRB(20, 20, 80, 80), -90, 90, false, antialiased(0xFF0000FF, 10, Paint::Cap::Round));
    EXPECT_EQ(bitmap.getPixel(50 + 21, 50 - 21), 0xFF0000FFu) << "on the ring at 45 degrees";
    EXPECT_EQ(bitmap.getPixel(47, 20), 0xFF0000FFu) << "the round cap reaches back past the start";
    EXPECT_EQ(bitmap.getPixel(50 - 21, 50 - 21), 0u) << "the other quarter stays empty";
    EXPECT_EQ(bitmap.getPixel(50, 50), 0u) << "no wedge";

    Bitmap wedge = blank(100);
    Canvas(wedge).drawArc(Rect::fromLTRB(20, 20, 80, 80), 0, 90, true, antialiased(0xFF00FF00));
    EXPECT_EQ(wedge.getPixel(60, 60), 0xFF00FF00u);
    EXPECT_EQ(wedge.getPixel(40, 60), 0u);
    EXPECT_EQ(wedge.getPixel(60, 40), 0u);

    Bitmap circle = blank(100);
    Canvas(circle).drawCircle(50, 50, 30, antialiased(kColorBlack, 2));
    EXPECT_GT(colorGetA(circle.getPixel(79, 50)), 0xF0u);
    EXPECT_EQ(circle.getPixel(50, 50), 0u);
}

TEST(CanvasShapes, ClipPathKeepsDrawingInsideUntilRestore) {
    Bitmap bitmap = blank(100);
    Canvas canvas(bitmap);
    Path triangle;
    triangle.moveTo(50, 10).lineTo(90, 90).lineTo(10, 90).close();
    canvas.save();
    canvas.translate(0, 5);
    canvas.clipPath(triangle, true);
    canvas.translate(0, -5);
    canvas.drawRect(Rect::fromLTRB(0, 0, 100, 100), Paint(0xFFFF0000));
    canvas.restore();
    EXPECT_EQ(bitmap.getPixel(50, 60), 0xFFFF0000u) << "inside";
    EXPECT_EQ(bitmap.getPixel(50, 12), 0u) << "above the tip moved down by the matrix";
    EXPECT_EQ(bitmap.getPixel(12, 30), 0u) << "beside the slope";
    canvas.drawRect(Rect::fromLTRB(0, 0, 10, 10), Paint(0xFF0000FF));
    EXPECT_EQ(bitmap.getPixel(5, 5), 0xFF0000FFu) << "the restore removed the clip";

    Bitmap ring = blank(100);
    Canvas ringCanvas(ring);
    Path holed;
    holed.addCircle(50, 50, 40).addCircle(50, 50, 20);
    holed.setFillType(FillType::EvenOdd);
    ringCanvas.clipPath(holed);
    ringCanvas.clear(kColorBlack);
    EXPECT_EQ(ring.getPixel(50, 50), 0u) << "even-odd hole";
    EXPECT_EQ(ring.getPixel(80, 50), kColorBlack);
}

TEST(CanvasShapes, ClipPathIsRecordedAndWrittenToPdf) {
    Path triangle;
    triangle.moveTo(0, 0).lineTo(10, 0).lineTo(0, 10).close();
    PictureRecorder recorder;
    Canvas& recording = recorder.beginRecording(Rect::fromLTRB(0, 0, 20, 20));
    recording.translate(2, 3);
    recording.clipPath(triangle, true);
    recording.drawRect(Rect::fromLTRB(0, 0, 20, 20), Paint(kColorBlack));
    const Picture picture = recorder.finishRecordingAsPicture();
    ASSERT_EQ(picture.ops().size(), 2u);
    const PictureOp& clip = picture.ops()[0];
    EXPECT_EQ(clip.kind, PictureOp::Kind::ClipPath);
    EXPECT_EQ(clip.path, triangle);
    EXPECT_TRUE(clip.antiAlias);
    EXPECT_EQ(clip.matrix, Matrix::translate(2, 3));

    // Played back, the clip holds as when drawn directly.
    Bitmap bitmap = blank(20);
    Canvas(bitmap).drawPicture(picture);
    EXPECT_EQ(bitmap.getPixel(4, 5), kColorBlack);
    EXPECT_EQ(bitmap.getPixel(11, 12), 0u);

    PdfDocument pdf;
    Canvas* page = pdf.beginPage(100, 100);
    ASSERT_NE(page, nullptr);
    page->translate(2, 3);
    page->clipPath(triangle);
    page->drawRect(Rect::fromLTRB(0, 0, 20, 20), Paint(kColorBlack));
    ASSERT_TRUE(pdf.close());
    EXPECT_EQ(pdf.pageCount(), 1);
}
