#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "geometry/rendering/PathRenderer.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;
using gfx::Paint;
using Type = CraftingPathType;

namespace {

constexpr CraftingDocumentRGB kMaterial{10, 20, 30};

gfx::Color argb(unsigned a, CraftingDocumentRGB c) {
    return gfx::colorARGB(a, c.r, c.g, c.b);
}

Paint fill(gfx::Color color, bool aa = true) {
    Paint paint(color);
    paint.setAntiAlias(aa);
    return paint;
}

Paint stroke(gfx::Color color, float width, bool aa = true) {
    Paint paint(color);
    paint.setStyle(Paint::Style::Stroke);
    paint.setStrokeWidth(width);
    paint.setAntiAlias(aa);
    return paint;
}

Paint dashed(Paint paint, float on, float off) {
    const float intervals[] = {on, off};
    paint.setDashEffect(gfx::DashEffect::make(intervals, 0));
    return paint;
}

const gfx::Color kOpaqueBlack = 0xFF000000u, kOpaqueWhite = 0xFFFFFFFFu, kHalfOpaqueWhite = 0x7FFFFFFFu;

struct Drawn {
    std::vector<gfx::PictureOp> ops;
    std::vector<Paint> paints() const {
        std::vector<Paint> result;
        for (const auto& op : ops) result.push_back(*op.paint);
        return result;
    }
};

// Draws the document into a recorded picture and keeps the path drawings.
Drawn draw(ICraftingDocument& doc, const geometry::CanvasDrawParams& params, const gfx::Matrix& canvasMatrix = gfx::Matrix()) {
    gfx::PictureRecorder recorder;
    gfx::Canvas& canvas = recorder.beginRecording(gfx::Rect{-1000, -1000, 1000, 1000});
    canvas.setMatrix(canvasMatrix);
    doc.Draw(canvas, params);
    EXPECT_EQ(canvas.getSaveCount(), 1);
    Drawn drawn;
    const gfx::Picture picture = recorder.finishRecordingAsPicture();
    for (const auto& op : picture.ops()) {
        if (op.kind == gfx::PictureOp::Kind::DrawPath) drawn.ops.push_back(op);
    }
    return drawn;
}

PathElement* addPath(CraftingDocument& doc, const std::string& d, Type type) {
    PathElement* path = add(dynamic_cast<RootElement&>(*doc.RootElement()), makePath(d, type));
    path->SetMaterialColor(kMaterial);
    return path;
}

} // namespace

TEST(PathRenderer, EveryCraftingTypeInItsStyle) {
    struct Case {
        Type type;
        bool singleOutline;
        std::vector<Paint> paints;
    };
    const gfx::Color material = argb(255, kMaterial), halfMaterial = argb(127, kMaterial);
    const Case cases[] = {
        {Type::print, false, {stroke(kOpaqueBlack, 0.1f)}},
        {Type::pen, false, {stroke(kHalfOpaqueWhite, 1.25f), stroke(kOpaqueBlack, 1.0f)}},
        {Type::cut, false, {stroke(material, 0.625f), stroke(kOpaqueWhite, 0.375f), stroke(kOpaqueBlack, 0.125f)}},
        {Type::cut, true, {stroke(kOpaqueBlack, 0.125f)}},
        {Type::perforated_cut, false,
         {stroke(halfMaterial, 0.625f), stroke(kHalfOpaqueWhite, 0.375f), dashed(stroke(kOpaqueBlack, 0.125f), 3, 3)}},
        {Type::perforated_cut, true, {stroke(kOpaqueBlack, 0.125f)}},
        {Type::score, false,
         {stroke(material, 0.375f), stroke(kOpaqueBlack, 0.25f), dashed(stroke(kOpaqueWhite, 0.125f, false), 0.25f, 0.25f)}},
        {Type::score, true, {stroke(kOpaqueBlack, 0.125f)}},
        {Type::engrave, false, {stroke(halfMaterial, 0.875f), stroke(kHalfOpaqueWhite, 0.625f), stroke(kOpaqueBlack, 0.375f)}},
        {Type::engrave, true, {stroke(kOpaqueBlack, 0.125f)}},
        {Type::deboss, false, {stroke(halfMaterial, 0.875f), stroke(kOpaqueBlack, 0.625f), stroke(kOpaqueWhite, 0.375f)}},
        {Type::deboss, true, {stroke(kOpaqueBlack, 0.125f)}},
        {Type::guide, false, {stroke(0x7FFF0000u, 0.2f)}},
        {Type::guide, true, {stroke(0x7FFF0000u, 0.2f)}},
        {Type(42), false, {}},
    };
    for (const Case& c : cases) {
        CraftingDocument doc;
        addPath(doc, "M0 0 L10 0 L10 10", c.type);
        geometry::CanvasDrawParams params;
        params.IsAntialiased = true;
        params.DrawSingleOutline = c.singleOutline;
        EXPECT_EQ(draw(doc, params).paints(), c.paints) << int(c.type) << (c.singleOutline ? " single" : "");
    }
}

TEST(PathRenderer, ClosedCutPathsAreFilledWithTheirMaterial) {
    struct Case {
        bool removeFill;
        bool singleOutline;
        std::vector<Paint> paints;
    };
    const gfx::Color material = argb(255, kMaterial);
    const Case cases[] = {
        {false, false, {fill(material, false), stroke(material, 0.125f, false), stroke(kOpaqueWhite, 0.375f, false),
                        stroke(kOpaqueBlack, 0.125f, false)}},
        {true, false, {stroke(material, 0.625f, false), stroke(kOpaqueWhite, 0.375f, false), stroke(kOpaqueBlack, 0.125f, false)}},
        {false, true, {fill(material, false), stroke(kOpaqueBlack, 0.125f, false)}},
    };
    for (const Case& c : cases) {
        CraftingDocument doc;
        addPath(doc, "M0 0 L10 0 L10 10 z", Type::cut);
        geometry::CanvasDrawParams params;
        params.RemoveFillForCutPaths = c.removeFill;
        params.DrawSingleOutline = c.singleOutline;
        EXPECT_EQ(draw(doc, params).paints(), c.paints);
    }
}

TEST(PathRenderer, StrokesAreInDrawUnitsNotScaledByTheElementTransform) {
    CraftingDocument doc;
    GroupElement* group = add(dynamic_cast<RootElement&>(*doc.RootElement()), makeGroup(CraftingMatrix{10, 0, 0, 10, 5, 0}));
    PathElement* path = add(*group, makePath("M0 0 L1 0 L1 1", Type::pen));
    path->SetStrokeWidth(0.3f);
    const Drawn drawn = draw(doc, geometry::CanvasDrawParams());
    ASSERT_EQ(drawn.ops.size(), 2u);
    // The geometry arrives already mapped to document space; the width is untouched.
    EXPECT_EQ(drawn.ops[1].path, gfx::Path::fromSvgString("M5 0 L15 0 L15 10"));
    EXPECT_EQ(drawn.ops[1].paint->getStrokeWidth(), 0.3f);
    EXPECT_TRUE(drawn.ops[1].matrix.isIdentity());
}

TEST(PathRenderer, MinimumWidthInDips) {
    struct Case {
        std::optional<float> minimumDips;
        float width;
        float halo;
    };
    const Case cases[] = {{1.0f, 0.25f, 0.75f}, {std::nullopt, 0.1f, 0.6f}};
    for (const Case& c : cases) {
        CraftingDocument doc;
        addPath(doc, "M0 0 L10 0", Type::pen)->SetStrokeWidth(0.1f);
        geometry::CanvasDrawParams params;
        // 4 dips per draw unit: one view pixel is a quarter unit at density 1.
        geometry::CanvasDrawParamsExtensions::SetupUnitConversion(params, [](gfx::Point p) { return p * 0.25f; }, 1.0f);
        params.MinimumStrokeWidthInDips = c.minimumDips;
        const std::vector<Paint> paints = draw(doc, params).paints();
        ASSERT_EQ(paints.size(), 2u);
        EXPECT_FLOAT_EQ(paints[0].getStrokeWidth(), c.halo);
        EXPECT_FLOAT_EQ(paints[1].getStrokeWidth(), c.width);
    }
}

TEST(PathRenderer, OnScreenWidthsStayConstantAtAnyZoom) {
    for (const float zoom : {0.5f, 1.0f, 4.0f, 25.0f}) {
        CraftingDocument doc;
        addPath(doc, "M0 0 L10 0 L10 10", Type::cut);
        addPath(doc, "M0 0 L10 0 L10 10", Type::deboss);
        geometry::CanvasDrawParams params;
        geometry::CanvasDrawParamsExtensions::SetupUnitConversion(params, [zoom](gfx::Point p) { return p * (1 / zoom); }, 2.0f);
        const Drawn drawn = draw(doc, params, gfx::Matrix::scale(zoom, zoom));
        std::vector<float> screenPixels;
        for (const auto& op : drawn.ops) screenPixels.push_back(op.paint->getStrokeWidth() * op.matrix.getScaleX());
        // Dips 5, 3, 1 and 7, 5, 3 at two pixels per dip.
        const std::vector<float> expected{10, 6, 2, 14, 10, 6};
        ASSERT_EQ(screenPixels.size(), expected.size()) << zoom;
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(screenPixels[i], expected[i], 1e-4) << zoom;
    }
}

TEST(PathRenderer, PrintPaintsWhatShowsElseAHairline) {
    CraftingDocument doc;
    PathElement* shown = addPath(doc, "M0 0 L10 0 L10 10 Z", Type::print);
    shown->SetFill(CraftingDocumentRGB{200, 0, 0});
    shown->SetFillOpacity(0.5f);
    shown->SetStroke(CraftingDocumentRGB{0, 0, 200});
    shown->SetStrokeWidth(2.0f);
    shown->SetStrokeOpacity(std::optional<std::string_view>("1.7")); // clamped to 1
    PathElement* zeroWidth = addPath(doc, "M0 0 L10 0", Type::print);
    zeroWidth->SetStroke(CraftingDocumentRGB{0, 0, 200});
    zeroWidth->SetStrokeWidth(0.0f);
    EXPECT_EQ(draw(doc, geometry::CanvasDrawParams()).paints(),
              (std::vector<Paint>{fill(0x7FC80000u, false), stroke(0xFF0000C8u, 2.0f, false), stroke(kOpaqueBlack, 0.1f, false)}));
    // The hairline's bounds grow by 0.05 on each side.
    EXPECT_EQ(zeroWidth->BoundingRectWithStrokesEtc(gfx::Matrix()), (gfx::Rect{-0.05f, -0.05f, 10.05f, 0.05f}));
}

TEST(PathRenderer, StrokedBoundsFollowATurnedOutline) {
    // A 10 mm square stroked 2 mm wide: its outline is the 12 mm square
    // around it (right-angled miters) at every turn.
    CraftingDocument doc;
    PathElement* square = addPath(doc, "M0 0 L10 0 L10 10 L0 10 Z", Type::print);
    square->SetStroke(CraftingDocumentRGB{0, 0, 200});
    square->SetStrokeWidth(2.0f);
    PathElement* sharp = addPath(doc, "M0 0 L10 1 L0 2", Type::print); // a miter past the limit: bevelled
    sharp->SetStroke(CraftingDocumentRGB{0, 0, 200});
    sharp->SetStrokeWidth(2.0f);
    for (const float degrees : {0.0f, 30.0f, 45.0f, 90.0f, 200.0f}) {
        const gfx::Matrix turn = gfx::Matrix::rotateDeg(degrees, 5, 5);
        const gfx::Rect outline = turn.mapRect(gfx::Rect{-1, -1, 11, 11});
        const std::optional<gfx::Rect> bounds = square->BoundingRectWithStrokesEtc(turn);
        ASSERT_TRUE(bounds);
        EXPECT_NEAR(bounds->left, outline.left, 1e-3) << degrees;
        EXPECT_NEAR(bounds->top, outline.top, 1e-3) << degrees;
        EXPECT_NEAR(bounds->right, outline.right, 1e-3) << degrees;
        EXPECT_NEAR(bounds->bottom, outline.bottom, 1e-3) << degrees;
    }
    EXPECT_EQ(sharp->BoundingRectWithStrokesEtc(gfx::Matrix()), (gfx::Rect{-1, -1, 11, 3}));
}

TEST(PathRenderer, MultiplyPreviewAndBorderOpacities) {
    struct Case {
        Type type;
        bool border;
        std::vector<gfx::Color> colours;
    };
    const Case cases[] = {
        // DrawOriginal layers halve under the preview, and the border makes them opaque again.
        {Type::cut, false, {argb(127, kMaterial), 0x7FFFFFFFu, 0x7F000000u}},
        {Type::cut, true, {argb(255, kMaterial), kOpaqueWhite, kOpaqueBlack}},
        // Fixed-width layers halve whatever the border says.
        {Type::engrave, true, {argb(127, kMaterial), 0x7FFFFFFFu, 0x7F000000u}},
    };
    for (const Case& c : cases) {
        CraftingDocument doc;
        addPath(doc, "M0 0 L10 0", c.type);
        geometry::CanvasDrawParams params;
        params.UseForMultiply = true;
        params.UsedForBorder = c.border;
        std::vector<gfx::Color> colours;
        for (const Paint& p : draw(doc, params).paints()) colours.push_back(p.getColor());
        EXPECT_EQ(colours, c.colours) << int(c.type);
    }
}

TEST(PathRenderer, HiddenOtherMaterialAndOtherUsageAreNotDrawn) {
    CraftingDocument doc;
    addPath(doc, "M0 0 L10 0", Type::cut)->SetIsHidden(true);
    addPath(doc, "M0 0 L10 0", Type::cut)->SetMaterialColor({1, 2, 3});
    addPath(doc, "M0 0 L10 0", Type::print);
    PathElement* drawnPath = addPath(doc, "M0 0 L10 0", Type::guide);
    drawnPath->SetGuideColor(CraftingGuideColor::Blue);
    addPath(doc, "", Type::guide);
    add(dynamic_cast<RootElement&>(*doc.RootElement()), makeGroup());
    geometry::CanvasDrawParams params;
    params.MaterialColorToDraw = kMaterial;
    params.UsageToDraw = CraftingUsage::guide;
    EXPECT_EQ(draw(doc, params).paints(), (std::vector<Paint>{stroke(0x7F0000FFu, 0.2f, false)}));
}

TEST(PathRenderer, LaterElementsPaintOverEarlierOnes) {
    CraftingDocument doc;
    addPath(doc, "M0 0 L10 0 L10 10 L0 10 Z", Type::cut);
    PathElement* front = addPath(doc, "M2 2 L8 2 L8 8 L2 8 Z", Type::print);
    front->SetFill(CraftingDocumentRGB{0, 0, 255});
    gfx::Bitmap bitmap = gfx::Bitmap::make(20, 20, gfx::ColorType::RGBA8888Premul);
    bitmap.eraseColor(kOpaqueWhite);
    gfx::Canvas canvas(bitmap);
    doc.Draw(canvas, geometry::CanvasDrawParams());
    auto near = [](gfx::Color a, CraftingDocumentRGB b) {
        return std::abs(int(gfx::colorGetR(a)) - b.r) <= 2 && std::abs(int(gfx::colorGetG(a)) - b.g) <= 2 &&
               std::abs(int(gfx::colorGetB(a)) - b.b) <= 2;
    };
    EXPECT_TRUE(near(bitmap.getPixel(1, 5), kMaterial)) << std::hex << bitmap.getPixel(1, 5);
    EXPECT_TRUE(near(bitmap.getPixel(5, 5), CraftingDocumentRGB{0, 0, 255})) << std::hex << bitmap.getPixel(5, 5);
    EXPECT_TRUE(near(bitmap.getPixel(15, 15), CraftingDocumentRGB{255, 255, 255}));
}

// Each element keeps what its last draw prepared; a redraw must still show
// every edit and zoom, exactly as a fresh element would draw.
TEST(PathRenderer, RedrawsFromTheDrawCacheFollowEditsAndZoom) {
    auto render = [](CraftingDocument& doc, float zoom) {
        gfx::Bitmap bitmap = gfx::Bitmap::make(90, 90, gfx::ColorType::ARGB32Premul);
        bitmap.eraseColor(kOpaqueWhite);
        gfx::Canvas canvas(bitmap);
        canvas.translate(3.5f, 2.25f);
        canvas.scale(zoom, zoom);
        geometry::CanvasDrawParams params;
        params.IsAntialiased = true;
        doc.Draw(canvas, params);
        return bitmap;
    };
    auto same = [](const gfx::Bitmap& a, const gfx::Bitmap& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
        return true;
    };
    const char* kBefore = "M1 1 C 4 -1 8 3 10 1 L 10 10 Q 5 12 1 10 Z";
    const char* kAfter = "M2 2 L 12 3 L 7 11 Z";
    for (Type type : {Type::cut, Type::print, Type::pen, Type::score, Type::perforated_cut, Type::engrave}) {
        SCOPED_TRACE(static_cast<int>(type));
        CraftingDocument doc;
        PathElement* path = addPath(doc, kBefore, type);
        path->SetFill(CraftingDocumentRGB{200, 30, 30});
        path->SetStrokeWidth(0.4f);
        const gfx::Bitmap first = render(doc, 6);
        EXPECT_TRUE(same(render(doc, 6), first)) << "redraw";

        path->SetPathD(kAfter);
        CraftingDocument fresh;
        PathElement* twin = addPath(fresh, kAfter, type);
        twin->SetFill(CraftingDocumentRGB{200, 30, 30});
        twin->SetStrokeWidth(0.4f);
        EXPECT_FALSE(same(render(doc, 6), first)) << "the edit shows";
        EXPECT_TRUE(same(render(doc, 6), render(fresh, 6))) << "as a fresh element draws it";
        EXPECT_TRUE(same(render(doc, 7.5f), render(fresh, 7.5f))) << "zoomed";
    }
}

TEST(CanvasDrawParamsExtensions, ConversionsWithAndWithoutUnitConversion) {
    geometry::CanvasDrawParams params;
    EXPECT_EQ(geometry::CanvasDrawParamsExtensions::DrawUnitsToDips(params, 2), 16);
    EXPECT_EQ(geometry::CanvasDrawParamsExtensions::DipsToDrawUnits(params, 2), 0.25f);
    EXPECT_EQ(geometry::CanvasDrawParamsExtensions::AdjustStrokeWidthForMinimumDips(params, 0.01f), 0.01f);
    params.MinimumStrokeWidthInDips = 1;
    EXPECT_EQ(geometry::CanvasDrawParamsExtensions::AdjustStrokeWidthForMinimumDips(params, 0.01f), 0.125f);
    // Only x is measured: 0.5 document units per view pixel at density 2 is one dip per unit.
    geometry::CanvasDrawParamsExtensions::SetupUnitConversion(params, [](gfx::Point p) { return gfx::Point{p.x * 0.5f, p.y * 9}; }, 2);
    EXPECT_FLOAT_EQ(geometry::CanvasDrawParamsExtensions::DrawUnitsToDips(params, 3), 3);
    EXPECT_FLOAT_EQ(geometry::CanvasDrawParamsExtensions::DipsToDrawUnits(params, 3), 3);
}
