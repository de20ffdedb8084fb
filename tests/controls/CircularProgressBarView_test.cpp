// The progress ring: its drawing probed on bitmaps (no progress, part of a
// turn, a full turn and more, a surface wider than high, a stroke wider than
// the radius) and the control in a real window repainting on every property.
#include "ControlFixture.h"

#include "controls/progress/CircularProgressBarView.h"
#include "controls/progress/ProgressRing.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <cmath>

using controls::ProgressRingLook;

namespace {

constexpr gfx::Color kArc = 0xFFFF0000u, kDisc = 0xFF00FF00u, kRing = 0xFF0000FFu, kNone = 0u;

ProgressRingLook Look(double progress, float strokeWidth = 10) {
    ProgressRingLook look;
    look.progress = progress;
    look.progressColor = kArc;
    look.ringBaseColor = kDisc;
    look.ringProgressColor = kRing;
    look.strokeWidth = strokeWidth;
    return look;
}

gfx::Bitmap Draw(int width, int height, const ProgressRingLook& look) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(width, height, gfx::ColorType::ARGB32Premul);
    bitmap.eraseColor(0xFFFFFFFFu); // the drawing clears it
    gfx::Canvas canvas(bitmap);
    DrawProgressRing(canvas, width, height, look);
    return bitmap;
}

// The pixel at a radius from (cx, cy) and a clock angle (0 is 12 o'clock, 90 is 3 o'clock).
gfx::Color At(const gfx::Bitmap& bitmap, float cx, float cy, float radius, float clockDegrees) {
    const double a = (clockDegrees - 90) * 3.14159265358979 / 180;
    return bitmap.getPixel(static_cast<int>(std::floor(cx + radius * std::cos(a))),
                           static_cast<int>(std::floor(cy + radius * std::sin(a))));
}

struct Probe {
    float radius, clock;
    gfx::Color expected;
};

struct Case {
    const char* what;
    int width, height;
    double progress;
    float stroke;
    std::vector<Probe> probes; // around the disc's centre
};

} // namespace

TEST(ProgressRing, Drawing) {
    // On 100 x 100 with a stroke of 10: disc to 40, arc band 40-45 visible, ring 45-50 (55 clipped).
    const Case cases[] = {
        {"no progress: disc and ring only, no dot at the top", 100, 100, 0, 10,
         {{0, 0, kDisc}, {35, 200, kDisc}, {42.5f, 1, kNone}, {42.5f, 45, kNone}, {48, 0, kRing}, {48, 200, kRing}}},
        {"a quarter: 12 to 3 o'clock", 100, 100, 0.25, 10,
         {{42.5f, 10, kArc}, {42.5f, 45, kArc}, {42.5f, 80, kArc}, {42.5f, 135, kNone}, {42.5f, 270, kNone},
          {42.5f, 350, kNone}, {47.5f, 45, kRing}, {35, 45, kDisc}}},
        {"three quarters", 100, 100, 0.75, 10, {{42.5f, 200, kArc}, {42.5f, 260, kArc}, {42.5f, 300, kNone}}},
        {"a full turn", 100, 100, 1, 10, {{42.5f, 45, kArc}, {42.5f, 180, kArc}, {42.5f, 355, kArc}}},
        {"more than a full turn closes the arc", 100, 100, 1.7, 10,
         {{42.5f, 90, kArc}, {42.5f, 300, kArc}, {42.5f, 355, kArc}, {0, 0, kDisc}}},
        {"a stroke wider than the radius leaves no disc", 100, 100, 0, 60, {{0, 0, kNone}, {25, 90, kRing}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const gfx::Bitmap bitmap = Draw(c.width, c.height, Look(c.progress, c.stroke));
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "radius " << p.radius << " at " << p.clock << " degrees");
            EXPECT_EQ(At(bitmap, c.width / 2.0f, c.height / 2.0f, p.radius, p.clock), p.expected);
        }
    }
}

TEST(ProgressRing, ASurfaceWiderThanHighHasAnEllipticArcAndRoundDiscAndRing) {
    const gfx::Bitmap bitmap = Draw(200, 100, Look(1));
    // The arc runs on the oval inset by half a stroke: x from 5 to 195 at mid height.
    EXPECT_EQ(bitmap.getPixel(195, 50), kArc);
    EXPECT_EQ(bitmap.getPixel(4, 50), kArc);
    EXPECT_EQ(bitmap.getPixel(100, 2), kRing); // the ring (radius 50) covers the arc's top
    EXPECT_EQ(bitmap.getPixel(170, 50), kNone);
    // Disc and ring are circles of radius 40 and 50 about (100, 50).
    EXPECT_EQ(bitmap.getPixel(135, 50), kDisc);
    EXPECT_EQ(bitmap.getPixel(147, 50), kRing);
    EXPECT_EQ(bitmap.getPixel(160, 50), kNone);
}

TEST(CircularProgressBarView, EveryPropertyRepaints) {
    testing_support::ControlFixture fixture({240, 240});
    QQuickItem* ring = fixture.Show(QStringLiteral("CircularProgressBarView { objectName: \"ring\"; x: 20; y: 20;"
                                                   " width: 200; height: 200; strokeWidth: 20 }"));
    ASSERT_NE(ring, nullptr);
    auto* view = qobject_cast<controls::CircularProgressBarView*>(ring);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Progress(), 0);
    EXPECT_EQ(view->ProgressColor(), QColor(0, 0, 255));
    EXPECT_EQ(view->RingBaseColor(), QColor(128, 128, 128));
    EXPECT_EQ(view->RingProgressColor(), QColor(0, 0, 255));

    // Points in window pixels: the centre, the arc band at 3 o'clock, the ring at 6 o'clock.
    const QPoint centre(120, 120), arcBand(120 + 85, 120), ringBand(120, 120 + 95);
    const struct {
        const char* property;
        QVariant value;
        QPoint probe;
        QColor expected;
    } steps[] = {
        {"progress", 0.3, arcBand, QColor(0, 0, 255)},
        {"progressColor", QColor(255, 0, 0), arcBand, QColor(255, 0, 0)},
        {"ringBaseColor", QColor(0, 160, 0), centre, QColor(0, 160, 0)},
        {"ringProgressColor", QColor(255, 200, 0), ringBand, QColor(255, 200, 0)},
        {"strokeWidth", 50.0f, QPoint(120 + 62, 120), QColor(255, 0, 0)},
        {"progress", 0.0, QPoint(120 + 62, 120), fixture.Screenshot(QStringLiteral("ring-start")).pixelColor(25, 25)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.property);
        const QImage before = fixture.Screenshot(QStringLiteral("ring-before"));
        EXPECT_NE(before.pixelColor(step.probe), step.expected);
        ring->setProperty(step.property, step.value);
        const QImage after = fixture.Screenshot(QStringLiteral("ring-%1").arg(QString::fromLatin1(step.property)));
        EXPECT_EQ(after.pixelColor(step.probe), step.expected);
    }
}
