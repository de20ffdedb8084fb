#include "gfx/Canvas.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"
#include "gfx/QtInterop.h"
#include "gfx/canvas/StrokeOutline.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace gfx;

namespace {

Path line(float x0, float y0, float x1, float y1) {
    Path path;
    path.moveTo(x0, y0).lineTo(x1, y1);
    return path;
}

Paint stroke(float width, Paint::Cap cap = Paint::Cap::Butt) {
    Paint paint;
    paint.setStyle(Paint::Style::Stroke);
    paint.setStrokeWidth(width);
    paint.setStrokeCap(cap);
    return paint;
}

unsigned alphaAt(const Bitmap& bitmap, int x, int y) { return colorGetA(bitmap.getPixel(x, y)); }

// Channels equal within a tolerance of rounding in the rasteriser.
::testing::AssertionResult near(Color actual, Color expected, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Paint, DefaultsAreSkias) {
    const Paint paint;
    EXPECT_EQ(paint.getStyle(), Paint::Style::Fill);
    EXPECT_EQ(paint.getColor(), 0xFF000000u);
    EXPECT_EQ(paint.getStrokeWidth(), 0.0f);
    EXPECT_EQ(paint.getStrokeCap(), Paint::Cap::Butt);
    EXPECT_EQ(paint.getStrokeJoin(), Paint::Join::Miter);
    EXPECT_EQ(paint.getStrokeMiter(), 4.0f);
    EXPECT_FALSE(paint.isAntiAlias());
    EXPECT_EQ(paint.getFilterQuality(), Paint::FilterQuality::None);
    EXPECT_FALSE(paint.getDashEffect().has_value());

    Paint translucent(0xFF102030);
    translucent.setAlpha(127);
    EXPECT_EQ(translucent.getColor(), 0x7F102030u);
}

TEST(Paint, DashEffectNeedsAUsablePattern) {
    struct Case {
        std::vector<float> intervals;
        float phase;
        bool valid;
    };
    const Case cases[] = {
        {{3, 3}, 0, true},        {{1, 2, 3, 4}, 1.5f, true}, {{0, 2}, 0, true},
        {{3}, 0, false},          {{1, 2, 3}, 0, false},      {{0, 0}, 0, false},
        {{-1, 2}, 0, false},      {{1, NAN}, 0, false},       {{1, 1}, INFINITY, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DashEffect::make(c.intervals, c.phase).has_value(), c.valid);
}

TEST(Canvas, SaveCountsFollowSkia) {
    Bitmap bitmap = Bitmap::make(4, 4, ColorType::RGBA8888Premul);
    Canvas canvas(bitmap);
    EXPECT_EQ(canvas.getSaveCount(), 1);
    EXPECT_EQ(canvas.save(), 1);
    canvas.translate(5, 0);
    EXPECT_EQ(canvas.save(), 2);
    canvas.scale(2, 2);
    EXPECT_EQ(canvas.getSaveCount(), 3);
    canvas.restore();
    EXPECT_EQ(canvas.getTotalMatrix(), Matrix::translate(5, 0));
    canvas.restoreToCount(1);
    EXPECT_TRUE(canvas.getTotalMatrix().isIdentity());
    canvas.restore(); // at the bottom: nothing happens
    canvas.restoreToCount(0);
    EXPECT_EQ(canvas.getSaveCount(), 1);
}

TEST(Canvas, ConcatAppliesTheNewMatrixFirst) {
    Bitmap bitmap = Bitmap::make(4, 4, ColorType::RGBA8888Premul);
    Canvas canvas(bitmap);
    canvas.setMatrix(Matrix::translate(10, 0));
    canvas.concat(Matrix::scale(2, 2));
    const Point p = canvas.getTotalMatrix().mapXY(1, 1);
    EXPECT_EQ(p, (Point{12, 2}));
}

TEST(Canvas, FillsEveryTargetType) {
    struct Case {
        ColorType type;
        Color expected; // after filling 0x80FF0000 over a cleared target
    };
    const Case cases[] = {
        {ColorType::RGBA8888Premul, 0x80FF0000},
        {ColorType::RGBA8888Unpremul, 0x80FF0000},
        {ColorType::Alpha8, 0x80000000},
        {ColorType::RGB888x, 0xFF800000}, // over the opaque black it starts with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Bitmap bitmap = Bitmap::make(20, 20, c.type);
        {
            Canvas canvas(bitmap);
            canvas.drawRect(Rect::fromLTRB(5, 5, 15, 15), Paint(0x80FF0000));
        }
        EXPECT_TRUE(near(bitmap.getPixel(10, 10), c.expected));
        EXPECT_EQ(bitmap.getPixel(2, 2), bitmap.colorType() == ColorType::RGB888x ? 0xFF000000u : 0u);
    }
}

TEST(Canvas, NullBitmapTargetDrawsNothing) {
    Bitmap none;
    Canvas canvas(none);
    canvas.clear(kColorWhite);
    canvas.drawRect(Rect::fromLTRB(0, 0, 5, 5), Paint());
    canvas.drawImageRect(Image(), Rect::fromLTRB(0, 0, 5, 5));
    EXPECT_EQ(canvas.save(), 1);
    EXPECT_TRUE(none.isNull());
}

TEST(Canvas, HairlineIsOneDevicePixelWhateverTheScale) {
    Bitmap bitmap = Bitmap::make(100, 100, ColorType::Alpha8);
    Canvas canvas(bitmap);
    canvas.scale(10, 10);
    canvas.drawPath(line(1, 5.05f, 9, 5.05f), stroke(0));
    int covered = 0;
    for (int y = 0; y < 100; ++y) covered += alphaAt(bitmap, 50, y) > 0;
    EXPECT_EQ(covered, 1);
}

TEST(Canvas, StrokeWidthScalesAndCapsExtendTheEnds) {
    struct Case {
        Paint::Cap cap;
        bool coversBeforeStart; // 3 units before the start of the line
    };
    const Case cases[] = {{Paint::Cap::Butt, false}, {Paint::Cap::Square, true}, {Paint::Cap::Round, true}};
    for (const Case& c : cases) {
        Bitmap bitmap = Bitmap::make(200, 100, ColorType::Alpha8);
        Canvas canvas(bitmap);
        canvas.scale(2, 2); // width 10 draws 20 pixels wide
        canvas.drawPath(line(20, 25, 80, 25), stroke(10, c.cap));
        EXPECT_EQ(alphaAt(bitmap, 100, 50 - 9), 255u);
        EXPECT_EQ(alphaAt(bitmap, 100, 50 - 11), 0u);
        EXPECT_EQ(alphaAt(bitmap, 2 * 17, 50) > 0, c.coversBeforeStart) << static_cast<int>(c.cap);
    }
}

TEST(Canvas, MiterLimitTurnsSharpCornersIntoBevels) {
    // A 20 degree corner needs a miter limit above 1/sin(10 deg) = 5.76.
    const float limits[] = {4, 6};
    for (float limit : limits) {
        Bitmap bitmap = Bitmap::make(300, 200, ColorType::Alpha8);
        Canvas canvas(bitmap);
        Path corner;
        corner.moveTo(20, 100).lineTo(200, 100).lineTo(200 - 180 * std::cos(0.349f), 100 + 180 * std::sin(0.349f));
        Paint paint = stroke(10);
        paint.setStrokeMiter(limit);
        canvas.drawPath(corner, paint);
        int reach = 0;
        for (int x = 200; x < 300; ++x)
            for (int y = 80; y < 120; ++y)
                if (alphaAt(bitmap, x, y)) reach = x;
        if (limit < 5.76f)
            EXPECT_LT(reach, 206) << "bevel";
        else
            EXPECT_GT(reach, 220) << "miter tip";
    }
}

TEST(Canvas, DashIntervalsAreInPathUnits) {
    Bitmap bitmap = Bitmap::make(200, 20, ColorType::Alpha8);
    Canvas canvas(bitmap);
    canvas.scale(2, 2);
    Paint paint = stroke(4);
    paint.setDashEffect(DashEffect::make(std::vector<float>{10, 10}, 5));
    canvas.drawPath(line(0, 5, 100, 5), paint);
    // Phase 5: on 0..5, off 5..15, on 15..25 in path units; pixels are half units.
    EXPECT_EQ(alphaAt(bitmap, 2 * 2, 10), 255u);
    EXPECT_EQ(alphaAt(bitmap, 2 * 10, 10), 0u);
    EXPECT_EQ(alphaAt(bitmap, 2 * 20, 10), 255u);
    EXPECT_EQ(alphaAt(bitmap, 2 * 30, 10), 0u);
}

TEST(Canvas, DrawImageRectUsesOnlyThePaintsAlpha) {
    Bitmap red = Bitmap::make(2, 2, ColorType::RGBA8888Premul);
    red.eraseColor(0xFFFF0000);
    const Image image = Image::fromBitmap(red);

    Bitmap bitmap = Bitmap::make(40, 40, ColorType::RGBA8888Premul);
    Canvas canvas(bitmap);
    canvas.drawImageRect(image, Rect::fromLTRB(10, 10, 30, 30), Paint(0x800000FF));
    EXPECT_TRUE(near(bitmap.getPixel(20, 20), 0x80FF0000));
    EXPECT_EQ(bitmap.getPixel(5, 5), 0u);
    EXPECT_TRUE(near(bitmap.getPixel(29, 29), 0x80FF0000)) << "stretched to the destination";
}

TEST(Canvas, DrawImageRectSourcePartAndFiltering) {
    Bitmap source = Bitmap::make(3, 1, ColorType::RGBA8888Premul);
    source.setPixel(0, 0, 0xFFFF0000);
    source.setPixel(1, 0, 0xFF000000);
    source.setPixel(2, 0, 0xFFFFFFFF);
    const Image image = Image::fromBitmap(source);

    for (auto quality : {Paint::FilterQuality::None, Paint::FilterQuality::Medium}) {
        Bitmap bitmap = Bitmap::make(100, 10, ColorType::RGBA8888Premul);
        Canvas canvas(bitmap);
        Paint paint;
        paint.setFilterQuality(quality);
        canvas.drawImageRect(image, Rect::fromLTRB(1, 0, 3, 1), Rect::fromLTRB(0, 0, 100, 10), paint);
        bool inBetween = false;
        for (int x = 0; x < 100; ++x) {
            const unsigned r = colorGetR(bitmap.getPixel(x, 5));
            ASSERT_EQ(r, colorGetB(bitmap.getPixel(x, 5))) << "grey only: the red pixel is outside the source";
            inBetween = inBetween || (r > 10 && r < 245);
        }
        EXPECT_EQ(inBetween, quality != Paint::FilterQuality::None);
    }
}

TEST(Canvas, AlphaImageIsTintedWithThePaintColour) {
    Bitmap mask = Bitmap::make(1, 1, ColorType::Alpha8);
    mask.setPixel(0, 0, 0xFF000000);
    Bitmap bitmap = Bitmap::make(10, 10, ColorType::RGBA8888Premul);
    Canvas canvas(bitmap);
    canvas.drawImageRect(Image::fromBitmap(mask), Rect::fromLTRB(0, 0, 10, 10), Paint(0xFF00FF00));
    EXPECT_TRUE(near(bitmap.getPixel(5, 5), 0xFF00FF00));
}

TEST(Canvas, ClipAndClear) {
    Bitmap bitmap = Bitmap::make(20, 20, ColorType::RGBA8888Premul);
    Canvas canvas(bitmap);
    canvas.clear(0xFF0000FF);
    canvas.save();
    canvas.translate(5, 5);
    canvas.clipRect(Rect::fromLTRB(0, 0, 5, 5));
    canvas.clear(0x80FF0000);
    canvas.restore();
    canvas.drawRect(Rect::fromLTRB(0, 0, 3, 3), Paint(0xFF00FF00));
    EXPECT_TRUE(near(bitmap.getPixel(7, 7), 0x80FF0000)) << "clear replaces inside the clip";
    EXPECT_EQ(bitmap.getPixel(12, 12), 0xFF0000FFu);
    EXPECT_EQ(bitmap.getPixel(1, 1), 0xFF00FF00u) << "the clip ends at restore";
}

TEST(Canvas, PictureAlphaAppliesToTheGroupInsideTheCullRect) {
    PictureRecorder recorder;
    Canvas& rec = recorder.beginRecording(Rect::fromLTRB(0, 0, 10, 10));
    rec.drawRect(Rect::fromLTRB(0, 0, 8, 8), Paint(0xFFFF0000));
    rec.drawRect(Rect::fromLTRB(4, 4, 20, 20), Paint(0xFFFF0000)); // overlaps, and crosses the cull rect
    const Picture picture = recorder.finishRecordingAsPicture();

    Bitmap bitmap = Bitmap::make(60, 60, ColorType::RGBA8888Premul);
    Canvas canvas(bitmap);
    const Matrix place = Matrix::translate(20, 20);
    Paint half(0x80000000);
    canvas.drawPicture(picture, &place, &half);
    EXPECT_TRUE(near(bitmap.getPixel(22, 22), 0x80FF0000));
    EXPECT_TRUE(near(bitmap.getPixel(26, 26), 0x80FF0000)) << "overlap is not darker: one group";
    EXPECT_EQ(bitmap.getPixel(32, 32), 0u) << "clipped to the cull rect";
    EXPECT_EQ(canvas.getSaveCount(), 1);
    EXPECT_TRUE(canvas.getTotalMatrix().isIdentity());
}

TEST(Canvas, DrawsThroughAPainterHandedIn) {
    QImage target(30, 30, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.translate(10, 0);
    {
        auto canvas = makePainterCanvas(painter);
        canvas->translate(0, 10);
        canvas->drawRect(Rect::fromLTRB(0, 0, 5, 5), Paint(0xFF00FF00));
    }
    painter.end();
    EXPECT_EQ(target.pixel(12, 12), 0xFF00FF00u) << "the painter's transform stays underneath";
    EXPECT_EQ(target.pixel(2, 12), 0u);
}

TEST(Canvas, RecordsWhatIsDrawn) {
    PictureRecorder recorder;
    Canvas& canvas = recorder.beginRecording(Rect::fromLTRB(0, 0, 100, 50));
    canvas.scale(2, 2);
    Paint cut = stroke(0.25f, Paint::Cap::Round);
    cut.setColor(0x7F123456);
    cut.setAntiAlias(true);
    cut.setDashEffect(DashEffect::make(std::vector<float>{3, 1}, 0.5f));
    canvas.drawPath(line(0, 0, 10, 0), cut);
    canvas.drawPath(line(0, 5, 10, 5), Paint(0xFF00FF00));
    const Picture picture = recorder.finishRecordingAsPicture();

    ASSERT_EQ(picture.ops().size(), 2u);
    const PictureOp& first = picture.ops()[0];
    EXPECT_EQ(first.kind, PictureOp::Kind::DrawPath);
    EXPECT_EQ(first.matrix, Matrix::scale(2, 2));
    EXPECT_EQ(first.paint->getStrokeWidth(), 0.25f);
    EXPECT_EQ(first.paint->getAlpha(), 0x7F);
    EXPECT_EQ(first.paint->getStrokeCap(), Paint::Cap::Round);
    EXPECT_EQ(first.paint->getDashEffect()->intervals, (std::vector<float>{3, 1}));
    EXPECT_EQ(first.paint->getDashEffect()->phase, 0.5f);
    EXPECT_EQ(first.path, line(0, 0, 10, 0));
    EXPECT_EQ(picture.ops()[1].paint->getColor(), 0xFF00FF00u);
}

namespace {

// Curves of every kind, a hole, an open contour (caps) and sharp corners (joins).
Path testShape() {
    Path path;
    path.moveTo(4, 4).cubicTo(14, -2, 24, 12, 30, 6).quadTo(36, 20, 28, 30);
    path.arcTo(8, 6, 20, false, true, 8, 28).lineTo(12, 16).close();
    path.moveTo(14, 12).lineTo(20, 12).lineTo(17, 20).close();
    path.moveTo(2, 34).lineTo(18, 33).lineTo(6, 37);
    return path;
}

::testing::AssertionResult samePixels(const Bitmap& a, const Bitmap& b) {
    int differing = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            if (p == q) continue;
            if (!differing++) firstX = x, firstY = y;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    if (!differing) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, by up to " << worst << ", first at "
                                         << firstX << "," << firstY;
}

} // namespace

TEST(Canvas, ArgbTargetDrawsWhatTheRgbaTargetDraws) {
    Bitmap sprite = Bitmap::make(4, 4, ColorType::RGBA8888Unpremul);
    for (int i = 0; i < 16; ++i) sprite.setPixel(i % 4, i / 4, colorARGB(40 + 13 * i, 250 - 9 * i, 17 * i, 128));
    PictureRecorder recorder;
    Canvas& rec = recorder.beginRecording(Rect::fromLTRB(0, 0, 40, 40));
    rec.drawRect(Rect::fromLTRB(0, 0, 30, 30), Paint(0xFF2060A0));
    rec.drawRect(Rect::fromLTRB(10, 10, 40, 40), Paint(0xFFA06020));
    const Picture group = recorder.finishRecordingAsPicture();

    auto drawScene = [&](Canvas& canvas) {
        canvas.clear(0x40FFFFFF);
        canvas.scale(2.5f, 2.5f);
        Paint fill(0xC0208040);
        fill.setAntiAlias(true);
        canvas.drawPath(testShape(), fill);
        for (float width : {0.0f, 0.3f, 1.5f}) {
            Paint line = stroke(width, Paint::Cap::Round);
            line.setColor(0xB0E01060);
            line.setAntiAlias(true);
            canvas.drawPath(testShape(), line);
            canvas.translate(3, 2);
        }
        Paint dashed = stroke(1);
        dashed.setDashEffect(DashEffect::make(std::vector<float>{2, 1}, 0));
        canvas.drawPath(testShape(), dashed);
        Paint faint(0x90000000);
        faint.setFilterQuality(Paint::FilterQuality::Low);
        canvas.drawImageRect(Image::fromBitmap(sprite), Rect::fromLTRB(20, 0, 36, 16), faint);
        Paint half(0x80000000);
        const Matrix place = Matrix::translate(5, 14);
        canvas.drawPicture(group, &place, &half);
    };
    Bitmap rgba = Bitmap::make(120, 110, ColorType::RGBA8888Premul);
    Bitmap argb = Bitmap::make(120, 110, ColorType::ARGB32Premul);
    for (Bitmap* target : {&rgba, &argb}) {
        Canvas canvas(*target);
        drawScene(canvas);
    }
    EXPECT_TRUE(samePixels(argb, rgba));
}

TEST(Canvas, CachedPathsDrawTheSamePixels) {
    struct Case {
        const char* name;
        Paint paint;
        Matrix matrix;
    };
    auto styled = [](float width, Paint::Join join, Paint::Cap cap, bool antialias = true, Color color = 0xFF103060) {
        Paint paint = stroke(width, cap);
        paint.setStrokeJoin(join);
        paint.setColor(color);
        paint.setAntiAlias(antialias);
        return paint;
    };
    Paint fill(0xFF40A020);
    fill.setAntiAlias(true);
    Paint evenOddAliased(0x80C02040);
    Paint translucent(0x6040A020);
    translucent.setAntiAlias(true);
    Paint dashed = styled(1.5f, Paint::Join::Round, Paint::Cap::Butt);
    dashed.setDashEffect(DashEffect::make(std::vector<float>{3, 1.5f}, 0.5f));
    Paint sharp = styled(4, Paint::Join::Miter, Paint::Cap::Butt);
    sharp.setStrokeMiter(1.5f);
    const Matrix x2 = Matrix::scale(2, 2);
    const Matrix turned = Matrix::then(Matrix::rotateDeg(30), Matrix::scale(1.5f, 1.5f));
    const Case cases[] = {
        {"fill", fill, x2},
        {"fill turned", fill, turned},
        {"fill too large to keep", fill, Matrix::scale(5, 5)},
        {"aliased fill", evenOddAliased, Matrix::scale(1.7f, 2.2f)},
        {"translucent fill", translucent, turned},
        {"hairline", styled(0, Paint::Join::Miter, Paint::Cap::Butt), x2},
        {"thinner than a pixel", styled(0.4f, Paint::Join::Miter, Paint::Cap::Butt), x2},
        {"a pixel wide", styled(0.5f, Paint::Join::Miter, Paint::Cap::Butt), x2},
        {"a hair over a pixel", styled(0.5f, Paint::Join::Miter, Paint::Cap::Butt), Matrix::scale(2.0000002f, 2)},
        {"miter", styled(2, Paint::Join::Miter, Paint::Cap::Butt), x2},
        {"round", styled(2.5f, Paint::Join::Round, Paint::Cap::Round, true, 0x9020C0F0), turned},
        {"bevel square", styled(3, Paint::Join::Bevel, Paint::Cap::Square), Matrix::scale(3, 1)},
        {"miter limit", sharp, Matrix::makeAll(2, 0.6f, 0, 0.2f, 1.8f, 0, 0, 0, 1)},
        {"aliased wide", styled(2, Paint::Join::Round, Paint::Cap::Butt, false), x2},
        {"dashed", dashed, turned},
    };
    // Partly off the target's top-left corner.
    const Matrix pan = Matrix::translate(-31.25f, -12.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](const Matrix& matrix, PathCache* cache, const Path& path = testShape()) {
            // Over translucent stripes, so blending shows as well as coverage.
            Bitmap bitmap = Bitmap::make(130, 110, ColorType::ARGB32Premul);
            Canvas canvas(bitmap);
            canvas.clear(0x60A0C0E0);
            for (float x = 0; x < 130; x += 9) canvas.drawRect(Rect::fromLTRB(x, 0, x + 4, 110), Paint(0xC0305070));
            canvas.translate(30, 10);
            canvas.concat(matrix);
            if (cache)
                canvas.drawPath(path, c.paint, *cache);
            else
                canvas.drawPath(path, c.paint);
            return bitmap;
        };
        // The path itself moved (as a dropped selection is), by whole
        // pixels and then by a fraction of one.
        const Path moved = testShape().transformed(Matrix::translate(7.25f, -3.5f));
        const Path nudged = testShape().transformed(Matrix::translate(7.3f, -3.45f));
        const Matrix panned = Matrix::then(c.matrix, pan);
        PathCache cache;
        const Bitmap plain = draw(c.matrix, nullptr);
        EXPECT_TRUE(samePixels(draw(c.matrix, &cache), plain)) << "first draw";
        EXPECT_TRUE(samePixels(draw(c.matrix, &cache), plain)) << "from the cache";
        EXPECT_TRUE(samePixels(draw(panned, &cache), draw(panned, nullptr))) << "panned, from the cache";
        EXPECT_TRUE(samePixels(draw(c.matrix, &cache), plain)) << "back, from the cache";
        EXPECT_TRUE(samePixels(draw(c.matrix, &cache, moved), draw(c.matrix, nullptr, moved))) << "moved";
        EXPECT_TRUE(samePixels(draw(c.matrix, &cache, nudged), draw(c.matrix, nullptr, nudged))) << "nudged";
        EXPECT_TRUE(samePixels(draw(c.matrix, &cache), plain)) << "moved back";
    }
}

// A stroke about one device pixel wide, cached or not, draws what the raster
// engine's own stroke draws: its hairline stroker up to one pixel, the
// outline of its path stroker beyond.
TEST(Canvas, StrokesAboutAPixelWideDrawAsTheRasterEngineStrokes) {
    const std::vector<Point> corners{{4, 4}, {40, 9}, {12, 21}, {36, 38}, {6, 33}};
    Path path;
    QPainterPath same;
    for (const Point p : corners) {
        path.isEmpty() ? (void)path.moveTo(p) : (void)path.lineTo(p);
        same.elementCount() == 0 ? same.moveTo(p.x, p.y) : same.lineTo(p.x, p.y);
    }
    path.close();
    same.closeSubpath();
    Paint paint = stroke(0.5f);
    paint.setAntiAlias(true);
    paint.setColor(0xFF203040);
    for (const float scale : {1.998f, 2.0f, 2.0000002f, 2.001f, 3.0f}) {
        SCOPED_TRACE(scale);
        const auto draw = [&](PathCache* cache) {
            Bitmap bitmap = Bitmap::make(130, 130, ColorType::ARGB32Premul);
            Canvas canvas(bitmap);
            canvas.translate(3.3f, 2.6f);
            canvas.scale(scale, scale);
            if (cache)
                canvas.drawPath(path, paint, *cache);
            else
                canvas.drawPath(path, paint);
            return bitmap;
        };
        Bitmap engine = Bitmap::make(130, 130, ColorType::ARGB32Premul);
        {
            QPainter painter(&qimage(engine));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(QTransform(scale, 0, 0, scale, 3.3f, 2.6f));
            QPen pen(QColor::fromRgba(paint.getColor()), 0.5f);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::SvgMiterJoin);
            pen.setMiterLimit(paint.getStrokeMiter());
            painter.strokePath(same, pen);
        }
        PathCache cache;
        EXPECT_TRUE(samePixels(draw(nullptr), engine)) << "uncached";
        EXPECT_TRUE(samePixels(draw(&cache), engine)) << "first cached draw";
        EXPECT_TRUE(samePixels(draw(&cache), engine)) << "from the cache";
    }
}

// A stroke wider than a pixel is outlined by the canvas itself: it covers
// what the raster engine's own stroke of the same path and pen covers, with
// every join and cap, over curves, closed and open contours, turned and
// stretched, within the edge's antialiasing.
TEST(Canvas, WideStrokesCoverWhatTheRasterEngineStrokeCovers) {
    // One shape built twice: as a canvas path and as the engine's.
    struct Shape {
        Path path;
        QPainterPath same;
        Shape& move(float x, float y) { path.moveTo(x, y), same.moveTo(x, y); return *this; }
        Shape& line(float x, float y) { path.lineTo(x, y), same.lineTo(x, y); return *this; }
        Shape& quad(float cx, float cy, float x, float y) {
            path.quadTo(cx, cy, x, y), same.quadTo(cx, cy, x, y);
            return *this;
        }
        Shape& cubic(float ax, float ay, float bx, float by, float x, float y) {
            path.cubicTo(ax, ay, bx, by, x, y), same.cubicTo(ax, ay, bx, by, x, y);
            return *this;
        }
        Shape& close() { path.close(), same.closeSubpath(); return *this; }
    };
    Shape mixed;
    mixed.move(4, 4).cubic(14, -2, 24, 12, 30, 6).quad(36, 20, 28, 30).line(8, 28).line(12, 16).close();
    mixed.move(14, 12).line(20, 12).line(17, 20).close();
    mixed.move(2, 34).line(18, 33).line(6, 37);
    // An S whose tight bends are narrower than the stroke is wide.
    Shape tight;
    tight.move(4, 20).cubic(30, -6, -6, 46, 32, 16).move(8, 34).line(34, 34).line(10, 35.5f);
    // A contour of no length, which the engine's stroker is left to draw.
    Shape dot;
    dot.move(12, 12).line(12, 12).move(5, 30).line(40, 30).line(40, 30.0000001f);
    struct Case {
        const char* name;
        const Shape* shape;
        float width;
        Paint::Join join;
        Paint::Cap cap;
        float miter;
        QTransform transform;
        int worstAllowed = 96; // edges of curves: Qt offsets them as curves, a bit apart
    };
    const QTransform turned = QTransform().translate(60, 4).rotate(30).scale(2.2, 2.2);
    const Case cases[] = {
        {"miter, butt", &mixed, 2.5f, Paint::Join::Miter, Paint::Cap::Butt, 4, QTransform::fromScale(3, 3)},
        {"miter limit, square", &mixed, 3, Paint::Join::Miter, Paint::Cap::Square, 1.5f, QTransform::fromScale(3, 3)},
        {"round, round, turned", &mixed, 3, Paint::Join::Round, Paint::Cap::Round, 4, turned},
        {"bevel, square, stretched", &mixed, 2, Paint::Join::Bevel, Paint::Cap::Square, 4,
         QTransform::fromScale(3.4, 1.6)},
        {"a point of no length", &dot, 5, Paint::Join::Round, Paint::Cap::Round, 4, QTransform::fromScale(3, 3)},
        // Qt's offset curves stray by up to half a pixel round the tight bends.
        {"thick over tight bends, miter", &tight, 7, Paint::Join::Miter, Paint::Cap::Butt, 4, QTransform::fromScale(3, 3),
         160},
        {"thick over tight bends, round", &tight, 7, Paint::Join::Round, Paint::Cap::Round, 4, QTransform::fromScale(3, 3),
         160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint paint = stroke(c.width, c.cap);
        paint.setStrokeJoin(c.join);
        paint.setStrokeMiter(c.miter);
        paint.setAntiAlias(true);
        Bitmap ours = Bitmap::make(140, 140, ColorType::ARGB32Premul);
        {
            Canvas canvas(ours);
            canvas.concat(Matrix::makeAll(float(c.transform.m11()), float(c.transform.m21()), float(c.transform.dx()),
                                          float(c.transform.m12()), float(c.transform.m22()), float(c.transform.dy()),
                                          0, 0, 1));
            canvas.drawPath(c.shape->path, paint);
        }
        Bitmap engine = Bitmap::make(140, 140, ColorType::ARGB32Premul);
        {
            QPainter painter(&qimage(engine));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(c.transform);
            QPen pen(Qt::black, c.width);
            pen.setCapStyle(c.cap == Paint::Cap::Butt ? Qt::FlatCap : c.cap == Paint::Cap::Round ? Qt::RoundCap : Qt::SquareCap);
            pen.setJoinStyle(c.join == Paint::Join::Round ? Qt::RoundJoin : c.join == Paint::Join::Bevel ? Qt::BevelJoin : Qt::SvgMiterJoin);
            pen.setMiterLimit(c.miter);
            painter.strokePath(c.shape->same, pen);
        }
        double covered = 0, differing = 0;
        int worst = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 140; ++x) {
                const int a = int(alphaAt(ours, x, y)), e = int(alphaAt(engine, x, y));
                covered += e;
                differing += std::abs(a - e);
                worst = std::max(worst, std::abs(a - e));
            }
        EXPECT_GT(covered, 255 * 400.0) << "the stroke is drawn";
        EXPECT_LE(worst, c.worstAllowed) << "no pixel far apart";
        EXPECT_LE(differing / covered, 0.01) << "coverage within a hundredth";
    }
}

// Curves reach the rasteriser as lines: a circle must still cover its area
// and stay round, filled and as a wide stroke, at scales where the path's
// units are far smaller and far larger than a pixel, cached or not.
TEST(Canvas, CurvesStayRoundAtEveryScale) {
    constexpr float kRadiusPx = 20, kWidthPx = 6;
    constexpr double kPi = 3.14159265358979;
    for (const float unitsPerPixel : {0.01f, 1.0f, 25.0f}) {
        SCOPED_TRACE(unitsPerPixel);
        Path circle;
        circle.addCircle(0, 0, kRadiusPx * unitsPerPixel);
        Paint fill(0xFF000000);
        fill.setAntiAlias(true);
        Paint ring = stroke(kWidthPx * unitsPerPixel);
        ring.setAntiAlias(true);
        const struct {
            const char* name;
            const Paint& paint;
            double inner, outer; // radii in pixels
        } shapes[] = {{"fill", fill, 0, kRadiusPx}, {"stroke", ring, kRadiusPx - kWidthPx / 2, kRadiusPx + kWidthPx / 2}};
        for (const auto& shape : shapes) {
            SCOPED_TRACE(shape.name);
            for (const bool cached : {false, true}) {
                Bitmap bitmap = Bitmap::make(64, 64, ColorType::ARGB32Premul);
                Canvas canvas(bitmap);
                canvas.translate(32, 32);
                canvas.scale(1 / unitsPerPixel, 1 / unitsPerPixel);
                PathCache cache;
                if (cached)
                    canvas.drawPath(circle, shape.paint, cache);
                else
                    canvas.drawPath(circle, shape.paint);
                double covered = 0;
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const double a = alphaAt(bitmap, x, y);
                        covered += a / 255;
                        const double r = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
                        // A pixel wholly inside is full and one wholly outside empty.
                        if (r < shape.outer - 0.8 && r > shape.inner + 0.8) {
                            EXPECT_EQ(a, 255) << x << "," << y;
                        }
                        if (r > shape.outer + 0.8 || r < shape.inner - 0.8) {
                            EXPECT_EQ(a, 0) << x << "," << y;
                        }
                    }
                const double area = kPi * (shape.outer * shape.outer - shape.inner * shape.inner);
                EXPECT_NEAR(covered / area, 1.0, 0.005) << (cached ? "cached" : "uncached");
            }
        }
    }
}

TEST(Canvas, PathCacheHoldsOneScaleOfOnePath) {
    PathCache cache;
    Bitmap bitmap = Bitmap::make(50, 50, ColorType::ARGB32Premul);
    Canvas canvas(bitmap);
    Paint wide = stroke(3);
    canvas.drawPath(testShape(), Paint(), cache);
    canvas.drawPath(testShape(), wide, cache);
    canvas.drawPath(testShape(), Paint(0xFF00FF00), cache); // same geometry as the first
    EXPECT_EQ(cache.entryCount(), 2);
    canvas.translate(5.5f, 3);
    canvas.drawPath(testShape(), wide, cache);
    EXPECT_EQ(cache.entryCount(), 2) << "panning keeps the entries";
    canvas.scale(2, 2);
    canvas.drawPath(testShape(), wide, cache);
    EXPECT_EQ(cache.entryCount(), 1) << "a new zoom level starts again";
    canvas.drawPath(testShape().transformed(Matrix::translate(4, -2.5f)), Paint(), cache);
    EXPECT_EQ(cache.entryCount(), 2) << "the path moved keeps the entries";
    canvas.drawPath(line(0, 0, 5, 5), wide, cache);
    EXPECT_EQ(cache.entryCount(), 1) << "another path starts again";
    const PathCache copy = cache;
    EXPECT_EQ(copy.entryCount(), 0);

    // Targets that prepare nothing leave the cache alone.
    PictureRecorder recorder;
    recorder.beginRecording(Rect::fromLTRB(0, 0, 10, 10)).drawPath(testShape(), wide, cache);
    EXPECT_EQ(recorder.finishRecordingAsPicture().ops().size(), 1u);
    EXPECT_EQ(cache.entryCount(), 1);
}

// Tiles side by side draw the same elements at once, each through the
// element's one cache: every tile gets the pixels of an uncached draw.
TEST(Canvas, ThreadsSharingPathCachesDrawTheSamePixels) {
    Paint wide = stroke(6, Paint::Cap::Round);
    wide.setAntiAlias(true);
    wide.setColor(0xC0207040);
    Paint dashed = stroke(2.5f);
    dashed.setAntiAlias(true);
    dashed.setDashEffect(DashEffect::make(std::vector<float>{4, 2}, 0));
    Paint fill(0x90A03010);
    fill.setAntiAlias(true);
    const Paint* paints[] = {&wide, &dashed, &fill};
    constexpr int kTiles = 6;
    const auto drawTile = [&](int tile, std::vector<PathCache>* caches) {
        Bitmap bitmap = Bitmap::make(64, 64, ColorType::ARGB32Premul);
        Canvas canvas(bitmap);
        canvas.clear(0xFFFFFFFF);
        canvas.translate(-24.0f * static_cast<float>(tile), -8);
        canvas.scale(4, 4);
        for (std::size_t i = 0; i < 3; ++i) {
            if (caches)
                canvas.drawPath(testShape(), *paints[i], (*caches)[i]);
            else
                canvas.drawPath(testShape(), *paints[i]);
        }
        return bitmap;
    };
    std::vector<Bitmap> expected;
    for (int tile = 0; tile < kTiles; ++tile)
        expected.push_back(drawTile(tile, nullptr));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<PathCache> caches(3);
        std::vector<Bitmap> drawn(kTiles);
        std::vector<std::thread> threads;
        for (int tile = 0; tile < kTiles; ++tile)
            threads.emplace_back([&, tile] { drawn[static_cast<std::size_t>(tile)] = drawTile(tile, &caches); });
        for (std::thread& thread : threads)
            thread.join();
        for (std::size_t tile = 0; tile < kTiles; ++tile)
            EXPECT_TRUE(samePixels(drawn[tile], expected[tile])) << "tile " << tile;
        for (const PathCache& cache : caches)
            EXPECT_EQ(cache.entryCount(), 1) << "one thread prepared each, the others took it";
    }
}

// Geometry beyond the float range has no picture: neither the raster nor a
// recording gets any of it, whatever the paint, and finite parts of such a
// path are not drawn on their own.
TEST(Canvas, GeometryBeyondTheFloatRangeDrawsNothing) {
    const auto shape = [](float x, float y) {
        Path path;
        path.moveTo(10, 10).lineTo(50, 10).lineTo(x, y).lineTo(10, 50).close();
        return path;
    };
    Paint wide = stroke(6, Paint::Cap::Round);
    wide.setStrokeJoin(Paint::Join::Round);
    Paint fill;
    fill.setAntiAlias(true);
    const struct {
        const char* name;
        Path path;
        Matrix matrix;
        Paint paint;
    } cases[] = {
        {"a NaN point, filled", shape(NAN, 50), Matrix(), fill},
        {"an infinite point, stroked wide", shape(50, INFINITY), Matrix(), wide},
        {"a NaN point, a hairline", shape(NAN, NAN), Matrix(), stroke(0)},
        {"an infinite scale", shape(50, 50), Matrix::scale(INFINITY, 1), fill},
        {"a NaN matrix", shape(50, 50), Matrix::scale(NAN, NAN), wide},
        {"an infinite stroke width", shape(50, 50), Matrix(), stroke(INFINITY)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap = Bitmap::make(64, 64, ColorType::ARGB32Premul);
        {
            Canvas canvas(bitmap);
            canvas.setMatrix(c.matrix);
            canvas.drawPath(c.path, c.paint);
            PathCache cache;
            canvas.drawPath(c.path, c.paint, cache);
        }
        int drawn = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                drawn += alphaAt(bitmap, x, y) != 0;
        EXPECT_EQ(drawn, 0);
        PictureRecorder recorder;
        Canvas& recording = recorder.beginRecording(Rect::fromLTRB(0, 0, 64, 64));
        recording.setMatrix(c.matrix);
        recording.drawPath(c.path, c.paint);
        EXPECT_TRUE(recorder.finishRecordingAsPicture().ops().empty());
    }
}

// The outliner hands a path it cannot offset to Qt's stroker, working out
// nothing from its points: one beyond the float range, or a finite curve
// whose flattening leaves it (each curve is flattened from its start).
TEST(Canvas, StrokeOutlinesLeaveCoordinatesBeyondTheFloatRangeToQt) {
    Path leaving;
    leaving.moveTo(-3e38f, 0).cubicTo(3e38f, 10, 3e38f, 20, 0, 30);
    // A perforated cut's curve under a degenerate transform, as a file had it.
    Path mapped = Path::fromSvgString("m1 1 l 2 2 c 1 1 2 2 3 88888888888888888888888888888888888883").value();
    mapped.transform(Matrix::makeAll(0, 7, 1, 0, 2, 1, 0, 0, 1));
    ASSERT_FALSE(mapped.isFinite());
    for (const Path* path : {&leaving, &mapped}) {
        for (const Paint::Join join : {Paint::Join::Round, Paint::Join::Miter}) {
            Paint paint = stroke(4, Paint::Cap::Round);
            paint.setStrokeJoin(join);
            EXPECT_FALSE(canvas::strokeOutline(*path, paint, 0.25f).has_value());
        }
    }
}

// A fill reaching far beyond the target is cut to the target's surroundings
// before the raster engine sees it (which otherwise works through every cell
// its edges cross): the pixels are the ones the engine paints uncut, within
// its rounding, for either fill rule and under a turned, scaled matrix.
TEST(Canvas, FillsFarBeyondTheTargetPaintWhatTheRasterEnginePaints) {
    // A five-pointed star a million units across; two of its edges cross at
    // the target's middle, between parts wound none, once and twice.
    const auto star = [](FillType rule) {
        Path path;
        path.setFillType(rule);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 4 * std::numbers::pi / 5;
            const float x = static_cast<float>(1e6 * std::sin(a)), y = static_cast<float>(-1e6 * std::cos(a));
            i == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        return path.close();
    };
    const Point crossing{0, 381966.0f};
    for (const FillType rule : {FillType::Winding, FillType::EvenOdd}) {
        for (const Matrix& base : {Matrix(), Matrix::then(Matrix::rotateDeg(17), Matrix::scale(3, 2))}) {
            const Point at = base.mapPoint(crossing);
            const Matrix matrix = Matrix::then(base, Matrix::translate(32 - at.x, 32 - at.y));
            const Path path = star(rule);
            Bitmap drawn = Bitmap::make(64, 64, ColorType::ARGB32Premul);
            {
                Canvas canvas(drawn);
                canvas.setMatrix(matrix);
                Paint fill(0xFF2060A0);
                fill.setAntiAlias(true);
                canvas.drawPath(path, fill);
            }
            Bitmap engine = Bitmap::make(64, 64, ColorType::ARGB32Premul);
            {
                QPainter painter(&qimage(engine));
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setTransform(toQTransform(matrix));
                QPainterPath same;
                same.setFillRule(rule == FillType::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
                for (const Point p : path.points())
                    same.elementCount() == 0 ? same.moveTo(p.x, p.y) : same.lineTo(p.x, p.y);
                same.closeSubpath();
                painter.fillPath(same, QColor::fromRgba(0xFF2060A0));
            }
            // Edges land within the raster engine's rounding of where they cross.
            int worst = 0, painted = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    worst = std::max(worst, std::abs(int(alphaAt(drawn, x, y)) - int(alphaAt(engine, x, y))));
                    painted += alphaAt(drawn, x, y) != 0;
                }
            }
            EXPECT_LE(worst, 3);
            EXPECT_GT(painted, 0);
            EXPECT_LT(painted, 64 * 64);
        }
    }
}
