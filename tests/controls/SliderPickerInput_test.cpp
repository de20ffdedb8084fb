// The slider pickers in a real offscreen window driven by mouse and touch:
// drags held at the track ends, presses between the bands moving nothing,
// the hue track of a grey, two fingers on two tracks, a rebuild dropping a
// held marker, vertical tracks, and pixel probes of the painted tracks.
#include "ControlFixture.h"
#include "PickerMouse.h"

#include "controls/colorpicker/SliderPicker.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using controls::colorpicker::ColorF;
using controls::colorpicker::HSLSliders;
using controls::colorpicker::RGBSliders;
using controls::colorpicker::SliderPicker;
using testing_support::ControlFixture;

namespace {

// 300 x 120, four tracks: p = 13.64, centres at y 15, 45, 75, 105, values
// from x 40 + 27.27 to 40 + 272.73. A vertical HSL picker to the right.
const char kSliders[] = R"(
Item {
    RGBSliders { objectName: "rgb"; x: 40; width: 300; height: 120 }
    HSLSliders { objectName: "hsl"; x: 40; y: 140; width: 300; height: 120; showAlphaSlider: false }
    HSLSliders { objectName: "vertical"; x: 360; y: 140; width: 60; height: 280; vertical: true; showAlphaSlider: false }
}
)";

constexpr float kP = 120.f / 4 / 2.2f;

class SliderInput : public picker_testing::PickerInputTest {
protected:
    void SetUp() override {
        ASSERT_NE(fixture.Show(QString::fromLatin1(kSliders)), nullptr);
        rgb = qobject_cast<RGBSliders*>(fixture.Find(QStringLiteral("rgb")));
        hsl = qobject_cast<HSLSliders*>(fixture.Find(QStringLiteral("hsl")));
        vertical = qobject_cast<HSLSliders*>(fixture.Find(QStringLiteral("vertical")));
        ASSERT_TRUE(rgb && hsl && vertical);
    }

    RGBSliders* rgb = nullptr;
    HSLSliders* hsl = nullptr;
    HSLSliders* vertical = nullptr;
};

} // namespace

TEST_F(SliderInput, ADragIsHeldAtTheTrackEndsAndKeepsTheOtherChannels) {
    rgb->SetSelectedColor(ColorF::FromRgba(0.2f, 0.4f, 0.6f, 0.5f));
    press({40 + 150, 15});
    EXPECT_NEAR(rgb->SelectedColor().R(), (150 - 2 * kP) / (300 - 4 * kP), 1e-3);
    struct Step {
        QPoint at;
        float red;
    };
    // Past the left end, back inside, then past the right end and off the picker.
    for (const Step& s : {Step{{45, 15}, 0}, Step{{40 + 150, 60}, (150 - 2 * kP) / (300 - 4 * kP)},
                          Step{{400, 15}, 1}, Step{{430, 200}, 1}}) {
        SCOPED_TRACE(s.at.x());
        move(s.at);
        const ColorF c = rgb->SelectedColor();
        EXPECT_NEAR(c.R(), s.red, 1e-3);
        EXPECT_FLOAT_EQ(c.G(), 0.4f);
        EXPECT_FLOAT_EQ(c.B(), 0.6f);
        EXPECT_FLOAT_EQ(c.A(), 0.5f);
    }
    EXPECT_FLOAT_EQ(rgb->SelectedColor().R(), 1) << "exactly 1 at the end";
    release({430, 200});
    move({100, 45}); // free again: hovering moves nothing
    EXPECT_FLOAT_EQ(rgb->SelectedColor().R(), 1);
    press({41, 45});
    release({41, 45});
    EXPECT_FLOAT_EQ(rgb->SelectedColor().G(), 0) << "exactly 0 at the start";
    EXPECT_FLOAT_EQ(rgb->SelectedColor().R(), 1);
}

TEST_F(SliderInput, PressesOutsideEveryBandMoveNothing) {
    rgb->SetSelectedColor(ColorF::FromRgba(0.2f, 0.4f, 0.6f, 0.5f));
    QSignalSpy changes(rgb, &SliderPicker::selectedColorChangedFrom);
    // Bands are 15 +- 13.64 and so on: the 2.7-pixel gaps at 30, 60, 90, and
    // the picker's first and last pixel rows.
    for (const int y : {30, 60, 90, 0, 119}) {
        SCOPED_TRACE(y);
        press({190, y});
        move({250, y + 1});
        release({250, y + 1});
    }
    EXPECT_EQ(changes.count(), 0);
    // A run shorter than 4p (40 against 54.5) takes no press at all.
    rgb->setWidth(40);
    for (const int y : {15, 45, 75, 105}) {
        press({60, y});
        move({70, y});
        release({70, y});
    }
    EXPECT_EQ(changes.count(), 0);
    rgb->setWidth(300);
    // Just inside a band edge takes it.
    click({190, 32});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_NE(rgb->SelectedColor().G(), 0.4f);
}

TEST_F(SliderInput, TheHueTrackOfAGreyMovesItsMarkerAndKeepsItGrey) {
    const ColorF grey = ColorF::FromRgba(0.5f, 0.5f, 0.5f, 0.8f);
    hsl->SetSelectedColor(grey);
    const float p = 120.f / 3 / 2.2f; // three tracks
    press({40 + 100, 140 + 20});
    move({40 + 200, 140 + 20});
    const ColorF c = hsl->SelectedColor();
    EXPECT_NEAR(c.Hue(), (200 - 2 * p) / (300 - 4 * p), 1e-3);
    EXPECT_EQ(c.ToCanvasColor(), grey.ToCanvasColor()) << "still the same grey";
    fixture.Harness().Settle();
    EXPECT_NEAR(hsl->Sliders()[0].Location.x, 200, 1e-3) << "the marker follows the pointer";
    // The saturation track then colours it with the hue chosen.
    move({40 + 250, 140 + 20});
    release({40 + 250, 140 + 20});
    click({40 + 300 - 1, 140 + 60});
    EXPECT_FLOAT_EQ(hsl->SelectedColor().Saturation(), 1);
    EXPECT_NEAR(hsl->SelectedColor().Hue(), (250 - 2 * p) / (300 - 4 * p), 1e-3);
    EXPECT_FLOAT_EQ(hsl->SelectedColor().A(), 0.8f);
}

TEST_F(SliderInput, TwoFingersOnTwoTracks) {
    rgb->SetSelectedColor(ColorF::FromRgba(0.5f, 0.5f, 0.5f));
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QTest::touchEvent(&window(), device.get()).press(0, {190, 15}).press(1, {190, 75});
    QTest::touchEvent(&window(), device.get()).move(0, {45, 15}).move(1, {400, 75});
    EXPECT_TRUE(QTest::qWaitFor([&] { return rgb->SelectedColor().R() == 0 && rgb->SelectedColor().B() == 1; }, 5000))
        << rgb->SelectedColor().ToString().toStdString();
    EXPECT_FLOAT_EQ(rgb->SelectedColor().G(), 0.5f);
    QTest::touchEvent(&window(), device.get()).release(0, {45, 15}).release(1, {400, 75});
    // Both freed: a new finger takes the blue track.
    QTest::touchEvent(&window(), device.get()).press(2, {45, 75});
    QTest::touchEvent(&window(), device.get()).release(2, {45, 75});
    EXPECT_FLOAT_EQ(rgb->SelectedColor().B(), 0);
}

TEST_F(SliderInput, RebuildingTheTracksDropsAHeldMarker) {
    rgb->SetSelectedColor(ColorF::FromRgba(0.5f, 0.5f, 0.5f, 0.5f));
    press({190, 15});
    const ColorF pressed = rgb->SelectedColor();
    rgb->SetShowAlphaSlider(false);
    ASSERT_EQ(rgb->Sliders().size(), 3u);
    move({300, 15});
    release({300, 15});
    EXPECT_EQ(rgb->SelectedColor(), pressed);
    // Three tracks now: 40 thick each, the blue band centred at y 100.
    click({45, 100});
    EXPECT_FLOAT_EQ(rgb->SelectedColor().B(), 0);
    EXPECT_FLOAT_EQ(rgb->SelectedColor().A(), 0.5f);
}

TEST_F(SliderInput, VerticalTracksRunTopToBottomSideBySide) {
    vertical->SetSelectedColor(ColorF::FromHsla(0.5f, 0.5f, 0.5f));
    // 60 wide, three tracks: p = 9.09, columns centred at x 10, 30, 50; the run is y 18.2 .. 261.8.
    const float p = 60.f / 3 / 2.2f;
    press({360 + 50, 140 + 140});
    EXPECT_NEAR(vertical->SelectedColor().Luminosity(), (140 - 2 * p) / (280 - 4 * p), 1e-3);
    move({360 + 10, 145}); // off its column: still the luminosity track, held at the top
    EXPECT_FLOAT_EQ(vertical->SelectedColor().Luminosity(), 0);
    release({360 + 10, 145});
    EXPECT_FLOAT_EQ(vertical->SelectedColor().Hue(), 0.5f) << "the hue track was never taken";
    EXPECT_EQ(vertical->implicitHeight(), 60 * 10 / 3) << "measured from its width";
}

TEST_F(SliderInput, PaintedTrackEndsAndChecksThroughTransparency) {
    // Markers away from the probes: red 0.5, green 0.5, blue 0.5, alpha 0.25.
    rgb->SetSelectedColor(ColorF::FromRgba(0.5f, 0.5f, 0.5f, 0.25f));
    rgb->SetSelectedColor(ColorF::FromRgba(0.5f, 0, 1, 0.25f));
    fixture.Harness().Settle();
    const QImage shot = fixture.Screenshot(QStringLiteral("sliders-rgb"));
    const QColor page = shot.pixelColor(2, 2);
    const auto expectNear = [](QColor got, QColor want, int tolerance) {
        EXPECT_NEAR(got.red(), want.red(), tolerance);
        EXPECT_NEAR(got.green(), want.green(), tolerance);
        EXPECT_NEAR(got.blue(), want.blue(), tolerance);
    };
    const int start = 40 + int(2 * kP) + 1, end = 40 + 300 - int(2 * kP) - 1;
    {
        SCOPED_TRACE("red track ends");
        expectNear(shot.pixelColor(start, 15), QColor(0, 0, 255), 8);
        expectNear(shot.pixelColor(end, 15), QColor(255, 0, 255), 8);
    }
    {
        SCOPED_TRACE("blue track ends");
        expectNear(shot.pixelColor(start, 75), QColor(127, 0, 0), 8);
        expectNear(shot.pixelColor(end, 75), QColor(127, 0, 255), 8);
    }
    // The alpha track: grey checks through the transparent start, both kinds of
    // square through the half-transparent middle, the plain colour at the end.
    const auto seen = [&](int from, int to, QColor want) {
        for (int x = from; x <= to; ++x) {
            const QColor c = shot.pixelColor(x, 105);
            if (std::abs(c.red() - want.red()) <= 6 && std::abs(c.green() - want.green()) <= 6 &&
                std::abs(c.blue() - want.blue()) <= 6)
                return true;
        }
        return false;
    };
    const auto over = [](int fg, int bg) { return (fg + bg) / 2; };
    EXPECT_TRUE(seen(start, start + 12, QColor(211, 211, 211))) << "a grey square at the start";
    EXPECT_TRUE(seen(start, start + 12, page)) << "and a clear one";
    const int middle = 40 + 150;
    EXPECT_TRUE(seen(middle - 10, middle + 10, QColor(over(127, 211), over(0, 211), over(255, 211))));
    EXPECT_TRUE(seen(middle - 10, middle + 10, QColor(over(127, page.red()), over(0, page.green()), over(255, page.blue()))));
    expectNear(shot.pixelColor(end, 105), QColor(127, 0, 255), 8);
    // Outside the track's round cap, across the band: the page.
    expectNear(shot.pixelColor(start, 105 - int(kP)), page, 4);
}
