// The colour wheel in a real offscreen window: its measure and layout with
// and without the sliders, horizontal and vertical; colours passing between
// the circle, the sliders and the wheel; children kept across toggles; the
// marker scale reaching all three.
#include "ControlFixture.h"
#include "PickerMouse.h"

#include "controls/colorpicker/ColorWheel.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using controls::colorpicker::ColorF;
using controls::colorpicker::ColorWheel;
using testing_support::ControlFixture;

namespace {

const char kWheel[] = R"(
Item {
    ColorWheel { objectName: "wheel" }
    ColorWheel { objectName: "both"; x: 220; width: 200; showLuminositySlider: true; showAlphaSlider: true }
}
)";

class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(fixture.Show(QString::fromLatin1(kWheel)), nullptr);
        wheel = qobject_cast<ColorWheel*>(fixture.Find(QStringLiteral("wheel")));
        both = qobject_cast<ColorWheel*>(fixture.Find(QStringLiteral("both")));
        ASSERT_TRUE(wheel && both);
        fixture.Harness().Settle();
    }
    QQuickWindow& window() { return fixture.Harness().Window(); }
    void click(QPoint p) { picker_testing::PickerMouse{window()}.click(p); }

    ControlFixture fixture{{440, 460}};
    ColorWheel* wheel = nullptr;
    ColorWheel* both = nullptr;
};

QRectF box(const QQuickItem& item) { return {item.position(), item.size()}; }

} // namespace

TEST_F(Wheel, MeasuresAndLaysOutItsChildren) {
    EXPECT_EQ(wheel->size(), QSizeF(200, 200));
    EXPECT_EQ(wheel->childItems(), QList<QQuickItem*>{&wheel->Circle()}) << "only the circle by default";
    EXPECT_EQ(box(wheel->Circle()), QRectF(0, 0, 200, 200));

    EXPECT_EQ(both->size(), QSizeF(200, 250));
    EXPECT_EQ(box(both->Circle()), QRectF(0, 0, 200, 200));
    EXPECT_EQ(box(both->LightnessSlider()), QRectF(0, 200, 200, 24)) << "lightness next to the circle";
    // Without a width both sides are free: 200 each, then narrowed for the sliders.
    wheel->SetShowLuminositySlider(true);
    wheel->SetShowAlphaSlider(true);
    fixture.Harness().Settle();
    EXPECT_EQ(wheel->size(), QSizeF(160, 200));
    EXPECT_EQ(box(wheel->Circle()), QRectF(0, 0, 160, 160));
    wheel->SetShowLuminositySlider(false);
    wheel->SetShowAlphaSlider(false);
    fixture.Harness().Settle();
    EXPECT_EQ(box(both->TransparencySlider()), QRectF(0, 224, 200, 24));

    // Vertical in a 250 x 200 box: the sliders stand to the circle's right, inside the box.
    both->SetVertical(true);
    both->setSize({250, 200});
    fixture.Harness().Settle();
    EXPECT_EQ(box(both->Circle()), QRectF(0, 0, 200, 200));
    EXPECT_EQ(box(both->LightnessSlider()), QRectF(200, 0, 24, 200));
    EXPECT_EQ(box(both->TransparencySlider()), QRectF(224, 0, 24, 200));
    EXPECT_TRUE(both->LightnessSlider().Vertical());
    EXPECT_TRUE(both->TransparencySlider().Vertical());
    EXPECT_GT(both->LightnessSlider().SlidersWidht(both->LightnessSlider().GetCanvasSize()), 0);
    fixture.Screenshot(QStringLiteral("colorwheel-vertical"));

    struct Case {
        bool lightness, alpha, vertical;
        double width, height;
        QSizeF expected;
    };
    constexpr double free = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {false, false, false, free, free, {200, 200}}, {true, true, false, 200, free, {200, 250}},
        {true, false, false, 180, free, {180, 200}},   {false, true, true, 225, free, {225, 202.5}},
        {true, true, true, 250, free, {250, 200}},     {true, true, false, free, free, {160, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lightness << c.alpha << c.vertical << " " << c.width);
        wheel->SetShowLuminositySlider(c.lightness);
        wheel->SetShowAlphaSlider(c.alpha);
        wheel->SetVertical(c.vertical);
        const QSizeF size = wheel->OnMeasure(c.width, c.height);
        EXPECT_NEAR(size.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(size.height(), c.expected.height(), 1e-9);
    }
}

TEST_F(Wheel, ColoursPassBetweenCircleSlidersAndWheel) {
    both->SetSelectedColor(ColorF::FromRgba(0.5f, 0.5f, 0.5f, 0.5f));
    fixture.Harness().Settle();
    QSignalSpy changes(both, &ColorWheel::selectedColorChangedFrom);
    // A press on the disc: 200 px wide, p 10, disc radius 100 - 32 = 68; halfway right of the centre.
    click({220 + 100 + 34, 100});
    ASSERT_EQ(changes.count(), 1);
    const ColorF chosen = both->SelectedColor();
    EXPECT_NEAR(chosen.Hue(), 0.5f, 1e-3);
    EXPECT_NEAR(chosen.Saturation(), 0.5f, 1e-2);
    EXPECT_FLOAT_EQ(chosen.A(), 0.5f);
    EXPECT_EQ(both->Circle().SelectedColor(), chosen);
    EXPECT_EQ(both->LightnessSlider().SelectedColor(), chosen);
    EXPECT_EQ(both->TransparencySlider().SelectedColor(), chosen);

    // Then both slider markers stand at the new colour's lightness and alpha.
    both->SetSelectedColor(ColorF::FromHsla(0.5f, 0.5f, 0.25f, 0.75f));
    fixture.Harness().Settle();
    const float p = 24.f / 2.2f;
    EXPECT_NEAR(both->LightnessSlider().Sliders()[0].Location.x, 2 * p + 0.25f * (200 - 4 * p), 1e-3);
    EXPECT_NEAR(both->TransparencySlider().Sliders()[0].Location.x, 2 * p + 0.75f * (200 - 4 * p), 1e-3);
    fixture.Screenshot(QStringLiteral("colorwheel"));

    // A press at the alpha slider's start makes the wheel transparent, the hue kept.
    click({220 + 3, 224 + 12});
    EXPECT_FLOAT_EQ(both->SelectedColor().A(), 0);
    EXPECT_FLOAT_EQ(both->Circle().SelectedColor().A(), 0);
    EXPECT_FLOAT_EQ(both->SelectedColor().Hue(), 0.5f);
    // And the lightness slider's end makes it white.
    click({220 + 199, 200 + 12});
    EXPECT_FLOAT_EQ(both->Circle().SelectedColor().Luminosity(), 1);
}

TEST_F(Wheel, TogglingTheAlphaSliderLeavesTheChildrenAsTheyWere) {
    wheel->setWidth(200);
    wheel->SetShowLuminositySlider(true);
    const QList<QQuickItem*> before = wheel->childItems();
    ASSERT_EQ(before, (QList<QQuickItem*>{&wheel->Circle(), &wheel->LightnessSlider()}));
    wheel->SetShowAlphaSlider(true);
    EXPECT_EQ(wheel->childItems().size(), 3);
    fixture.Harness().Settle();
    EXPECT_EQ(box(wheel->LightnessSlider()), QRectF(0, 200, 200, 24));
    wheel->SetShowAlphaSlider(false);
    EXPECT_EQ(wheel->childItems(), before);
    EXPECT_EQ(wheel->TransparencySlider().parentItem(), nullptr);
    fixture.Harness().Settle();
    EXPECT_EQ(wheel->size(), QSizeF(200, 200 / 0.9));
    // Switching the lightness off and on puts it back next to the circle, below an alpha slider shown first.
    wheel->SetShowLuminositySlider(false);
    wheel->SetShowAlphaSlider(true);
    wheel->SetShowLuminositySlider(true);
    fixture.Harness().Settle();
    EXPECT_EQ(box(wheel->LightnessSlider()).top(), 200);
    EXPECT_EQ(box(wheel->TransparencySlider()).top(), 224);
}

TEST_F(Wheel, PropertiesReachTheChildren) {
    wheel->setWidth(200);
    QSignalSpy scale(wheel, &ColorWheel::pickerRadiusScaleChanged);
    wheel->SetPickerRadiusScale(0.1f);
    EXPECT_EQ(scale.count(), 1);
    EXPECT_FLOAT_EQ(wheel->Circle().PickerRadiusScale(), 0.1f);
    EXPECT_FLOAT_EQ(wheel->LightnessSlider().PickerRadiusScale(), 0.1f);
    EXPECT_FLOAT_EQ(wheel->TransparencySlider().PickerRadiusScale(), 0.1f);
    EXPECT_FLOAT_EQ(wheel->Circle().GetPickerRadiusPixels(), 20);
    wheel->SetShowLuminositySlider(true);
    fixture.Harness().Settle();
    EXPECT_EQ(box(wheel->LightnessSlider()), QRectF(0, 200, 200, 48)) << "thickness follows the scale";

    wheel->SetShowLuminosityWheel(false);
    EXPECT_FALSE(wheel->Circle().ShowLuminosityWheel());
    const ColorF background = ColorF::FromRgba(1, 1, 1, 1);
    wheel->SetWheelBackgroundColor(background);
    EXPECT_EQ(wheel->Circle().WheelBackgroundColor(), background);
    EXPECT_EQ(wheel->WheelBackgroundColor(), background);
}
