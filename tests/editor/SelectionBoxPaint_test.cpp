#include "SelectionTestSupport.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"
#include "gfx/PngEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

using namespace editor;
using namespace selection_test;

namespace {

// A multiple selection of one element on the canvas and one outside it.
struct TwoElements {
    TwoElements() {
        a = elements.rectangle({10, 10, 30, 25});
        b = elements.rectangle({40, 10, 60, 40});
        b->SetIsOutsideCanvas(true);
    }
    std::unique_ptr<SvgSelectionRectangle> multiBox(float zoom) {
        const std::vector<document::ICraftingDocumentElement*> selected{a, b};
        auto box = SvgSelectionRectangle::CreateForMultiOrGroupSelection(selected, selected, false);
        box->SetRealWorldMmAsDocumentUnit(zoomConversion(zoom));
        return box;
    }
    Elements elements;
    document::PathElement *a, *b;
};

std::string hex(gfx::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", c & 0xFFFFFFu);
    return text;
}

std::string dips(float documentUnits, float dip) {
    const long rounded = std::lround(documentUnits / dip * 100);
    return rounded % 100 == 0 ? std::to_string(rounded / 100) : std::to_string(rounded / 100.0);
}

// Each drawn path as "F colour" or "S colour w<width> [dash <on>,<off>]", sizes in dips.
std::vector<std::string> drawnPaths(const gfx::Picture& picture, float dip) {
    std::vector<std::string> lines;
    for (const gfx::PictureOp& op : picture.ops()) {
        if (op.kind != gfx::PictureOp::Kind::DrawPath) continue;
        const gfx::Paint& paint = *op.paint;
        EXPECT_TRUE(paint.isAntiAlias());
        std::string line = paint.getStyle() == gfx::Paint::Style::Fill ? "F " : "S ";
        line += hex(paint.getColor());
        if (paint.getStyle() == gfx::Paint::Style::Stroke) line += " w" + dips(paint.getStrokeWidth(), dip);
        if (const auto& dash = paint.getDashEffect())
            line += " dash " + dips(dash->intervals[0], dip) + "," + dips(dash->intervals[1], dip);
        lines.push_back(line);
    }
    return lines;
}

gfx::Picture record(ISelectionRectangle& box, const gfx::Matrix& canvasMatrix) {
    gfx::PictureRecorder recorder;
    gfx::Canvas& canvas = recorder.beginRecording({0, 0, 1000, 1000});
    canvas.setMatrix(canvasMatrix);
    box.Paint(canvas);
    EXPECT_EQ(canvas.getTotalMatrix(), canvasMatrix);
    EXPECT_EQ(canvas.getSaveCount(), 1);
    return recorder.finishRecordingAsPicture();
}

std::vector<std::string> repeat(int times, const std::vector<std::string>& lines) {
    std::vector<std::string> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(SelectionBoxPaint, DrawsOutlinesThenHandlesWhiteUnderBlackAtTheirScreenSize) {
    const std::vector<std::string> rotationHandle{"F FFFFFF", "S FFFFFF w4", "S 000000 w2"};
    const std::vector<std::string> corner{"F FFFFFF", "S 000000 w2"};
    const std::vector<std::string> axisMark{"F FFFFFF", "S FFFFFF w4", "S FFFFFF w4", "S 000000 w2", "S 000000 w2"};
    struct Case {
        const char* name;
        bool outside;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"multiple selection: dashed",
         false,
         concat({{"S D3D3D3 w2", "S 000000 w2", "S FFFFFF w4", "S 000000 w2 dash 12,8"}, rotationHandle,
                 repeat(4, corner), axisMark})},
        {"outside the canvas: outline in red, handles black and white",
         true,
         concat({{"S D3D3D3 w2", "S FF0000 w2", "S FFFFFF w4", "S FF0000 w2 dash 12,8"}, rotationHandle,
                 repeat(4, corner), axisMark})},
    };
    for (const Case& c : cases) {
        for (float zoom : {1.0f, 2.0f}) {
            TwoElements two;
            auto box = two.multiBox(zoom);
            box->SetIsOutside(c.outside);
            const gfx::Matrix view = gfx::Matrix::scale(4 * zoom, 4 * zoom);
            const gfx::Picture picture = record(*box, view);
            const float dip = kDipMm / zoom;
            EXPECT_EQ(drawnPaths(picture, dip), c.expected) << c.name << " at zoom " << zoom;
            // Drawn in document units under the caller's matrix, inside one save.
            EXPECT_EQ(picture.ops().front().kind, gfx::PictureOp::Kind::Save);
            EXPECT_EQ(picture.ops().back().kind, gfx::PictureOp::Kind::Restore);
            for (const gfx::PictureOp& op : picture.ops()) {
                if (op.kind == gfx::PictureOp::Kind::DrawPath) {
                    EXPECT_EQ(op.matrix, view);
                }
            }
            // Handles keep their screen size: the first corner's squares are 18 and 14 dips.
            const auto& ops = picture.ops();
            const auto path = [&](int drawn) {
                int seen = -1;
                for (const auto& op : ops)
                    if (op.kind == gfx::PictureOp::Kind::DrawPath && ++seen == drawn) return op.path;
                return gfx::Path();
            };
            EXPECT_NEAR(path(7).computeTightBounds()->width(), 18 * dip, 1e-4) << "white corner square";
            EXPECT_NEAR(path(8).computeTightBounds()->width(), 14 * dip, 1e-4) << "black corner square";
            const gfx::Rect handle = *path(6).computeTightBounds();
            EXPECT_NEAR(handle.height(), 42 * dip, 1e-3) << "stem to the far side of the circle";
            EXPECT_NEAR(handle.width(), 14 * dip, 1e-3) << "the circle's diameter";
        }
    }
}

TEST(SelectionBoxPaint, SmallAndSingleBoxesDrawLessAndHiddenHandlesStillHit) {
    Elements elements;
    auto* small = elements.rectangle({0, 0, 5, 5}); // 31.5 dips at zoom 1
    auto single = SvgSelectionRectangle::CreateForSingleSelection(small);
    single->SetRealWorldMmAsDocumentUnit(zoomConversion(1));
    EXPECT_EQ(drawnPaths(record(*single, {}), kDipMm),
              (std::vector<std::string>{"S FFFFFF w4", "S 000000 w2", "F FFFFFF", "S FFFFFF w4", "S 000000 w2",
                                        "F FFFFFF", "S 000000 w2"}));

    auto hidden = SvgSelectionRectangle::CreateForSingleSelection(elements.rectangle({0, 0, 50, 50}));
    hidden->SetRealWorldMmAsDocumentUnit(zoomConversion(1));
    hidden->HideScaleHandlers();
    EXPECT_EQ(drawnPaths(record(*hidden, {}), kDipMm).size(), 5u) << "outline and rotation handle only";
    EXPECT_TRUE(hidden->OverlayShapes().size() > 0);
    EXPECT_EQ(hidden->HitCornerTest({50, 50}), PathHandleType::scaleRightBottom);
    EXPECT_TRUE(hidden->HitRotationAxisTest({25, 25}));

    // No conversion function: one dip is one document unit.
    auto unconverted = SvgSelectionRectangle::CreateForSingleSelection(small);
    EXPECT_EQ(drawnPaths(record(*unconverted, {}), 1).front(), "S FFFFFF w4");
}

namespace {

gfx::Bitmap render(const std::function<void(gfx::Canvas&)>& draw, const gfx::Matrix& view, int size) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(size, size, gfx::ColorType::ARGB32Premul);
    bitmap.eraseColor(0xFF808080u);
    gfx::Canvas canvas(bitmap);
    canvas.setMatrix(view);
    draw(canvas);
    return bitmap;
}

int difference(gfx::Color a, gfx::Color b) {
    return std::max({std::abs(int(gfx::colorGetR(a)) - int(gfx::colorGetR(b))),
                     std::abs(int(gfx::colorGetG(a)) - int(gfx::colorGetG(b))),
                     std::abs(int(gfx::colorGetB(a)) - int(gfx::colorGetB(b)))});
}

void save(const gfx::Bitmap& bitmap, const std::string& name) {
    const auto png = gfx::PngEncoder::encode(bitmap);
    if (FILE* file = std::fopen((::testing::TempDir() + name).c_str(), "wb")) {
        std::fwrite(png->data(), 1, png->size(), file);
        std::fclose(file);
    }
}

} // namespace

TEST(SelectionBoxPaint, OverlayShapesShowWhatPaintDrawsWithinAPixel) {
    struct Case {
        const char* name;
        float degrees;
        bool multi;
    };
    const Case cases[] = {
        {"single, upright", 0, false}, {"multiple, turned", 30, true}, {"single, turned", -70, false}};
    for (const Case& c : cases) {
        TwoElements two;
        std::unique_ptr<SvgSelectionRectangle> box;
        if (c.multi) {
            box = two.multiBox(1);
        } else {
            box = SvgSelectionRectangle::CreateForSingleSelection(two.b);
            box->SetRealWorldMmAsDocumentUnit(zoomConversion(1));
        }
        // Turn the box about its centre as a rotation drag would.
        const gfx::Point centre = box->CenterPoint();
        box->SetRotationInRadians(c.degrees * std::numbers::pi_v<float> / 180);
        const gfx::Point moved = box->CenterPoint();
        box->AdjustTranslate(centre.x - moved.x, centre.y - moved.y);

        // One dip is one pixel: 1 / 0.15875 pixels per millimetre.
        const float scale = 1 / kDipMm;
        const gfx::Matrix view = gfx::Matrix::then(
            gfx::Matrix::scale(scale, scale), gfx::Matrix::translate(200 - centre.x * scale, 220 - centre.y * scale));
        const gfx::Bitmap painted = render([&](gfx::Canvas& canvas) { box->Paint(canvas); }, view, 440);
        const std::vector<OverlayShape> shapes = box->OverlayShapes();
        const gfx::Bitmap overlaid = render(
            [&](gfx::Canvas& canvas) {
                for (const OverlayShape& shape : shapes) DrawOverlayShape(canvas, shape);
            },
            view, 440);
        save(painted, std::string("selection-box-paint-") + std::to_string(int(c.degrees)) + ".png");
        save(overlaid, std::string("selection-box-overlay-") + std::to_string(int(c.degrees)) + ".png");

        // Every pixel that differs must find its painted colour in the overlay
        // within one pixel, and the other way round.
        int ink = 0, misses = 0;
        for (int y = 1; y < 439; ++y) {
            for (int x = 1; x < 439; ++x) {
                const gfx::Color p = painted.getPixel(x, y), o = overlaid.getPixel(x, y);
                if (difference(p, 0xFF808080u) > 8) ++ink;
                if (difference(p, o) <= 96) continue;
                bool near = false, nearBack = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        near = near || difference(p, overlaid.getPixel(x + dx, y + dy)) <= 96;
                        nearBack = nearBack || difference(o, painted.getPixel(x + dx, y + dy)) <= 96;
                    }
                if (!near || !nearBack) ++misses;
            }
        }
        EXPECT_GT(ink, 2000) << c.name;
        EXPECT_LE(misses, ink / 500) << c.name << ": " << misses << " of " << ink << " pixels";
    }
}

// A selection far beyond any view (a design under huge transforms) still
// outlines in a bounded number of shapes: its dashed sides are drawn whole.
TEST(SelectionBoxPaint, DashedOutlinesOfHugeSelectionsEnd) {
    for (const float far : {1e7f, 1e30f, 3e38f}) {
        SCOPED_TRACE(far);
        Elements elements;
        const std::vector<document::ICraftingDocumentElement*> selected{elements.rectangle({0, 0, 10, 10}),
                                                                       elements.rectangle({-far, -far, far, far})};
        auto box = SvgSelectionRectangle::CreateForMultiOrGroupSelection(selected, selected, false);
        box->SetRealWorldMmAsDocumentUnit(zoomConversion(1));
        const std::vector<OverlayShape> shapes = box->OverlayShapes();
        EXPECT_GT(shapes.size(), 8u);
        EXPECT_LT(shapes.size(), 100000u);
        (void)record(*box, gfx::Matrix());
    }
}
