// The colour circle: geometry at 400 px with and without the ring, the hue
// table, where the markers go for red, black after a saturated colour and
// white, the colours of unit points, the recorded drawing; then, in a real
// offscreen window, drags on the disc and the ring and pixel probes.
#include "ControlFixture.h"
#include "PickerMouse.h"

#include "controls/colorpicker/ColorCircle.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"
#include "gfx/Shader.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

using controls::colorpicker::ColorCircle;
using controls::colorpicker::ColorF;
using gfx::PictureOp;
using testing_support::ControlFixture;

namespace {

gfx::Picture record(ColorCircle& circle) {
    gfx::PictureRecorder recorder;
    circle.RenderSurface(recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, 1000, 1000)));
    return recorder.finishRecordingAsPicture();
}

void expectNear(gfx::Point actual, gfx::Point expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(ColorCircleGeometry, At400PixelsWithAndWithoutTheRing) {
    ColorCircle circle;
    circle.setSize({400, 400});
    const float r = 200;
    EXPECT_FLOAT_EQ(circle.GetPickerRadiusPixels(), 20);
    EXPECT_FLOAT_EQ(circle.WheelLRadius(r), 180);
    EXPECT_FLOAT_EQ(circle.WheelHSRadius(r), 138);
    struct Probe {
        float distance;
        bool disc, ring, discWithoutRing;
    };
    const Probe probes[] = {
        {0, true, false, true},      {138, true, false, true},    {139, false, false, true},
        {169.9f, false, false, true}, {170, false, true, true},    {180, false, true, true},
        {185, false, true, false},   {190, false, true, false},   {190.1f, false, false, false},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.distance);
        // Straight down from the centre and to the upper left.
        for (const gfx::Point direction : {gfx::Point{0, 1}, gfx::Point{-0.6f, -0.8f}}) {
            const gfx::Point at = gfx::Point{r, r} + direction * probe.distance;
            circle.SetShowLuminosityWheel(true);
            EXPECT_EQ(circle.IsInHSArea(at, r), probe.disc);
            EXPECT_EQ(circle.IsInLArea(at, r), probe.ring);
            circle.SetShowLuminosityWheel(false);
            EXPECT_EQ(circle.IsInHSArea(at, r), probe.discWithoutRing);
            EXPECT_FALSE(circle.IsInLArea(at, r));
        }
    }
    EXPECT_FLOAT_EQ(circle.WheelHSRadius(r), 180);
    // Limits: onto the disc's rim and the ring's centre line, the angle kept.
    circle.SetShowLuminosityWheel(true);
    expectNear(circle.LimitToHSRadius({200, 10}, r), {200, 62});
    expectNear(circle.LimitToHSRadius({210, 200}, r), {210, 200});
    expectNear(circle.LimitToLRadius({300, 200}, r), {380, 200});
    EXPECT_EQ(circle.GetMeasure(300, 250).Request, QSizeF(250, 250));
    EXPECT_EQ(circle.GetMeasure(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()).Request,
              QSizeF(200, 200));
}

TEST(ColorCircleGeometry, MarkersForRedBlackAfterAColourAndWhite) {
    ColorCircle circle;
    circle.setSize({400, 400});
    struct Step {
        const char* name;
        ColorF color;
        gfx::Point disc, ring;
    };
    const Step steps[] = {
        // First drawn on the left half of the ring.
        {"red: the disc's left rim, the ring's left", ColorF::FromRgba(1, 0, 0), {62, 200}, {20, 200}},
        {"black: the disc marker stays, the ring's top", ColorF::FromRgba(0, 0, 0), {62, 200}, {200, 20}},
        {"white: the centre, the ring's bottom", ColorF::FromRgba(1, 1, 1), {200, 200}, {200, 380}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        circle.SetSelectedColor(s.color);
        record(circle);
        expectNear(circle.LocationHS(), s.disc);
        expectNear(circle.LocationL(), s.ring);
    }
    // The ring marker keeps to the half it was put on.
    using controls::colorpicker::ColorPickerTouchActionEventArgs;
    using controls::colorpicker::ColorPickerTouchActionType;
    const ColorF darkBlue = ColorF::FromHsla(2.f / 3, 1, 0.25f);
    const float diagonal = static_cast<float>(180 * std::sqrt(0.5));
    struct Side {
        const char* name;
        QPointF press;
        gfx::Point ring;
    };
    const Side sides[] = {{"right", {380, 200}, {200 + diagonal, 200 - diagonal}},
                          {"left", {20, 200}, {200 - diagonal, 200 - diagonal}}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        circle.SetSelectedColor(ColorF::FromRgba(1, 0, 0));
        for (const auto type : {ColorPickerTouchActionType::Pressed, ColorPickerTouchActionType::Released})
            circle.TouchEffect().OnTouchAction(nullptr, {1, type, side.press, type == ColorPickerTouchActionType::Pressed});
        EXPECT_NEAR(circle.SelectedColor().Luminosity(), 0.5f, 1e-3);
        circle.SetSelectedColor(darkBlue);
        record(circle);
        expectNear(circle.LocationL(), side.ring);
        expectNear(circle.LocationHS(), {200 + 69, static_cast<float>(200 - 138 * std::sin(std::numbers::pi / 3))});
    }
    // The hue table: the sweep starts at the right with hue 128/255 (near cyan), red half way round.
    EXPECT_EQ(circle.SweepGradientColors()[0], 0xFF00FBFFu);
    EXPECT_EQ(circle.SweepGradientColors()[128], 0xFFFF0000u);
}

TEST(ColorCircleGeometry, UnitPointsToColours) {
    ColorCircle circle;
    circle.SetSelectedColor(ColorF::FromRgba(0, 0, 0, 0.4f));
    struct Case {
        gfx::Point hs, l;
        float hue, saturation, luminosity;
    };
    const Case cases[] = {
        {{-1, 0}, {1, 0}, 0, 1, 0.5f},           // left rim: red, ring right: plain
        {{1, 0}, {-1, 0}, 0.5f, 1, 0.5f},        // right rim: cyan, ring left: plain
        {{0, -0.5f}, {0, -1}, 0.75f, 0.5f, 0},   // up: 0.75, ring top: black
        {{0, 0.5f}, {0, 1}, 0.25f, 0.5f, 1},     // down: 0.25, ring bottom: white
        {{0, 0}, {0.7071f, 0.7071f}, 0.5f, 0, 0.75f},
        {{-2, 0}, {-0.7071f, 0.7071f}, 0, 1, 0.75f}, // beyond the rim: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hs.x << ", " << c.hs.y);
        const ColorF color = circle.WheelPointToColor(c.hs, c.l);
        EXPECT_NEAR(std::fmod(color.Hue() + 1, 1.f), c.hue, 1e-5);
        EXPECT_NEAR(color.Saturation(), c.saturation, 1e-5);
        EXPECT_NEAR(color.Luminosity(), c.luminosity, 1e-5);
        EXPECT_FLOAT_EQ(color.A(), 0.4f) << "alpha kept";
    }
}

TEST(ColorCircleGeometry, DrawsBackgroundRingDiscGreyAndMarkers) {
    ColorCircle circle;
    circle.setSize({400, 400});
    circle.SetWheelBackgroundColor(ColorF::FromRgba(1, 1, 1, 1));
    circle.SetSelectedColor(ColorF::FromRgba(0, 0, 1));
    using K = PictureOp::Kind;
    const auto kinds = [](const gfx::Picture& picture) {
        std::vector<K> out;
        for (const PictureOp& op : picture.ops()) out.push_back(op.kind);
        return out;
    };
    const gfx::Picture picture = record(circle);
    ASSERT_EQ(picture.ops().size(), 11u);
    std::vector<K> expected(10, K::DrawPath);
    expected.insert(expected.begin(), K::Clear);
    EXPECT_EQ(kinds(picture), expected);
    const auto& ops = picture.ops();
    const auto radius = [](const PictureOp& op) { return op.path.computeTightBounds()->width() / 2; };
    EXPECT_EQ(ops[0].kind, K::Clear);
    EXPECT_NEAR(radius(ops[1]), 180, 1e-2) << "background";
    EXPECT_EQ(ops[1].paint->getColor(), 0xFFFFFFFFu);
    // The ring: blue at half lightness at the right, white at the bottom, black at the top.
    EXPECT_NEAR(radius(ops[2]), 180, 1e-2);
    EXPECT_FLOAT_EQ(ops[2].paint->getStrokeWidth(), 20);
    const gfx::Shader& ring = *ops[2].paint->getShader();
    EXPECT_EQ(ring.kind(), gfx::Shader::Kind::Sweep);
    EXPECT_EQ(ring.colors(), (std::vector<gfx::Color>{0xFF0000FF, 0xFFFFFFFF, 0xFF0000FF, 0xFF000000, 0xFF0000FF}));
    EXPECT_EQ(ring.positions(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    // The disc and the grey over it, reaching to the rim only.
    EXPECT_NEAR(radius(ops[6]), 138, 1e-2);
    EXPECT_EQ(ops[6].paint->getShader()->colors().size(), 256u);
    const gfx::Shader& grey = *ops[7].paint->getShader();
    EXPECT_EQ(grey.kind(), gfx::Shader::Kind::Radial);
    EXPECT_FLOAT_EQ(grey.radius(), 138);
    EXPECT_EQ(grey.colors(), (std::vector<gfx::Color>{0xFF808080, 0x00FFFFFF}));

    circle.SetShowLuminosityWheel(false);
    const gfx::Picture noRing = record(circle);
    ASSERT_EQ(noRing.ops().size(), 7u) << "no ring, no ring marker";
    EXPECT_NEAR(radius(noRing.ops()[2]), 180, 1e-2) << "the disc grown";
    for (const PictureOp& op : noRing.ops()) EXPECT_NE(op.kind, K::ClipPath);
}

namespace {

const char kCircle[] = R"(
ColorCircle { objectName: "circle"; width: 400; height: 400 }
)";

class CircleInput : public picker_testing::PickerInputTest {
protected:
    void SetUp() override {
        ASSERT_NE(fixture.Show(QString::fromLatin1(kCircle)), nullptr);
        circle = qobject_cast<ColorCircle*>(fixture.Find(QStringLiteral("circle")));
        ASSERT_NE(circle, nullptr);
    }
    ColorCircle* circle = nullptr;
};

} // namespace

TEST_F(CircleInput, ADragLeavingTheDiscIsHeldOnItsRim) {
    circle->SetSelectedColor(ColorF::FromRgba(0.5f, 0.5f, 0.5f, 0.6f));
    press({200, 200});
    EXPECT_NEAR(circle->SelectedColor().Saturation(), 0, 1e-3);
    move({270, 200});
    EXPECT_NEAR(circle->SelectedColor().Saturation(), 70.f / 138, 1e-3);
    EXPECT_NEAR(circle->SelectedColor().Hue(), 0.5f, 1e-3);
    move({430, 200}); // past the ring and off the picker
    const ColorF rim = circle->SelectedColor();
    EXPECT_FLOAT_EQ(rim.Saturation(), 1);
    EXPECT_NEAR(rim.Luminosity(), 0.5f, 1e-3) << "the ring's lightness kept";
    EXPECT_FLOAT_EQ(rim.A(), 0.6f);
    move({200, 430}); // straight down: the rim at hue 0.25
    EXPECT_NEAR(circle->SelectedColor().Hue(), 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(circle->SelectedColor().Saturation(), 1);
    release({200, 430});
    fixture.Harness().Settle();
    expectNear(circle->LocationHS(), {200, 338}, 0.05f);
    // A press in the canvas corner holds nothing.
    QSignalSpy changes(circle, &ColorCircle::selectedColorChangedFrom);
    press({3, 3});
    move({200, 200});
    release({200, 200});
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CircleInput, TheRingRisesToWhiteAtTheBottomAndFallsOnTheFarSide) {
    circle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    struct Step {
        QPoint at;
        float luminosity;
    };
    const float d = 180 * 0.70710678f;
    const Step steps[] = {
        {{380, 200}, 0.5f},                                  // right
        {{200 + int(std::lround(d)), 200 + int(std::lround(d))}, 0.75f}, // lower right
        {{200, 380}, 1},                                     // bottom
        {{200 - int(std::lround(d)), 200 + int(std::lround(d))}, 0.75f}, // lower left
        {{20, 200}, 0.5f},                                   // left
        {{200, 20}, 0},                                      // top
    };
    press(steps[0].at);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at.x());
        move(s.at);
        EXPECT_NEAR(circle->SelectedColor().Luminosity(), s.luminosity, 0.01f);
        EXPECT_NEAR(std::fmod(circle->SelectedColor().Hue(), 1.f), 0, 1e-3) << "the disc marker's hue kept";
    }
    release({200, 20});
    fixture.Harness().Settle();
    expectNear(circle->LocationL(), {200, 20}, 0.05f);
}

TEST_F(CircleInput, TwoFingersHoldDiscAndRingAtOnce) {
    circle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QTest::touchEvent(&window(), device.get()).press(0, {200, 200}).press(1, {380, 200});
    const int d = int(std::lround(180 * 0.70710678));
    QTest::touchEvent(&window(), device.get()).move(0, {430, 200}).move(1, {200 + d, 200 + d});
    // Qt Quick holds touch moves back until the next frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return circle->SelectedColor().Luminosity() > 0.7f; }, 5000));
    const ColorF both = circle->SelectedColor();
    EXPECT_NEAR(both.Hue(), 0.5f, 1e-3) << "the disc finger on the right rim";
    EXPECT_FLOAT_EQ(both.Saturation(), 1);
    EXPECT_NEAR(both.Luminosity(), 0.75f, 0.01f) << "the ring finger at the lower right";
    QTest::touchEvent(&window(), device.get()).release(0, {430, 200}).release(1, {200 + d, 200 + d});
    // Both freed: a new finger takes the ring.
    QTest::touchEvent(&window(), device.get()).press(2, {200, 20});
    QTest::touchEvent(&window(), device.get()).release(2, {200, 20});
    EXPECT_NEAR(circle->SelectedColor().Luminosity(), 0, 1e-3);
}

TEST_F(CircleInput, WithoutTheRingItsBandIsDisc) {
    circle->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    circle->SetShowLuminosityWheel(false);
    QSignalSpy changes(circle, &ColorCircle::selectedColorChangedFrom);
    press({200 + 185, 200}); // the ring's band outside the grown disc
    release({200 + 185, 200});
    EXPECT_EQ(changes.count(), 0);
    press({200 + 175, 200});
    release({200 + 175, 200});
    EXPECT_NEAR(circle->SelectedColor().Saturation(), 175.f / 180, 1e-3);
    EXPECT_NEAR(circle->SelectedColor().Hue(), 0.5f, 1e-3);
}

TEST_F(CircleInput, PaintedDiscCentreAndRingLightness) {
    circle->SetSelectedColor(ColorF::FromRgba(1, 0, 0)); // markers at the left, away from the probes
    fixture.Harness().Settle();
    const QImage shot = fixture.Screenshot(QStringLiteral("colorcircle"));
    struct Probe {
        const char* name;
        QPoint at;
        QColor expected;
        int tolerance;
    };
    const Probe probes[] = {
        {"disc centre: grey", {200, 200}, QColor(128, 128, 128), 3},
        {"ring top: black", {200, 20}, QColor(0, 0, 0), 8},
        {"ring bottom: white", {200, 380}, QColor(255, 255, 255), 8},
        {"ring right: red", {380, 200}, QColor(255, 0, 0), 8},
        {"disc rim right: cyan", {200 + 136, 200}, QColor(0, 255, 255), 12},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const QColor c = shot.pixelColor(p.at);
        EXPECT_NEAR(c.red(), p.expected.red(), p.tolerance);
        EXPECT_NEAR(c.green(), p.expected.green(), p.tolerance);
        EXPECT_NEAR(c.blue(), p.expected.blue(), p.tolerance);
    }
}
