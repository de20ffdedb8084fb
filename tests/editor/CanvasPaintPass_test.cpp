// One paint pass of the editor canvas on a recording canvas: the grid and its
// borders, the red grid while elements lie outside, the step-and-repeat lines
// and mirrored copies of each state, the rubber band and the all-zero matrix.
#include "EditorTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"
#include "gfx/PictureRecorder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using editor::EditorCanvasController;
using editor::MultiplySelectionEnum;

struct Pass {
    explicit Pass(const std::string& elements = "", float width = 300, float height = 200) {
        editor.Open(OpenKyx(elements, static_cast<int>(width), static_cast<int>(height)));
        editor.vm->ViewPanel()->SetIsRulerVisible(false);
        controller.SetViewModel(editor.vm.get());
        controller.SetViewSize(QSizeF(1000, 700));
        controller.ZoomToCanvas();
    }
    gfx::Picture Record() {
        gfx::PictureRecorder recorder;
        controller.Paint(recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, 1000, 700)));
        return recorder.finishRecordingAsPicture();
    }
    // Lines of one colour and width in canvas units: (x0, y0, x1, y1) each.
    // The grid's lines come as filled bars of whole pixels on pixel edges:
    // each is taken as the line along its middle.
    std::vector<gfx::Rect> Lines(const gfx::Picture& picture, gfx::Color color, float widthOnScreen) {
        std::vector<gfx::Rect> lines;
        const gfx::Matrix toCanvas = *controller.PaintMatrix().invert();
        const float barPixels = std::max(1.0f, std::round(widthOnScreen));
        for (const gfx::PictureOp& op : picture.ops()) {
            if (op.kind != gfx::PictureOp::Kind::DrawPath || !op.paint || op.paint->getColor() != color)
                continue;
            if (op.paint->getStyle() == gfx::Paint::Style::Fill) {
                const std::vector<gfx::Point>& corners = op.path.points();
                for (std::size_t i = 0; i + 3 < corners.size(); i += 4) {
                    const gfx::Point a = op.matrix.mapPoint(corners[i]), c = op.matrix.mapPoint(corners[i + 2]);
                    const gfx::Rect bar = gfx::Rect::fromLTRB(std::min(a.x, c.x), std::min(a.y, c.y),
                                                              std::max(a.x, c.x), std::max(a.y, c.y));
                    const bool vertical = std::abs(bar.width() - barPixels) < 1e-3f;
                    if (!vertical && std::abs(bar.height() - barPixels) >= 1e-3f)
                        continue;
                    const gfx::Point from = toCanvas.mapPoint(vertical ? gfx::Point{bar.centerX(), bar.top}
                                                                       : gfx::Point{bar.left, bar.centerY()});
                    const gfx::Point to = toCanvas.mapPoint(vertical ? gfx::Point{bar.centerX(), bar.bottom}
                                                                     : gfx::Point{bar.right, bar.centerY()});
                    lines.push_back(gfx::Rect::fromLTRB(std::round(from.x * 100) / 100, std::round(from.y * 100) / 100,
                                                        std::round(to.x * 100) / 100, std::round(to.y * 100) / 100));
                }
                continue;
            }
            if (op.paint->getStyle() != gfx::Paint::Style::Stroke ||
                std::abs(op.paint->getStrokeWidth() * op.matrix.getScaleX() - widthOnScreen) > 1e-3f)
                continue;
            const std::vector<gfx::Point>& points = op.path.points();
            for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
                const gfx::Point a = toCanvas.mapPoint(op.matrix.mapPoint(points[i]));
                const gfx::Point b = toCanvas.mapPoint(op.matrix.mapPoint(points[i + 1]));
                lines.push_back(gfx::Rect::fromLTRB(std::round(a.x * 100) / 100, std::round(a.y * 100) / 100,
                                                    std::round(b.x * 100) / 100, std::round(b.y * 100) / 100));
            }
        }
        return lines;
    }
    // How far a line snapped to the pixels lies from its place, at most.
    float SnapTolerance() const { return 0.5f / controller.PaintMatrix().getScaleX() + 0.01f; }
    static std::vector<float> Xs(const std::vector<gfx::Rect>& lines) {
        std::vector<float> xs;
        for (const gfx::Rect& l : lines)
            if (l.left == l.right)
                xs.push_back(l.left);
        return xs;
    }
    static std::vector<float> Ys(const std::vector<gfx::Rect>& lines) {
        std::vector<float> ys;
        for (const gfx::Rect& l : lines)
            if (l.top == l.bottom)
                ys.push_back(l.top);
        return ys;
    }
    EditorFixture editor;
    EditorCanvasController controller;
};

constexpr float Thin = 0.94488198f;
constexpr float Thick = 3.7795279f;
constexpr gfx::Color GridBlue = 0xFF7092BEu;

std::vector<float> Steps(float from, float to, float step) {
    std::vector<float> v;
    for (float x = from; x <= to; x += step) v.push_back(x);
    return v;
}

TEST(CanvasPaintPass, GridLinesCloseTheSheetWhetherOrNotItIsAMultiple) {
    struct Row {
        float width;
        float height;
        float grid;
        std::vector<float> xs; // vertical lines, the right border last
        std::vector<float> ys;
    };
    const auto with = [](std::vector<float> v, float border) {
        v.push_back(border);
        return v;
    };
    const Row rows[] = {
        {300, 200, 10, with(Steps(0, 300, 10), 300), with(Steps(0, 200, 10), 200)},
        {305, 200, 10, with(Steps(0, 305, 10), 305), with(Steps(0, 200, 10), 200)},
        {300, 200, 12.7f, with(Steps(0, 300, 12.7f), 300), with(Steps(0, 200, 12.7f), 200)},
        {300, 200, 0, {300}, {200}},
        {300, 200, -5, {300}, {200}},
        // Closer than a pixel at this zoom (about 3 px a millimetre), or so
        // close that a float sum stops moving: only the border.
        {300, 200, 0.2f, {300}, {200}},
        {300, 200, 1e-6f, {300}, {200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " by " << row.height << ", grid " << row.grid);
        Pass pass("", row.width, row.height);
        pass.editor.vm->ViewPanel()->SetGridSizeInMm(row.grid);
        const std::vector<gfx::Rect> lines = pass.Lines(pass.Record(), GridBlue, Thin);
        std::vector<float> xs = Pass::Xs(lines), ys = Pass::Ys(lines);
        ASSERT_EQ(xs.size(), row.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], row.xs[i], pass.SnapTolerance()) << i;
        ASSERT_EQ(ys.size(), row.ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], row.ys[i], pass.SnapTolerance()) << i;
    }
    Pass pass;
    EXPECT_EQ(Pass::Xs(pass.Lines(pass.Record(), GridBlue, Thin)).size(), 31u + 1u);
    pass.editor.vm->ViewPanel()->SetIsGridVisible(false);
    EXPECT_TRUE(pass.Lines(pass.Record(), GridBlue, Thin).empty());
}

TEST(CanvasPaintPass, TheGridTurnsRedWhileAnElementLiesOutside) {
    Pass pass(Path("cut", "M280 10 L320 10 L320 40 Z"));
    EXPECT_TRUE(pass.editor.vm->IsGridElementOutside()) << "known as the design opens";
    pass.editor.vm->BumpSvgElementCounter();
    EXPECT_TRUE(pass.editor.vm->IsGridElementOutside());
    EXPECT_TRUE(pass.editor.Doc().RootElement()->Children()[0]->IsOutsideCanvas());
    gfx::Picture picture = pass.Record();
    EXPECT_TRUE(pass.Lines(picture, GridBlue, Thin).empty());
    EXPECT_EQ(Pass::Xs(pass.Lines(picture, 0xFFFF0000u, Thin)).size(), 32u);

    // Moving it back clears both.
    document::ICraftingDocumentElement* element = pass.editor.Doc().RootElement()->Children()[0].get();
    document::CraftingExtensions::TranslateElement(element, -100, 0);
    pass.editor.vm->BumpSvgElementCounter();
    EXPECT_FALSE(pass.editor.vm->IsGridElementOutside());
    EXPECT_FALSE(element->IsOutsideCanvas());
    EXPECT_EQ(Pass::Xs(pass.Lines(pass.Record(), GridBlue, Thin)).size(), 32u);
}

TEST(CanvasPaintPass, AStrokeBeyondTheSheetCountsWhateverImagesThereAre) {
    // The path itself lies inside; its 4 mm stroke reaches 1 mm beyond the right edge.
    const std::string stroked = "<path crafting-type=\"pen\" fill=\"none\" stroke=\"#000000\" stroke-width=\"4\" "
                                "material-color=\"#ffffff\" d=\"M250 50 L299 50 L299 90 Z\" />";
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='20mm' viewBox='0 0 20 20'>"
                            "<rect width='20' height='20' fill='#208040'/></svg>";
    struct Row {
        const char* name;
        int images;
        bool outside;
    };
    const Row rows[] = {{"no image", 0, true}, {"one image inside", 1, true}, {"two images inside", 2, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pass pass(stroked);
        for (int i = 0; i < row.images; ++i)
            pass.editor.Doc().AddEmbeddedSvg(svg, std::nullopt,
                                             document::CraftingMatrix(1, 0, 0, 1, 20 + 30 * static_cast<float>(i), 20));
        pass.editor.vm->BumpSvgElementCounter();
        EXPECT_EQ(pass.editor.vm->IsGridElementOutside(), row.outside);
        for (document::ICraftingDocumentElement* element : pass.editor.Doc().Elements())
            EXPECT_FALSE(element->IsOutsideCanvas()) << "each element's own outline is inside";
    }
}

// The canvas-unit bounds of each step-and-repeat copy drawn (translucent paths).
std::vector<gfx::Rect> Copies(Pass& pass, const gfx::Picture& picture, gfx::Rect original) {
    std::vector<gfx::Rect> copies;
    const gfx::Matrix toCanvas = *pass.controller.PaintMatrix().invert();
    for (const gfx::PictureOp& op : picture.ops()) {
        if (op.kind != gfx::PictureOp::Kind::DrawPath || !op.path.bounds())
            continue;
        const gfx::Matrix m = gfx::Matrix::then(op.matrix, toCanvas);
        gfx::Rect r = m.mapRect(*op.path.bounds());
        r = gfx::Rect::fromLTRB(std::round(r.left), std::round(r.top), std::round(r.right), std::round(r.bottom));
        if (r.width() == original.width() && r.height() == original.height() && !(r == original))
            copies.push_back(r);
    }
    std::sort(copies.begin(), copies.end(),
              [](const gfx::Rect& a, const gfx::Rect& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); });
    return copies;
}

TEST(CanvasPaintPass, StepAndRepeatStatesDrawTheirLinesAndMirroredCopies) {
    struct Row {
        const char* name;
        MultiplySelectionEnum state;
        bool mirrorH;
        bool mirrorV;
        std::vector<float> thickXs, thickYs, thinXs, thinYs;
        std::vector<gfx::Rect> copies;
    };
    // The repeated element spans x 10..30, y 20..30; steps 100 by 60, three columns, two rows.
    const Row rows[] = {
        {"horizontal, mirrored", MultiplySelectionEnum::Horizontal, true, false, {0, 100}, {}, {100, 200, 300}, {},
         {gfx::Rect::fromLTRB(170, 20, 190, 30), gfx::Rect::fromLTRB(210, 20, 230, 30)}},
        {"vertical", MultiplySelectionEnum::Vertical, false, false, {}, {0, 60}, {}, {60, 120},
         {gfx::Rect::fromLTRB(10, 80, 30, 90)}},
        {"vertical, mirrored", MultiplySelectionEnum::Vertical, false, true, {}, {0, 60}, {}, {60, 120},
         {gfx::Rect::fromLTRB(10, 90, 30, 100)}},
        {"tiles", MultiplySelectionEnum::Tiles, false, false, {0, 100}, {0, 60}, {100, 200, 300, 0}, {60, 120, 0},
         {gfx::Rect::fromLTRB(110, 20, 130, 30), gfx::Rect::fromLTRB(210, 20, 230, 30),
          gfx::Rect::fromLTRB(10, 80, 30, 90), gfx::Rect::fromLTRB(110, 80, 130, 90),
          gfx::Rect::fromLTRB(210, 80, 230, 90)}},
        {"none: copies only", MultiplySelectionEnum::None, false, false, {}, {}, {}, {},
         {gfx::Rect::fromLTRB(110, 20, 130, 30), gfx::Rect::fromLTRB(210, 20, 230, 30),
          gfx::Rect::fromLTRB(10, 80, 30, 90), gfx::Rect::fromLTRB(110, 80, 130, 90),
          gfx::Rect::fromLTRB(210, 80, 230, 90)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pass pass(FilledPath("print", "M10 20 L30 20 L30 30 L10 30 Z", "#204080"));
        core::IPreferences& p = *pass.editor.preferences;
        p.Set(QStringLiteral("HorizontalRepeats"), 3);
        p.Set(QStringLiteral("HorizontalSize"), 100.0);
        p.Set(QStringLiteral("VerticalRepeats"), 2);
        p.Set(QStringLiteral("VerticalSize"), 60.0);
        p.Set(QStringLiteral("HorizontalMirrorOn"), row.mirrorH);
        p.Set(QStringLiteral("VerticalMirrorOn"), row.mirrorV);
        pass.editor.vm->ViewPanel()->SetIsGridVisible(false);
        pass.editor.Doc().RootElement()->Children()[0]->SetForMultiply(true);
        pass.editor.vm->Multiply()->SetMultiplySelectionState(row.state);
        const gfx::Picture picture = pass.Record();
        const std::vector<gfx::Rect> thick = pass.Lines(picture, 0xFF0000FFu, Thick);
        const std::vector<gfx::Rect> thin = pass.Lines(picture, 0xFF0000FFu, Thin);
        EXPECT_EQ(Pass::Xs(thick), row.thickXs);
        EXPECT_EQ(Pass::Ys(thick), row.thickYs);
        EXPECT_EQ(Pass::Xs(thin), row.thinXs);
        EXPECT_EQ(Pass::Ys(thin), row.thinYs);
        EXPECT_EQ(Copies(pass, picture, gfx::Rect::fromLTRB(10, 20, 30, 30)), row.copies);
        EXPECT_EQ(pass.editor.Doc().Elements().toVector().size(), 1u) << "copies live only for the pass";
    }
}

TEST(CanvasPaintPass, RubberBandIsHalfAScreenMillimetreInItsModesColour) {
    struct Row {
        editor::CraftingTouchMode mode;
        std::optional<gfx::Color> colour;
    };
    const Row rows[] = {{editor::CraftingTouchMode::zoomToRectangle, 0xFFFF0000u},
                        {editor::CraftingTouchMode::boxSelect, 0xFF0000FFu},
                        {editor::CraftingTouchMode::pan, std::nullopt},
                        {editor::CraftingTouchMode::default_, std::nullopt}};
    for (const Row& row : rows) {
        Pass pass;
        pass.editor.vm->ViewPanel()->SetIsGridVisible(false);
        pass.editor.vm->SetCraftingTouchMode(row.mode);
        pass.editor.vm->ViewPanel()->zoomToRectanglePoints = {{50, 80}, {10, 20}};
        const gfx::Picture picture = pass.Record();
        int bands = 0;
        for (const gfx::PictureOp& op : picture.ops()) {
            if (op.kind != gfx::PictureOp::Kind::DrawPath || !op.paint ||
                op.paint->getStyle() != gfx::Paint::Style::Stroke)
                continue;
            ++bands;
            EXPECT_EQ(op.paint->getColor(), *row.colour);
            EXPECT_FALSE(op.paint->isAntiAlias());
            // Half a millimetre of a 160-dpi screen, in pixels.
            EXPECT_NEAR(op.paint->getStrokeWidth() * op.matrix.getScaleX(), 6.2992125f * 0.5f, 1e-4);
            EXPECT_EQ(op.matrix.mapRect(*op.path.bounds()),
                      pass.controller.PaintMatrix().mapRect(gfx::Rect::fromLTRB(10, 20, 50, 80)));
        }
        EXPECT_EQ(bands, row.colour ? 1 : 0);
    }
}

TEST(CanvasPaintPass, AnAllZeroMatrixDrawsNothingThenFitsTheSheet) {
    Pass pass(Path("cut", "M10 10 L40 10 L40 40 Z"));
    const gfx::Matrix fitted = pass.editor.vm->DrawMatrix();
    pass.editor.vm->SetDrawMatrix(gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(pass.Record().ops().empty()) << "not even the backdrop";
    EXPECT_TRUE(pass.Record().ops().empty());
    EXPECT_EQ(pass.editor.vm->DrawBounds(), QRect(0, 0, 1000, 700)) << "the bounds are written first";
    QTest::qWait(40);
    EXPECT_EQ(pass.editor.vm->DrawMatrix(), fitted);
    EXPECT_FALSE(pass.Record().ops().empty());

    // A fresh view model's identity matrix centres the sheet at one pixel per millimetre.
    EditorFixture fresh;
    fresh.Open(OpenKyx("", 300, 200));
    EditorCanvasController controller;
    controller.SetViewModel(fresh.vm.get());
    controller.SetViewSize(QSizeF(1000, 700));
    EXPECT_EQ(controller.PaintMatrix().mapPoint({150, 100}), (gfx::Point{500, 350}));
}

} // namespace
