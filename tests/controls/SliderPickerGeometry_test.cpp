// The slider pickers without a window: track geometry over sizes, track
// counts and orientations, the measure they ask for, a run too short to
// draw, the channel functions and the recorded drawing of one picker.
#include "controls/colorpicker/SliderFunctions.h"
#include "controls/colorpicker/SliderPicker.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"
#include "gfx/Shader.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace controls::colorpicker;
using gfx::PictureOp;

namespace {

constexpr double kFree = std::numeric_limits<double>::infinity();

gfx::Picture record(SliderPicker& picker) {
    gfx::PictureRecorder recorder;
    picker.RenderSurface(recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, 1000, 1000)));
    return recorder.finishRecordingAsPicture();
}

std::unique_ptr<SliderPicker> make(const char* kind) {
    const std::string k = kind;
    if (k == "rgb") return std::make_unique<RGBSliders>();
    if (k == "hsl") return std::make_unique<HSLSliders>();
    if (k == "alpha") return std::make_unique<AlphaSlider>();
    return std::make_unique<LuminositySlider>();
}

} // namespace

TEST(SliderPickerGeometry, TracksShareTheThicknessAndRunFrom2pToLMinus2p) {
    struct Case {
        const char* kind;
        bool alpha, vertical;
        QSizeF size;
        int tracks;
        float p;
    };
    const Case cases[] = {
        {"rgb", true, false, {300, 120}, 4, 120.f / 4 / 2.2f},
        {"rgb", false, false, {300, 120}, 3, 120.f / 3 / 2.2f},
        {"rgb", true, true, {120, 300}, 4, 120.f / 4 / 2.2f},
        {"hsl", false, true, {90, 400}, 3, 90.f / 3 / 2.2f},
        {"alpha", true, false, {200, 24}, 1, 24.f / 2.2f},
        {"luminosity", true, true, {30, 200}, 1, 30.f / 2.2f},
    };
    // A colour with every channel apart: red 1, green 0, blue 0.5, alpha 0.25.
    const ColorF color = ColorF::FromRgba(1, 0, 0.5f, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " alpha " << c.alpha << " vertical " << c.vertical);
        std::unique_ptr<SliderPicker> picker = make(c.kind);
        if (auto* withAlpha = dynamic_cast<SliderPickerWithAlpha*>(picker.get()))
            withAlpha->SetShowAlphaSlider(c.alpha);
        picker->SetVertical(c.vertical);
        picker->setSize(c.size);
        picker->SetSelectedColor(color);
        picker->UpdateLocations(color, c.size);

        ASSERT_EQ(picker->Sliders().size(), std::size_t(c.tracks));
        EXPECT_FLOAT_EQ(picker->GetPickerRadiusPixels(), c.p);
        const float thickness = float(c.vertical ? c.size.width() : c.size.height());
        const float length = float(c.vertical ? c.size.height() : c.size.width());
        EXPECT_FLOAT_EQ(picker->GetSize(), thickness);
        EXPECT_FLOAT_EQ(picker->SlidersWidht(c.size), length - 4 * c.p);
        for (int k = 0; k < c.tracks; ++k) {
            const SliderLocation& track = picker->Sliders()[std::size_t(k)];
            SCOPED_TRACE(k);
            EXPECT_FLOAT_EQ(track.OffsetLocationMultiplier, 2.2f * float(k + 1) - 1.1f);
            const float across = (float(k) + 0.5f) * thickness / float(c.tracks);
            const float along = 2 * c.p + track.Slider->NewValue(color) * (length - 4 * c.p);
            const gfx::Point expected = c.vertical ? gfx::Point{across, along} : gfx::Point{along, across};
            EXPECT_NEAR(track.Location.x, expected.x, 1e-3);
            EXPECT_NEAR(track.Location.y, expected.y, 1e-3);
            EXPECT_FALSE(track.LocationProgressId);
        }
        EXPECT_EQ(picker->Sliders().back().Slider->PaintChessPattern, c.alpha && std::string(c.kind) != "luminosity");
    }
    // The worked example: 300 x 120 with alpha, red at its ends.
    RGBSliders rgb;
    rgb.setSize({300, 120});
    for (const auto& [value, x] : {std::pair{0.f, 27.2727f}, std::pair{1.f, 272.7273f}}) {
        rgb.UpdateLocations(ColorF::FromRgba(value, 0, 0), {300, 120});
        EXPECT_NEAR(rgb.Sliders()[0].Location.x, x, 1e-3);
        EXPECT_NEAR(rgb.Sliders()[0].Location.y, 15, 1e-3);
        EXPECT_NEAR(rgb.Sliders()[3].Location.y, 105, 1e-3);
    }
}

TEST(SliderPickerGeometry, MeasureWithOneSideFreeAndBoth) {
    struct Case {
        const char* kind;
        bool vertical;
        double width, height;
        QSizeF expected;
    };
    const Case cases[] = {
        {"hsl", false, 300, kFree, {300, 120}}, // 4 tracks, each 30 thick
        {"hsl", false, kFree, 120, {300, 120}},
        {"hsl", true, kFree, 300, {120, 300}},
        {"hsl", true, 120, kFree, {120, 300}},
        {"alpha", false, 200, kFree, {200, 20}},
        {"hsl", false, kFree, kFree, {200, 50}}, // free: long along the tracks
        {"hsl", true, kFree, kFree, {50, 200}},
        {"alpha", false, kFree, kFree, {200, 50}},
        {"rgb", false, 250, 80, {250, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " vertical " << c.vertical << " " << c.width << " x " << c.height);
        std::unique_ptr<SliderPicker> picker = make(c.kind);
        picker->SetVertical(c.vertical);
        const SizeRequest request = picker->GetMeasure(c.width, c.height);
        EXPECT_EQ(request.Request, c.expected);
        EXPECT_EQ(request.Minimum, c.expected);
    }
    // The free sizes leave a positive run for every track.
    for (const bool vertical : {false, true}) {
        HSLSliders picker;
        picker.SetVertical(vertical);
        const QSizeF size = picker.GetMeasure(kFree, kFree).Request;
        picker.setSize(size);
        EXPECT_GT(picker.SlidersWidht(size), 0);
    }
}

TEST(SliderPickerGeometry, ARunTooShortDrawsNoTracks) {
    // Four tracks 120 thick leave p = 13.6; a 40-pixel run is shorter than 4p.
    RGBSliders picker;
    picker.setSize({40, 120});
    EXPECT_LT(picker.SlidersWidht({40, 120}), 0);
    const gfx::Picture picture = record(picker);
    ASSERT_EQ(picture.ops().size(), 1u);
    EXPECT_EQ(picture.ops()[0].kind, PictureOp::Kind::Clear);

    RGBSliders empty; // no size at all
    const gfx::Picture nothing = record(empty);
    ASSERT_EQ(nothing.ops().size(), 1u);
}

TEST(SliderPickerGeometry, EachNewColourKeepsTheOtherChannelsAndAlpha) {
    const ColorF old = ColorF::FromRgba(0.2f, 0.4f, 0.6f, 0.3f);
    struct Case {
        const char* channel;
        ColorF (*newColor)(float, const ColorF&);
        float (*value)(const ColorF&);
        ColorF expected;
    };
    const Case cases[] = {
        {"R", SliderFunctionsRGB::GetNewColorR, SliderFunctionsRGB::NewValueR, ColorF::FromRgba(0.9f, 0.4f, 0.6f, 0.3f)},
        {"G", SliderFunctionsRGB::GetNewColorG, SliderFunctionsRGB::NewValueG, ColorF::FromRgba(0.2f, 0.9f, 0.6f, 0.3f)},
        {"B", SliderFunctionsRGB::GetNewColorB, SliderFunctionsRGB::NewValueB, ColorF::FromRgba(0.2f, 0.4f, 0.9f, 0.3f)},
        {"H", SliderFunctionsHSL::GetNewColorH, SliderFunctionsHSL::NewValueH,
         ColorF::FromHsla(0.9f, old.Saturation(), old.Luminosity(), 0.3f)},
        {"S", SliderFunctionsHSL::GetNewColorS, SliderFunctionsHSL::NewValueS,
         ColorF::FromHsla(old.Hue(), 0.9f, old.Luminosity(), 0.3f)},
        {"L", SliderFunctionsHSL::GetNewColorL, SliderFunctionsHSL::NewValueL,
         ColorF::FromHsla(old.Hue(), old.Saturation(), 0.9f, 0.3f)},
        {"A", SliderFunctionsAlpha::GetNewColorAlpha, SliderFunctionsAlpha::NewValueAlpha, old.WithAlpha(0.9f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        const ColorF made = c.newColor(0.9f, old);
        EXPECT_EQ(made, c.expected);
        EXPECT_FLOAT_EQ(c.value(made), 0.9f);
        EXPECT_FLOAT_EQ(made.A(), c.channel[0] == 'A' ? 0.9f : 0.3f);
        // Out of range values are held to 0..1.
        EXPECT_FLOAT_EQ(c.value(c.newColor(1.5f, old)), 1);
        EXPECT_FLOAT_EQ(c.value(c.newColor(-0.5f, old)), 0);
    }
    // A grey keeps its hue through the other tracks.
    const ColorF grey = ColorF::FromHsla(0.4f, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(SliderFunctionsAlpha::GetNewColorAlpha(0.5f, grey).Hue(), 0.4f);
    EXPECT_FLOAT_EQ(SliderFunctionsHSL::GetNewColorL(0.7f, grey).Hue(), 0.4f);
}

TEST(SliderPickerGeometry, TrackPaintsAndTheirGradients) {
    const ColorF c = ColorF::FromRgba(0.2f, 0.4f, 0.6f, 0.3f);
    const gfx::Point start{10, 5}, end{90, 5};
    struct Case {
        const char* channel;
        gfx::Paint (*paint)(const ColorF&, gfx::Point, gfx::Point);
        std::vector<gfx::Color> colors;
        std::vector<float> positions;
    };
    const auto rgb = [](float r, float g, float b, float a = 1) { return ColorF::FromRgba(r, g, b, a).ToCanvasColor(); };
    const auto hsl = [&](float l) { return ColorF::FromHsla(c.Hue(), c.Saturation(), l, 1).ToCanvasColor(); };
    const Case cases[] = {
        {"R", SliderFunctionsRGB::GetPaintR, {rgb(0, 0.4f, 0.6f), rgb(1, 0.4f, 0.6f)}, {0, 1}},
        {"G", SliderFunctionsRGB::GetPaintG, {rgb(0.2f, 0, 0.6f), rgb(0.2f, 1, 0.6f)}, {0, 1}},
        {"B", SliderFunctionsRGB::GetPaintB, {rgb(0.2f, 0.4f, 0), rgb(0.2f, 0.4f, 1)}, {0, 1}},
        {"S",
         SliderFunctionsHSL::GetPaintS,
         {ColorF::FromHsla(c.Hue(), 0, c.Luminosity()).ToCanvasColor(),
          ColorF::FromHsla(c.Hue(), 1, c.Luminosity()).ToCanvasColor()},
         {0, 1}},
        {"L", SliderFunctionsHSL::GetPaintL, {hsl(0), hsl(0.5f), hsl(1)}, {0, 0.5f, 1}},
        {"A", SliderFunctionsAlpha::GetPaintAlpha, {rgb(0.2f, 0.4f, 0.6f, 0), rgb(0.2f, 0.4f, 0.6f, 1)}, {0, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.channel);
        const gfx::Paint paint = k.paint(c, start, end);
        EXPECT_EQ(paint.getStyle(), gfx::Paint::Style::Stroke);
        EXPECT_EQ(paint.getStrokeCap(), gfx::Paint::Cap::Round);
        EXPECT_EQ(paint.getStrokeJoin(), gfx::Paint::Join::Round);
        EXPECT_TRUE(paint.isAntiAlias());
        ASSERT_TRUE(paint.getShader());
        EXPECT_EQ(paint.getShader()->kind(), gfx::Shader::Kind::Linear);
        EXPECT_EQ(paint.getShader()->start(), start);
        EXPECT_EQ(paint.getShader()->end(), end);
        EXPECT_EQ(paint.getShader()->colors(), k.colors);
        EXPECT_EQ(paint.getShader()->positions(), k.positions);
    }
    // The hue track is the full spectrum whatever the colour: red at both ends, green a third in.
    for (const ColorF& any : {c, ColorF::FromRgba(0.5f, 0.5f, 0.5f)}) {
        const gfx::Paint paint = SliderFunctionsHSL::GetPaintH(any, start, end);
        const gfx::Shader& hue = *paint.getShader();
        ASSERT_EQ(hue.colors().size(), 256u);
        EXPECT_EQ(hue.colors().front(), 0xFFFF0000u);
        EXPECT_EQ(hue.colors().back(), 0xFFFF0000u);
        EXPECT_EQ(hue.colors()[85], 0xFF00FF00u);
        EXPECT_EQ(hue.colors()[170], 0xFF0000FFu);
        EXPECT_FLOAT_EQ(hue.positions()[85], 85.f / 255);
    }
}

TEST(SliderPickerGeometry, DrawsEachTrackThenItsMarkerWithTheChecksUnderAlpha) {
    RGBSliders picker;
    picker.setSize({300, 120});
    picker.SetSelectedColor(ColorF::FromRgba(1, 0, 0.5f, 0.5f));
    const gfx::Picture picture = record(picker);
    using K = PictureOp::Kind;
    std::vector<K> expected{K::Clear};
    for (int k = 0; k < 3; ++k) expected.insert(expected.end(), {K::DrawPath, K::DrawPath, K::DrawPath, K::DrawPath});
    expected.insert(expected.end(), {K::Save, K::ClipPath, K::DrawPath, K::Restore, K::DrawPath, K::DrawPath,
                                     K::DrawPath, K::DrawPath});
    std::vector<K> kinds;
    for (const PictureOp& op : picture.ops()) kinds.push_back(op.kind);
    ASSERT_EQ(kinds, expected);

    const float p = 120.f / 4 / 2.2f;
    const auto& ops = picture.ops();
    // The first track: a line on y = 1.1p from 2p to L - 2p, 1.3p wide.
    const gfx::Paint& track = *ops[1].paint;
    EXPECT_FLOAT_EQ(track.getStrokeWidth(), 1.3f * p);
    EXPECT_EQ(ops[1].path.points(), (std::vector<gfx::Point>{{2 * p, 1.1f * p}, {300 - 2 * p, 1.1f * p}}));
    // The checks: grey squares of side p/3 inside the track's round-capped outline.
    const PictureOp& clip = ops[14];
    const gfx::Rect outline = *clip.path.computeTightBounds();
    EXPECT_NEAR(outline.left, 1.35f * p, 1e-3);
    EXPECT_NEAR(outline.right, 300 - 1.35f * p, 1e-3);
    EXPECT_NEAR(outline.top, 7.7f * p - 0.65f * p, 1e-3);
    EXPECT_NEAR(outline.bottom, 7.7f * p + 0.65f * p, 1e-3);
    const gfx::Shader& checks = *ops[15].paint->getShader();
    EXPECT_EQ(checks.kind(), gfx::Shader::Kind::Checkerboard);
    EXPECT_FLOAT_EQ(checks.radius(), p / 3);
    EXPECT_EQ(checks.colors(), (std::vector<gfx::Color>{0xFFD3D3D3}));
}
