// Gradients and the checkerboard as drawn into raster bitmaps, their stops as
// made, and recording keeping the shader.
#include "gfx/Canvas.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"
#include "gfx/Shader.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace gfx;

namespace {

::testing::AssertionResult near(Color actual, Color expected, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << QString::number(actual, 16).toStdString() << " is not near "
                                                 << QString::number(expected, 16).toStdString();
    }
    return ::testing::AssertionSuccess();
}

Paint shaded(std::optional<Shader> shader) {
    EXPECT_TRUE(shader.has_value());
    Paint paint;
    paint.setShader(std::move(shader));
    return paint;
}

Bitmap filled(int w, int h, const Paint& paint) {
    Bitmap bitmap = Bitmap::make(w, h, ColorType::ARGB32Premul);
    bitmap.eraseColor(kColorTransparent);
    Canvas canvas(bitmap);
    canvas.drawRect(Rect::fromXYWH(0, 0, float(w), float(h)), paint);
    return bitmap;
}

struct Probe {
    int x, y;
    Color expected;
};

} // namespace

TEST(Shader, StopsAreSpacedClampedAndChecked) {
    struct Case {
        std::vector<Color> colors;
        std::vector<float> positions;
        std::optional<std::vector<float>> made;
    };
    const Case cases[] = {
        {{kColorBlack, kColorWhite, kColorBlack}, {}, std::vector<float>{0, 0.5f, 1}},
        {{kColorBlack}, {}, std::vector<float>{0}},
        {{kColorBlack, kColorWhite, kColorBlack}, {-1, 0.7f, 0.2f}, std::vector<float>{0, 0.7f, 0.7f}},
        {{kColorBlack, kColorWhite}, {0.25f, 4}, std::vector<float>{0.25f, 1}},
        {{kColorBlack, kColorWhite}, {0}, std::nullopt},
        {{}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto shader = Shader::makeLinear({0, 0}, {1, 0}, c.colors, c.positions);
        ASSERT_EQ(shader.has_value(), c.made.has_value());
        if (shader) {
            EXPECT_EQ(shader->positions(), *c.made);
        }
    }
    EXPECT_FALSE(Shader::makeRadial({0, 0}, -1, {kColorBlack}));
    EXPECT_FALSE(Shader::makeCheckerboard(0, kColorBlack));
    EXPECT_FALSE(Shader::makeSweep({NAN, 0}, {kColorBlack}));
}

TEST(Shader, GradientsDrawTheirColoursWhereSkiaWould) {
    // A sweep turns clockwise on screen: a quarter turn points down.
    const Paint sweep = shaded(Shader::makeSweep({50, 50}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000},
                                                 {0, 0.25f, 0.5f, 1}));
    // Black to transparent white blends unpremultiplied: grey at half alpha.
    const Paint linear = shaded(Shader::makeLinear({0, 0}, {100, 0}, {kColorBlack, 0x00FFFFFF}));
    const Paint radial = shaded(Shader::makeRadial({50, 50}, 40, {0xFFFF0000, 0xFF0000FF}, {0.5f, 1}));
    struct Case {
        const char* name;
        const Paint* paint;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"sweep", &sweep, {{95, 50, 0xFFFF0000}, {50, 95, 0xFF00FF00}, {5, 50, 0xFF0000FF}, {50, 5, 0xFF7F0080}}},
        {"linear, clamped past both ends", &linear, {{0, 5, kColorBlack}, {50, 5, 0x7F7F7F7F}, {99, 5, 0x02FFFFFF}}},
        {"radial with positions", &radial, {{50, 50, 0xFFFF0000}, {70, 50, 0xFFFF0000}, {80, 50, 0xFF790086},
                                            {95, 50, 0xFF0000FF}, {0, 0, 0xFF0000FF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap bitmap = filled(100, 100, *c.paint);
        for (const Probe& p : c.probes) EXPECT_TRUE(near(bitmap.getPixel(p.x, p.y), p.expected, 6)) << p.x << "," << p.y;
    }
}

TEST(Shader, FollowsTheCanvasMatrixAndThePaintAlpha) {
    Paint paint = shaded(Shader::makeLinear({0, 0}, {10, 0}, {0xFFFF0000, 0xFF0000FF}));
    paint.setAlpha(0x80);
    Bitmap bitmap = Bitmap::make(40, 40, ColorType::ARGB32Premul);
    bitmap.eraseColor(kColorTransparent);
    Canvas canvas(bitmap);
    // Turned a quarter clockwise: the gradient now runs downwards.
    canvas.rotate(90);
    canvas.drawRect(Rect::fromLTRB(-5, -40, 20, 0), paint);
    // Pixel centres: 0.15 of the way at y 1.5.
    EXPECT_TRUE(near(bitmap.getPixel(20, 1), 0x80D90026, 3));
    EXPECT_TRUE(near(bitmap.getPixel(20, 15), 0x800000FF, 6));
}

TEST(Shader, CheckerboardAlternatesCellsFromTheOrigin) {
    const Paint paint = shaded(Shader::makeCheckerboard(2.5f, 0xFFD3D3D3));
    const Bitmap bitmap = filled(20, 20, paint);
    // Cells of 2.5 pixels: pixel centres decide which cell a pixel is in.
    const Probe probes[] = {{0, 0, 0xFFD3D3D3}, {1, 1, 0xFFD3D3D3}, {3, 0, 0}, {0, 3, 0},
                            {3, 3, 0xFFD3D3D3}, {5, 0, 0xFFD3D3D3}, {8, 1, 0}, {12, 12, 0xFFD3D3D3}};
    for (const Probe& p : probes) EXPECT_EQ(bitmap.getPixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST(Shader, RecordedPaintKeepsItsShader) {
    const Paint paint = shaded(Shader::makeSweep({1, 2}, {kColorBlack, kColorWhite}));
    PictureRecorder recorder;
    recorder.beginRecording(Rect::fromLTRB(0, 0, 10, 10)).drawCircle(1, 2, 3, paint);
    const Picture picture = recorder.finishRecordingAsPicture();
    ASSERT_EQ(picture.ops().size(), 1u);
    EXPECT_EQ(picture.ops()[0].paint, paint);
    EXPECT_NE(picture.ops()[0].paint, Paint());
}
