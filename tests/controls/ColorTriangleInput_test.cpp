// The triangle in a real offscreen window driven by mouse, hover and touch
// events: the corners of the unturned triangle, the ring's hues, the gap and
// the canvas corner starting nothing, a drag that leaves the picker and ends
// outside it, alpha kept, two fingers at once, a lost grab, and the
// scroll flag through all of it. Also pixel probes of what it painted.
#include "ControlFixture.h"
#include "PickerMouse.h"

#include "controls/colorpicker/CustomColorTriangle.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using controls::CustomColorTriangle;
using controls::colorpicker::ColorF;
using testing_support::ControlFixture;

namespace {

// A 400 x 400 triangle at the window's top-left corner, room to its right and below.
const char kTriangle[] = R"(
CustomColorTriangle { objectName: "triangle"; width: 400; height: 400 }
Item { objectName: "other"; x: 400; width: 40; height: 40 }
)";

struct Bytes {
    int r, g, b;
};

::testing::AssertionResult near(const ColorF& color, Bytes expected, int tolerance = 3) {
    const gfx::Color c = color.ToCanvasColor();
    const int got[3] = {int(gfx::colorGetR(c)), int(gfx::colorGetG(c)), int(gfx::colorGetB(c))};
    const int want[3] = {expected.r, expected.g, expected.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure() << color.ToString().toStdString() << " is not near (" << expected.r
                                                 << ", " << expected.g << ", " << expected.b << ")";
    return ::testing::AssertionSuccess();
}

// Hues on the circle: 0.999 is near 0.
::testing::AssertionResult hueNear(double actual, double expected, double tolerance = 0.005) {
    const double d = std::abs(actual - expected);
    if (std::min(d, 1 - d) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "hue " << actual << " is not near " << expected;
}

class TriangleInput : public picker_testing::PickerInputTest {
protected:
    void SetUp() override {
        ASSERT_NE(fixture.Show(QString::fromLatin1(kTriangle)), nullptr);
        triangle = qobject_cast<CustomColorTriangle*>(fixture.Find(QStringLiteral("triangle")));
        ASSERT_NE(triangle, nullptr);
    }

    CustomColorTriangle* triangle = nullptr;
};

} // namespace

TEST_F(TriangleInput, CornersOfTheUnturnedTriangleAndTheRingsHues) {
    triangle->SetRotateTriangleByHue(false);
    triangle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    // Corners 1 pixel inside: A (200, 30), B (347.2, 285), C (52.8, 285).
    struct Corner {
        const char* name;
        QPoint at;
        Bytes expected;
    };
    const Corner corners[] = {
        {"top: saturation 1, value 1", {200, 31}, {255, 0, 0}},
        {"lower right: white", {346, 284}, {255, 255, 255}},
        {"lower left: black", {54, 284}, {0, 0, 0}},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        click(c.at);
        EXPECT_TRUE(near(triangle->SelectedColor(), c.expected, 6));
    }

    // The ring, turned triangle: hue from the angle, saturation and value kept.
    triangle->SetRotateTriangleByHue(true);
    triangle->SetSelectedColor(ColorF::FromRgba(0, 1, 0));
    struct Ring {
        const char* name;
        QPoint at;
        float hue;
        Bytes expected;
    };
    const Ring rings[] = {
        {"left: red", {4, 200}, 0, {255, 0, 0}},
        {"top: 0.75", {200, 4}, 0.75f, {127, 0, 255}},
        {"right: 0.5", {396, 200}, 0.5f, {0, 255, 255}},
    };
    for (const Ring& ring : rings) {
        SCOPED_TRACE(ring.name);
        click(ring.at);
        EXPECT_TRUE(hueNear(triangle->SelectedColor().Hue(), ring.hue));
        EXPECT_TRUE(near(triangle->SelectedColor(), ring.expected, 6));
        EXPECT_TRUE(hueNear(triangle->LastHue(), ring.hue));
    }
    EXPECT_TRUE(triangle->IsScrollEnabled());
}

TEST_F(TriangleInput, TheGapAndTheCornerStartNothingButStillHoldTheScroll) {
    triangle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    QSignalSpy changes(triangle, &CustomColorTriangle::selectedColorChangedFrom);
    QSignalSpy scroll(triangle, &CustomColorTriangle::isScrollEnabledChanged);
    // 171 from the centre: past the triangle's circle (170), short of the ring (172).
    for (const QPoint at : {QPoint(371, 200), QPoint(200, 29), QPoint(3, 3)}) {
        press(at);
        EXPECT_FALSE(triangle->IsScrollEnabled());
        move(at + QPoint(-20, 0));
        release(at + QPoint(-20, 0));
        EXPECT_TRUE(triangle->IsScrollEnabled());
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(scroll.count(), 6);
}

TEST_F(TriangleInput, ADragLeavesThePickerClampedAndEndsOutsideIt) {
    triangle->SetRotateTriangleByHue(false);
    triangle->SetSelectedColor(ColorF::FromRgba(1, 0, 0, 0.5f));
    press({200, 200});
    EXPECT_FALSE(triangle->IsScrollEnabled());
    const ColorF centre = triangle->SelectedColor();
    const ColorF::Hsv hsv = centre.ToHsv();
    EXPECT_NEAR(hsv.saturation, 0.5f, 0.02f);
    EXPECT_NEAR(hsv.value, 2.f / 3, 0.02f);
    EXPECT_FLOAT_EQ(centre.A(), 0.5f) << "alpha kept";

    // Straight down past the circle: clamped at the circle.
    move({200, 398});
    const ColorF below = triangle->SelectedColor();
    EXPECT_NE(below, centre);
    EXPECT_FALSE(triangle->IsScrollEnabled());
    move({200, 430}); // outside the picker, the same ray
    EXPECT_EQ(triangle->SelectedColor(), below);
    move({430, 430}); // still outside, another direction: still followed
    const ColorF outside = triangle->SelectedColor();
    EXPECT_NE(outside, below);
    EXPECT_EQ(outside.ToHsv().saturation, 0) << "beyond the white side: clamped to a grey";
    EXPECT_GT(outside.ToHsv().value, 0.8f);
    release({430, 430});
    EXPECT_TRUE(triangle->IsScrollEnabled()) << "the release outside arrived";
    EXPECT_FLOAT_EQ(triangle->SelectedColor().A(), 0.5f);

    // Released: the marker is free, hovering moves nothing.
    move({200, 100});
    move({100, 250});
    EXPECT_EQ(triangle->SelectedColor(), outside);
    EXPECT_TRUE(triangle->IsScrollEnabled());
}

TEST_F(TriangleInput, TwoFingersDragRingAndTriangleAtOnce) {
    triangle->SetRotateTriangleByHue(false);
    triangle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* touchscreen = device.get();
    QTest::touchEvent(&window(), touchscreen).press(0, {4, 200}).press(1, {200, 60});
    EXPECT_FALSE(triangle->IsScrollEnabled());
    const ColorF pressed = triangle->SelectedColor();
    QTest::touchEvent(&window(), touchscreen).move(0, {200, 4}).move(1, {200, 200});
    // Qt Quick holds touch moves back until the next frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return triangle->SelectedColor() != pressed; }, 5000));
    const ColorF both = triangle->SelectedColor();
    EXPECT_FALSE(triangle->IsScrollEnabled()) << "hovering along with the fingers leaves the lock on";
    EXPECT_TRUE(hueNear(both.Hue(), 0.75)) << "the ring finger set the hue";
    EXPECT_NEAR(both.ToHsv().saturation, 0.5f, 0.02f) << "the triangle finger set saturation and value";
    EXPECT_NEAR(both.ToHsv().value, 2.f / 3, 0.02f);
    QTest::touchEvent(&window(), touchscreen).release(0, {200, 4}).release(1, {200, 200});
    EXPECT_TRUE(triangle->IsScrollEnabled());
    QTest::touchEvent(&window(), touchscreen).press(2, {396, 200});
    QTest::touchEvent(&window(), touchscreen).release(2, {396, 200});
    EXPECT_TRUE(hueNear(triangle->SelectedColor().Hue(), 0.5)) << "both markers were freed";
}

TEST_F(TriangleInput, ALostGrabCancelsTheDragAndFreesTheScroll) {
    triangle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    press({200, 200});
    EXPECT_FALSE(triangle->IsScrollEnabled());
    // Another item takes the mouse during the next move, after the triangle saw it.
    QQuickItem* other = fixture.Find(QStringLiteral("other"));
    QMetaObject::Connection steal;
    steal = QObject::connect(triangle, &CustomColorTriangle::selectedColorChanged, [&] {
        QObject::disconnect(steal);
        other->grabMouse();
    });
    move({220, 220});
    EXPECT_TRUE(triangle->IsScrollEnabled()) << "a cancel without contact";
    const ColorF moved = triangle->SelectedColor();
    move({250, 250});
    release({250, 250});
    EXPECT_EQ(triangle->SelectedColor(), moved) << "the cancelled drag moves nothing";
    click({4, 200});
    EXPECT_TRUE(hueNear(triangle->SelectedColor().Hue(), 0)) << "the marker was freed";
}

TEST_F(TriangleInput, HoverMovesNothing) {
    triangle->SetSelectedColor(ColorF::FromRgba(0, 0, 1));
    QSignalSpy changes(triangle, &CustomColorTriangle::selectedColorChangedFrom);
    for (const QPoint at : {QPoint(200, 200), QPoint(4, 200), QPoint(300, 250), QPoint(430, 430)}) move(at);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(triangle->IsScrollEnabled());
}

TEST_F(TriangleInput, ADetachedEffectPassesNothingOn) {
    triangle->SetSelectedColor(ColorF::FromRgba(0, 0, 1));
    triangle->PlatformTouchEffect().OnDetached();
    EXPECT_EQ(triangle->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(triangle->acceptTouchEvents());
    QSignalSpy changes(triangle, &CustomColorTriangle::selectedColorChangedFrom);
    click({4, 200});
    press({200, 200});
    move({250, 250});
    release({250, 250});
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QTest::touchEvent(&window(), device.get()).press(0, {200, 4});
    QTest::touchEvent(&window(), device.get()).release(0, {200, 4});
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(triangle->IsScrollEnabled());
}

TEST_F(TriangleInput, PaintedRingAndCorners) {
    triangle->SetRotateTriangleByHue(false);
    triangle->SetSelectedColor(ColorF::FromRgba(0.5f, 0.5f, 0.5f)); // marker in the middle, away from the probes
    triangle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    triangle->SetSelectedColor(ColorF::FromHsva(0, 0.3f, 0.6f));
    fixture.Harness().Settle();
    const QImage shot = fixture.Screenshot(QStringLiteral("colortriangle-unturned"));
    struct Probe {
        const char* name;
        QPoint at;
        Bytes expected;
        int tolerance;
    };
    // Ring probes on its centre line (radius 186), at the hue's angle.
    const Probe probes[] = {
        {"ring left: red", {14, 200}, {255, 0, 0}, 8},
        {"ring top: 0.75", {200, 14}, {127, 0, 255}, 8},
        {"ring right: 0.5", {386, 200}, {0, 255, 255}, 8},
        {"ring bottom: 0.25", {200, 386}, {127, 255, 0}, 8},
        {"ring upper left: 0.875", {68, 68}, {255, 0, 191}, 10},
        {"pure-hue corner", {200, 44}, {255, 0, 0}, 40},
        {"white corner", {333, 279}, {255, 255, 255}, 40},
        {"black corner", {67, 279}, {0, 0, 0}, 40},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const QColor c = shot.pixelColor(p.at);
        const int got[3] = {c.red(), c.green(), c.blue()};
        const int want[3] = {p.expected.r, p.expected.g, p.expected.b};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], p.tolerance) << "channel " << i;
    }
}
