// The triangle as recorded drawing operations: geometry at two sizes, the
// hue table, the markers for a saturated colour, a grey after a hue, black
// and the unturned triangle, and the measure it asks for.
#include "controls/colorpicker/ColorTriangle.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using controls::colorpicker::ColorF;
using controls::colorpicker::ColorTriangle;
using gfx::PictureOp;

namespace {

constexpr double kPi = std::numbers::pi;

gfx::Picture record(ColorTriangle& triangle) {
    gfx::PictureRecorder recorder;
    triangle.RenderSurface(recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, 1000, 1000)));
    return recorder.finishRecordingAsPicture();
}

std::vector<PictureOp::Kind> kinds(const gfx::Picture& picture) {
    std::vector<PictureOp::Kind> out;
    for (const PictureOp& op : picture.ops()) out.push_back(op.kind);
    return out;
}

// Centre and radius of a recorded circle, in the op's own coordinates.
struct Circle {
    gfx::Point centre;
    float radius;
};
Circle circleOf(const PictureOp& op) {
    const gfx::Rect box = *op.path.computeTightBounds();
    return {box.center(), box.width() / 2};
}

// Where a point of the unturned triangle goes when the pure-hue corner turns to `hue`.
gfx::Point turned(gfx::Point p, double hue, float r) {
    const double a = -(hue * 2 * kPi + kPi / 2);
    const double x = p.x - r, y = p.y - r;
    return {static_cast<float>(r + x * std::cos(a) - y * std::sin(a)),
            static_cast<float>(r + x * std::sin(a) + y * std::cos(a))};
}

void expectNear(gfx::Point actual, gfx::Point expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(ColorTriangleDrawing, GeometryAtTwoSizes) {
    struct Case {
        float side, ring, ringRadius, triangleRadius, marker;
    };
    const Case cases[] = {{400, 28, 186, 170, 14}, {200, 14, 93, 84, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ColorTriangle triangle;
        triangle.setSize({c.side, c.side});
        triangle.SetSelectedColor(ColorF::FromRgba(1, 0, 0));
        const float r = c.side / 2;
        EXPECT_FLOAT_EQ(triangle.GetPickerRadiusPixels(), c.marker);
        EXPECT_FLOAT_EQ(triangle.WheelHRadius(r), c.ringRadius);
        EXPECT_FLOAT_EQ(triangle.WheelSVRadius(r), c.triangleRadius);

        const gfx::Picture picture = record(triangle);
        using K = PictureOp::Kind;
        ASSERT_EQ(kinds(picture), (std::vector<K>{K::Clear, K::DrawPath, K::DrawPath, K::DrawPath, K::Save, K::ClipPath,
                                                  K::DrawPath, K::DrawPath, K::Restore, K::DrawPath, K::DrawPath,
                                                  K::DrawPath}));
        const auto& ops = picture.ops();
        // Background: the whole disc in transparent white.
        EXPECT_EQ(ops[1].paint->getColor(), 0x00FFFFFFu);
        EXPECT_FLOAT_EQ(circleOf(ops[1]).radius, r);
        // The ring: a stroke 2p wide on radius R - p with the 256-colour sweep.
        EXPECT_EQ(ops[2].paint->getStyle(), gfx::Paint::Style::Stroke);
        EXPECT_FLOAT_EQ(ops[2].paint->getStrokeWidth(), c.ring);
        EXPECT_NEAR(circleOf(ops[2]).radius, c.ringRadius, 1e-3);
        ASSERT_TRUE(ops[2].paint->getShader());
        EXPECT_EQ(ops[2].paint->getShader()->kind(), gfx::Shader::Kind::Sweep);
        EXPECT_EQ(ops[2].paint->getShader()->colors().size(), 256u);
        // The hue bar across the ring, 4 wide, at the left for red.
        EXPECT_FLOAT_EQ(ops[3].paint->getStrokeWidth(), 4);
        expectNear(ops[3].path.points()[0], {0, r});
        expectNear(ops[3].path.points()[1], {2 * c.marker, r});
        // The triangle clip: corners on the circle of radius s, turned with the hue.
        const gfx::Path clip = ops[5].path.transformed(ops[5].matrix);
        for (const gfx::Point corner : clip.points())
            EXPECT_NEAR((corner - gfx::Point{r, r}).length(), c.triangleRadius, 1e-3);
        expectNear(clip.points()[0], {r - c.triangleRadius, r}, 1e-3f);
        // Sweep of hue, white, hue round the black corner; the overlay from black.
        const gfx::Shader& hues = *ops[6].paint->getShader();
        EXPECT_EQ(hues.colors(), (std::vector<gfx::Color>{0xFFFF0000, 0xFFFFFFFF, 0xFFFF0000}));
        EXPECT_EQ(hues.positions(), (std::vector<float>{0, 0.16666667f, 1}));
        EXPECT_FLOAT_EQ(circleOf(ops[6]).radius, 2 * c.triangleRadius);
        EXPECT_EQ(ops[7].paint->getShader()->colors(), (std::vector<gfx::Color>{0xFF000000, 0x00FFFFFF}));
        // The marker: white ring of width 2 at p - 2 between black rings at p - 4 and p.
        const struct {
            gfx::Color color;
            float width, radius;
        } rings[] = {{0xFFFFFFFF, 2, c.marker - 2}, {0xFF000000, 1, c.marker - 4}, {0xFF000000, 1, c.marker}};
        for (int i = 0; i < 3; ++i) {
            const PictureOp& op = ops[9 + static_cast<std::size_t>(i)];
            EXPECT_EQ(op.paint->getColor(), rings[i].color);
            EXPECT_EQ(op.paint->getStyle(), gfx::Paint::Style::Stroke);
            EXPECT_TRUE(op.paint->isAntiAlias());
            EXPECT_FLOAT_EQ(op.paint->getStrokeWidth(), rings[i].width);
            EXPECT_NEAR(circleOf(op).radius, rings[i].radius, 1e-3);
            expectNear(circleOf(op).centre, triangle.LocationSV());
        }
    }
}

TEST(ColorTriangleDrawing, HueTableRunsAgainstTheSweep) {
    ColorTriangle triangle;
    const auto& table = triangle.SweepGradientColors();
    EXPECT_EQ(table[0], ColorF::FromHsla(128.f / 255, 1, 0.5f).ToCanvasColor());
    EXPECT_EQ(table[64], ColorF::FromHsla(64.f / 255, 1, 0.5f).ToCanvasColor());
    EXPECT_EQ(table[128], 0xFFFF0000u);
    EXPECT_EQ(table[129], ColorF::FromHsla(254.f / 255, 1, 0.5f).ToCanvasColor());
    EXPECT_EQ(table[255], table[0]);
    EXPECT_FLOAT_EQ(triangle.PickerRadiusScale(), 0.035f);
}

TEST(ColorTriangleDrawing, MarkersForTheColourShown) {
    constexpr float r = 200, s = 170;
    const gfx::Point a{r, r - s}, b{r + s * ColorTriangle::triangleSide, r + s * ColorTriangle::triangleVerticalOffset},
        c{r - s * ColorTriangle::triangleSide, b.y};
    ColorTriangle triangle;
    triangle.setSize({400, 400});

    // Red: hue 0 on the left, the pure-hue corner turned to it.
    triangle.SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    triangle.UpdateLocations(triangle.SelectedColor(), r);
    EXPECT_EQ(triangle.LastHue(), 0);
    expectNear(triangle.LocationMiddleH(), {14, r});
    expectNear(triangle.LocationSV(), {r - s, r});

    // A grey after blue keeps the blue; its marker lies on the white-black side.
    triangle.SetSelectedColor(ColorF::FromRgba(0, 0, 1));
    triangle.SetSelectedColor(ColorF::FromRgba(0.5f, 0.5f, 0.5f));
    triangle.UpdateLocations(triangle.SelectedColor(), r);
    EXPECT_FLOAT_EQ(triangle.LastHue(), 2.f / 3);
    EXPECT_TRUE(triangle.ZeroSL());
    const double ringAngle = -kPi / 3; // pi - 2pi * 2/3
    expectNear(triangle.LocationH1(), {static_cast<float>(r + r * std::cos(ringAngle)),
                                       static_cast<float>(r + r * std::sin(ringAngle))});
    const float v = 128.f / 255;
    expectNear(triangle.LocationSV(), turned(c + (b - c) * v, 2.0 / 3, r), 2e-3f);

    // Black sits on the black corner whatever the hue.
    triangle.SetSelectedColor(ColorF::FromRgba(0, 0, 0));
    triangle.UpdateLocations(triangle.SelectedColor(), r);
    expectNear(triangle.LocationSV(), turned(c, 2.0 / 3, r), 2e-3f);

    // Unturned: the pure-hue corner stays at the top and the hue marker is round.
    triangle.SetRotateTriangleByHue(false);
    triangle.SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    const gfx::Picture picture = record(triangle);
    expectNear(triangle.LocationSV(), a, 2e-3f);
    const auto& ops = picture.ops();
    ASSERT_EQ(ops.size(), 14u) << "no bar: three rings for the hue marker";
    for (std::size_t i = 3; i < 6; ++i) expectNear(circleOf(ops[i]).centre, {14, r});
    EXPECT_EQ(ops[7].matrix, gfx::Matrix()) << "the clip is not turned";
}

TEST(ColorTriangleDrawing, MeasureIsASquareOfTheSmallerSide) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double width, height, side;
    };
    const Case cases[] = {{300, inf, 300}, {inf, inf, 200}, {300, 250, 250}, {inf, 120, 120}};
    ColorTriangle triangle;
    for (const Case& c : cases) {
        const auto measure = triangle.GetMeasure(c.width, c.height);
        EXPECT_EQ(measure.Request, QSizeF(c.side, c.side));
        EXPECT_EQ(measure.Minimum, QSizeF(c.side, c.side));
    }
    triangle.UpdateMeasure();
    EXPECT_EQ(triangle.implicitWidth(), 200);
    triangle.setWidth(300);
    EXPECT_EQ(triangle.implicitHeight(), 300);
    EXPECT_EQ(triangle.height(), 300) << "the height follows the given width";
}
