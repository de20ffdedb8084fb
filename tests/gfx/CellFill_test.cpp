// Fills of many edges against Qt's own fill: the same pixels for either fill
// rule, translucent colours over busy pixels, turned, far-reaching and open
// shapes, thousands of edges through a row; a design's tiles drawn through the
// canvas meet without a seam and equal one whole fill by Qt, also under a
// clip; a fill stops once the canvas's cancel flag holds.
#include "gfx/Bitmap.h"
#include "gfx/CancelScope.h"
#include "gfx/Canvas.h"
#include "gfx/PathCache.h"
#include "gfx/QtInterop.h"
#include "gfx/canvas/CellFill.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>

namespace {

int CellFillDiffering(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += p[x] != q[x];
    }
    return differing;
}

// Every pixel a colour of its own, translucent ones among them; or clear.
QImage CellFillBackdrop(int width, int height, bool busy) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; busy && y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor::fromRgba((unsigned(x) * 2654435761u) ^ (unsigned(y) * 40503u)));
    return image;
}

QPainterPath RandomPolygons(unsigned seed, int contours, int points, double from, double to, bool close = true) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> at(from, to);
    QPainterPath path;
    for (int c = 0; c < contours; ++c) {
        path.moveTo(at(random), at(random));
        for (int i = 1; i < points; ++i)
            path.lineTo(at(random), at(random));
        if (close)
            path.closeSubpath();
    }
    return path;
}

// The stored design's pattern: x steps by 1 and wraps at `width`, y by 7 and
// wraps at `height`, so the outline runs over itself again and again.
QPainterPath FoldedOutline(int segments, int width, int height) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(0, 0);
    for (int k = 0; k < segments; ++k)
        path.lineTo(k % width, 7 * k % height);
    path.closeSubpath();
    return path;
}

struct CellFillCase {
    const char* name;
    std::function<QPainterPath()> shape;
    QTransform transform;
    QColor color;
    bool busy;
};

TEST(CellFill, PaintsThePixelsQtsOwnFillPaints) {
    const auto withRule = [](QPainterPath path, Qt::FillRule rule) {
        path.setFillRule(rule);
        return path;
    };
    const CellFillCase cases[] = {
        {"random polygons, winding", [&] { return withRule(RandomPolygons(1, 3, 40, -20, 230), Qt::WindingFill); },
         QTransform(), QColor(200, 30, 30), false},
        {"random polygons, even-odd, translucent over busy pixels",
         [&] { return withRule(RandomPolygons(2, 2, 60, -20, 230), Qt::OddEvenFill); }, QTransform(),
         QColor(30, 140, 200, 97), true},
        {"turned, scaled and moved by parts of a pixel",
         [&] { return withRule(RandomPolygons(3, 2, 30, 0, 90), Qt::WindingFill); },
         QTransform().translate(113.37, -20.61).rotate(33).scale(1.7, 2.3), QColor(20, 160, 60, 230), true},
        {"reaching far beyond every side",
         [&] { return withRule(RandomPolygons(4, 1, 25, -30000, 30000), Qt::OddEvenFill); }, QTransform(),
         QColor(90, 20, 160), false},
        {"open contours, closed as a fill closes them",
         [&] { return withRule(RandomPolygons(5, 4, 12, -10, 220, false), Qt::WindingFill); }, QTransform(),
         QColor(250, 200, 0, 180), true},
        {"thousands of edges through every row", [] { return FoldedOutline(20000, 60, 50); },
         QTransform::fromScale(3.5, 3.5).translate(2.25, 1.5), QColor(10, 10, 10), false},
    };
    for (const CellFillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPainterPath path = c.shape();
        QImage qt = CellFillBackdrop(230, 190, c.busy);
        QImage ours = qt.copy();
        {
            QPainter p(&qt);
            p.setRenderHint(QPainter::Antialiasing);
            p.setTransform(c.transform);
            p.fillPath(path, c.color);
        }
        {
            QPainter p(&ours);
            p.setRenderHint(QPainter::Antialiasing);
            p.setTransform(c.transform);
            ASSERT_TRUE(gfx::canvas::fillWithCells(p, path, qPremultiply(c.color.rgba64()).toArgb32()));
        }
        EXPECT_NE(CellFillDiffering(qt, CellFillBackdrop(230, 190, c.busy)), 0) << "the fill shows";
        EXPECT_EQ(CellFillDiffering(ours, qt), 0);
    }
}

// A ragged ring of 8,000 points over most of a 300 x 200 sheet, as a canvas
// path: it crosses every tile border of the view many times.
gfx::Path CellFillSheetPath() {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
    gfx::Path path;
    for (int i = 0; i < 8000; ++i) {
        const float turn = 6.2831853f * static_cast<float>(i) / 8000;
        const float r = 85 + 12 * std::sin(37 * turn) + jitter(random);
        const gfx::Point p{150 + 1.5f * r * std::cos(turn), 100 + r * std::sin(turn)};
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.close();
    return path;
}

QPainterPath CellFillQtPath(const gfx::Path& path) {
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (std::size_t i = 0; i < path.points().size(); ++i) {
        const gfx::Point p = path.points()[i];
        i == 0 ? out.moveTo(p.x, p.y) : out.lineTo(p.x, p.y);
    }
    out.closeSubpath();
    return out;
}

TEST(CellFill, TilesOfTheCanvasEqualOneWholeFillByQt) {
    const gfx::Path path = CellFillSheetPath();
    const QColor color(40, 90, 200, 220);
    gfx::Paint paint;
    paint.setAntiAlias(true);
    paint.setColor(color.rgba());
    struct Clip {
        const char* name;
        std::optional<QRect> rect; // view pixels
    };
    const Clip clips[] = {{"unclipped", std::nullopt}, {"clipped to a rectangle", QRect(130, 75, 700, 420)}};
    const float scale = 3.4f;
    const QPointF pan(17.25, 12.5);
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.name);
        QImage whole = CellFillBackdrop(1100, 700, true);
        const QImage backdrop = whole.copy();
        {
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing);
            if (clip.rect)
                p.setClipRect(*clip.rect);
            p.setTransform(QTransform::fromTranslate(pan.x(), pan.y()).scale(scale, scale));
            p.fillPath(CellFillQtPath(path), color);
        }
        // Each tile over its share of the backdrop, the fill's preparation shared.
        QImage tiled(1100, 700, QImage::Format_ARGB32_Premultiplied);
        gfx::PathCache cache;
        for (int row = 0; row * 512 < 700; ++row) {
            for (int col = 0; col * 512 < 1100; ++col) {
                gfx::Bitmap tile;
                ASSERT_TRUE(tile.allocate(512, 512, gfx::ColorType::ARGB32Premul));
                QImage& pixels = gfx::qimage(tile);
                {
                    QPainter copy(&pixels);
                    copy.setCompositionMode(QPainter::CompositionMode_Source);
                    copy.drawImage(0, 0, backdrop, col * 512, row * 512, 512, 512);
                }
                gfx::Canvas canvas(tile);
                canvas.translate(-512.0f * static_cast<float>(col), -512.0f * static_cast<float>(row));
                if (clip.rect)
                    canvas.clipRect(gfx::Rect::fromXYWH(clip.rect->x(), clip.rect->y(), clip.rect->width(),
                                                        clip.rect->height()));
                canvas.translate(static_cast<float>(pan.x()), static_cast<float>(pan.y()));
                canvas.scale(scale, scale);
                canvas.drawPath(path, paint, cache);
                QPainter place(&tiled);
                place.setCompositionMode(QPainter::CompositionMode_Source);
                place.drawImage(col * 512, row * 512, gfx::qimage(tile));
            }
        }
        EXPECT_NE(CellFillDiffering(whole, backdrop), 0) << "the fill shows";
        EXPECT_EQ(CellFillDiffering(tiled, whole), 0) << "no seam, no pixel of its own";
    }
}

TEST(CellFill, AFillOfManyEdgesStopsOnceItsWorkIsCancelled) {
    const gfx::Path path = CellFillSheetPath();
    gfx::Paint paint;
    paint.setAntiAlias(true);
    paint.setColor(0xff2050a0u);
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        std::atomic<bool> flag = cancelled;
        gfx::Bitmap bitmap;
        ASSERT_TRUE(bitmap.allocate(1000, 700, gfx::ColorType::ARGB32Premul));
        gfx::Canvas canvas(bitmap);
        const gfx::CancelScope scope(&flag);
        canvas.scale(3.3f, 3.3f);
        canvas.drawPath(path, paint);
        const QImage& drawn = gfx::qimage(bitmap);
        EXPECT_EQ(CellFillDiffering(drawn, CellFillBackdrop(1000, 700, false)) == 0, cancelled);
    }
}

} // namespace
