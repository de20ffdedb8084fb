// The editor's rulers drawn on a recording canvas: the ticks and labels of
// each precision style in both units, labels thinned out when zoomed out,
// label sizes, ticks after the last label, the selection shade, the unit
// label and the corner the ticks never enter.
#include "editor/canvas/CraftingCanvasRuler.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using editor::CraftingCanvasRuler;
using editor::EDrawPrecisionStyle;
using shell::MeasurementUnitsEnum;

constexpr float Mid = 84;

struct Drawn {
    struct Line {
        gfx::Point a, b;
    };
    struct Label {
        std::string text;
        gfx::Point origin; // on the surface
        float size;
        gfx::TextAlign align;
        bool rotated;
    };
    std::vector<Line> lines;
    std::vector<Label> labels;
    std::vector<gfx::Rect> shades;
    std::vector<gfx::PictureOp> clips;
};

struct Ruler {
    CraftingCanvasRuler ruler;
    // m dips per millimetre; the sheet's origin at (origin, origin) dips.
    Ruler(MeasurementUnitsEnum units, float m, float density = 1, float origin = 120) {
        ruler.Units = units;
        ruler.MainDisplayDensity = density;
        ruler.DocumentTransform = gfx::Matrix::then(gfx::Matrix::scale(m * density, m * density),
                                                    gfx::Matrix::translate(origin * density, origin * density));
        ruler.SurfaceWidth = 4000 * density;
        ruler.SurfaceHeight = 3000 * density;
    }
    Drawn Draw(float width, float height, gfx::Rect selection = {}) {
        gfx::PictureRecorder recorder;
        ruler.Canvas = &recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, ruler.SurfaceWidth, ruler.SurfaceHeight));
        ruler.Draw(width, height, selection);
        const gfx::Picture picture = recorder.finishRecordingAsPicture();
        Drawn drawn;
        for (const gfx::PictureOp& op : picture.ops()) {
            if (op.kind == gfx::PictureOp::Kind::ClipPath)
                drawn.clips.push_back(op);
            if (op.kind == gfx::PictureOp::Kind::DrawGlyphRun)
                drawn.labels.push_back({op.glyphRun.text, op.matrix.mapPoint(op.glyphRun.origin), op.glyphRun.font.size,
                                        op.glyphRun.align, op.matrix.getSkewX() != 0});
            if (op.kind != gfx::PictureOp::Kind::DrawPath)
                continue;
            if (op.paint->getColor() == CraftingCanvasRuler::SelectionColor)
                drawn.shades.push_back(*op.path.bounds());
            if (op.paint->getColor() == CraftingCanvasRuler::TickColor && op.path.countPoints() == 2)
                drawn.lines.push_back({op.matrix.mapPoint(op.path.points()[0]), op.matrix.mapPoint(op.path.points()[1])});
        }
        return drawn;
    }
};

// Ticks of the horizontal ruler (vertical lines) by where they start, in dips from the band's middle.
std::map<float, int> HorizontalTicks(const Drawn& drawn, float density = 1) {
    std::map<float, int> byStart;
    for (const Drawn::Line& l : drawn.lines)
        if (l.a.x == l.b.x)
            ++byStart[std::round((l.a.y / density - Mid) * 10) / 10];
    return byStart;
}
std::map<float, int> VerticalTicks(const Drawn& drawn, float density = 1) {
    std::map<float, int> byStart;
    for (const Drawn::Line& l : drawn.lines)
        if (l.a.y == l.b.y)
            ++byStart[std::round((l.a.x / density - Mid) * 10) / 10];
    return byStart;
}
std::vector<std::string> Labels(const Drawn& drawn, bool rotated) {
    std::vector<std::string> texts;
    for (const Drawn::Label& l : drawn.labels)
        if (l.rotated == rotated && l.text != "cm" && l.text != "in")
            texts.push_back(l.text);
    return texts;
}

TEST(CanvasRuler, PrecisionStyleEachSideOfItsThresholds) {
    struct Row {
        MeasurementUnitsEnum units;
        float m;
        EDrawPrecisionStyle style;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Row& row : std::vector<Row>{{MeasurementUnitsEnum::Metric, 1.59f, EDrawPrecisionStyle::Minimal},
                                           {MeasurementUnitsEnum::Metric, 1.6f, EDrawPrecisionStyle::Less},
                                           {MeasurementUnitsEnum::Metric, 2.49f, EDrawPrecisionStyle::Less},
                                           {MeasurementUnitsEnum::Metric, 2.5f, EDrawPrecisionStyle::Full},
                                           {MeasurementUnitsEnum::Imperial, 0.89f, EDrawPrecisionStyle::Minimal},
                                           {MeasurementUnitsEnum::Imperial, 0.9f, EDrawPrecisionStyle::Less},
                                           {MeasurementUnitsEnum::Imperial, 1.79f, EDrawPrecisionStyle::Less},
                                           {MeasurementUnitsEnum::Imperial, 1.8f, EDrawPrecisionStyle::Full},
                                           {MeasurementUnitsEnum::Metric, nan, EDrawPrecisionStyle::Full}}) {
        for (const float density : {1.0f, 2.0f}) {
            Ruler r(row.units, row.m, density, 0);
            if (!std::isnan(row.m)) {
                EXPECT_NEAR(r.ruler.DipsRepresenting1mm(), row.m, 1e-5f) << row.m;
            }
            EXPECT_EQ(r.ruler.DrawPrecisionStyle(), row.style) << row.m << " at density " << density;
        }
    }
}

TEST(CanvasRuler, TicksAndLabelsOfEachStyle) {
    // Counts per start (dips from the middle) on the horizontal ruler, then the vertical one.
    struct Row {
        MeasurementUnitsEnum units;
        float m, width, height;
        std::map<float, int> horizontal, vertical;
        int horizontalLabels, verticalLabels;
        int labelStep = 1;
    };
    const std::vector<Row> rows{
        // 300 x 200 mm: labels 0..30 and 0..20, 5-mm ticks from +3 (+2 on the vertical ruler), the rest from +9.
        {MeasurementUnitsEnum::Metric, 3, 300, 200, {{-8, 31}, {3, 30}, {9, 240}}, {{-8, 21}, {2, 20}, {9, 160}}, 31, 21},
        {MeasurementUnitsEnum::Metric, 2, 300, 200, {{-8, 31}, {3, 30}}, {{-8, 21}, {2, 20}}, 31, 21},
        // Below 1.6 dips a millimetre the labels would crowd: every second centimetre.
        {MeasurementUnitsEnum::Metric, 1.5f, 300, 200, {{-8, 31}}, {{-8, 21}}, 16, 11, 2},
        // 12 x 8 inches: halves from -1, quarters from +4, sixteenths from +10 (+9 on the vertical ruler).
        {MeasurementUnitsEnum::Imperial, 2, 304.8f, 203.2f, {{-8, 13}, {-1, 12}, {4, 24}, {10, 144}},
         {{-8, 9}, {-1, 8}, {4, 16}, {9, 96}}, 13, 9},
        {MeasurementUnitsEnum::Imperial, 1, 304.8f, 203.2f, {{-8, 13}, {-1, 12}, {4, 24}}, {{-8, 9}, {-1, 8}, {4, 16}},
         13, 9},
        // 20 dips an inch still hold a label per inch.
        {MeasurementUnitsEnum::Imperial, 0.8f, 304.8f, 203.2f, {{-8, 13}, {-1, 12}}, {{-8, 9}, {-1, 8}}, 13, 9},
    };
    for (const Row& row : rows) {
        Ruler r(row.units, row.m);
        const Drawn drawn = r.Draw(row.width, row.height);
        EXPECT_EQ(HorizontalTicks(drawn), row.horizontal) << row.m;
        EXPECT_EQ(VerticalTicks(drawn), row.vertical) << row.m;
        const std::vector<std::string> across = Labels(drawn, false), down = Labels(drawn, true);
        ASSERT_EQ(static_cast<int>(across.size()), row.horizontalLabels) << row.m;
        ASSERT_EQ(static_cast<int>(down.size()), row.verticalLabels) << row.m;
        if (!across.empty()) {
            EXPECT_EQ(across.front(), "0");
            EXPECT_EQ(across.back(), std::to_string((row.horizontalLabels - 1) * row.labelStep));
        }
    }
}

TEST(CanvasRuler, ZoomedOutLabelsEveryKthUnitStandApart) {
    // A 600 mm (24 inch) sheet from close to far: labels on every k-th unit,
    // k of 1, 2, 5, 10 …, the smallest that keeps each label's width and a
    // gap of 4 dips before the next.
    const int steps[] = {1, 2, 5, 10, 20, 50, 100};
    for (const MeasurementUnitsEnum units : {MeasurementUnitsEnum::Metric, MeasurementUnitsEnum::Imperial}) {
        const bool metric = units == MeasurementUnitsEnum::Metric;
        const float unitMm = metric ? 10 : 25.4f;
        const float sheet = metric ? 600 : 609.6f;
        int previousStep = 1;
        for (const float m : {3.0f, 1.5f, 1.0f, 0.8f, 0.5f, 0.2f, 0.05f}) {
            for (const float density : {1.0f, 2.0f}) {
                Ruler r(units, m, density);
                const Drawn drawn = r.Draw(sheet, sheet);
                std::vector<std::pair<float, float>> spans; // along the top ruler: start and end, dips
                for (const Drawn::Label& label : drawn.labels) {
                    if (label.rotated || label.text == "cm" || label.text == "in")
                        continue;
                    const gfx::GlyphRun run{label.text, {editor::CraftingCanvasRulerFonts::PoppinsLatinSemibold(),
                                                         label.size}, {}};
                    spans.emplace_back(label.origin.x / density, (label.origin.x + run.width()) / density);
                }
                ASSERT_GE(spans.size(), 2u) << "m " << m << " density " << density;
                EXPECT_EQ(Labels(drawn, false), Labels(drawn, true)) << "both rulers alike";
                EXPECT_EQ(Labels(drawn, false).front(), "0");
                const int step = std::stoi(Labels(drawn, false)[1]);
                const auto* found = std::find(std::begin(steps), std::end(steps), step);
                ASSERT_NE(found, std::end(steps)) << step;
                for (std::size_t i = 1; i < spans.size(); ++i)
                    EXPECT_GE(spans[i].first - spans[i - 1].second, 4 - 1e-3f) << "m " << m << " label " << i;
                // The next smaller step would have crowded the widest label.
                if (found != std::begin(steps)) {
                    const float widest = spans.back().second - spans.back().first;
                    EXPECT_LT(*(found - 1) * unitMm * m, widest + 4) << "m " << m;
                }
                EXPECT_GE(step, previousStep) << "farther away, never more labels";
                previousStep = step;
            }
        }
        EXPECT_GE(previousStep, 20) << "a far zoom thins them out";
    }
}

TEST(CanvasRuler, LabelsSitBesideTheirTicks) {
    Ruler r(MeasurementUnitsEnum::Metric, 3);
    const Drawn drawn = r.Draw(300, 200);
    const float size = 14;
    for (const Drawn::Label& label : drawn.labels) {
        if (label.text == "cm")
            continue;
        const float at = 120 + 3 * 10 * std::stof(label.text);
        EXPECT_FLOAT_EQ(label.size, size);
        if (label.rotated) {
            // Reads upwards, ending 2 dips below its tick.
            EXPECT_EQ(label.align, gfx::TextAlign::Right);
            EXPECT_NEAR(label.origin.x, Mid - 6 + size / 2, 1e-3);
            EXPECT_NEAR(label.origin.y, at + 2, 1e-3);
        } else {
            EXPECT_EQ(label.align, gfx::TextAlign::Left);
            EXPECT_NEAR(label.origin.x, at + 2, 1e-3);
            EXPECT_NEAR(label.origin.y, Mid - 6 + size / 2, 1e-3);
        }
    }
}

TEST(CanvasRuler, LabelSizeFollowsTheLongerSide) {
    struct Row {
        MeasurementUnitsEnum units;
        float m, longer, density, sizeInDips;
    };
    for (const Row& row : std::vector<Row>{{MeasurementUnitsEnum::Metric, 3, 990, 1, 14},
                                           {MeasurementUnitsEnum::Metric, 3, 1000, 1, 10},
                                           {MeasurementUnitsEnum::Metric, 2, 990, 1, 10},
                                           {MeasurementUnitsEnum::Metric, 2, 1000, 2, 7},
                                           {MeasurementUnitsEnum::Imperial, 2, 2539, 1, 14},
                                           {MeasurementUnitsEnum::Imperial, 2, 2540, 1, 10},
                                           {MeasurementUnitsEnum::Imperial, 1, 2540, 2, 7}}) {
        Ruler r(row.units, row.m, row.density);
        // The longer side may be either one.
        for (const bool tall : {false, true}) {
            const Drawn drawn = tall ? r.Draw(100, row.longer) : r.Draw(row.longer, 100);
            ASSERT_FALSE(drawn.labels.empty());
            for (const Drawn::Label& label : drawn.labels)
                EXPECT_FLOAT_EQ(label.size, row.sizeInDips * row.density) << row.longer << " " << label.text;
        }
    }
}

TEST(CanvasRuler, SheetsNotAWholeNumberOfUnitsGetTicksAfterTheLastLabel) {
    struct Row {
        MeasurementUnitsEnum units;
        float width, lastLabelMm;
        int ticksAfter;
    };
    for (const Row& row : std::vector<Row>{{MeasurementUnitsEnum::Metric, 300, 300, 0},
                                           {MeasurementUnitsEnum::Metric, 305, 300, 9},
                                           {MeasurementUnitsEnum::Imperial, 304.8f, 304.8f, 0},
                                           {MeasurementUnitsEnum::Imperial, 317.5f, 304.8f, 15}}) {
        Ruler r(row.units, 3);
        const Drawn drawn = r.Draw(row.width, 100);
        int after = 0;
        for (const Drawn::Line& l : drawn.lines)
            after += l.a.x == l.b.x && l.a.x > 120 + 3 * row.lastLabelMm + 0.01f;
        EXPECT_EQ(after, row.ticksAfter) << row.width;
    }
}

TEST(CanvasRuler, SelectionShadesItsSpanOnBothRulers) {
    const gfx::Rect selection = gfx::Rect::fromLTRB(50, 30, 120, 60);
    for (const float density : {1.0f, 2.0f}) {
        for (const auto& [units, from] :
             std::vector<std::pair<MeasurementUnitsEnum, float>>{{MeasurementUnitsEnum::Metric, 8},
                                                                 {MeasurementUnitsEnum::Imperial, 9}}) {
            Ruler r(units, 3, density);
            const Drawn drawn = r.Draw(300, 200, selection);
            ASSERT_EQ(drawn.shades.size(), 2u);
            const float d = density;
            EXPECT_EQ(drawn.shades[0], gfx::Rect::fromLTRB((120 + 150) * d, (Mid + from) * d, (120 + 360) * d, 100 * d));
            EXPECT_EQ(drawn.shades[1], gfx::Rect::fromLTRB((Mid + 8) * d, (120 + 90) * d, 100 * d, (120 + 180) * d));
        }
    }
    // No selection box: nothing shaded.
    Ruler r(MeasurementUnitsEnum::Metric, 3);
    EXPECT_TRUE(r.Draw(300, 200).shades.empty());
}

TEST(CanvasRuler, UnitLabelInTheCornerWhichTheTicksNeverEnter) {
    for (const auto& [units, text, right] :
         std::vector<std::tuple<MeasurementUnitsEnum, std::string, float>>{{MeasurementUnitsEnum::Metric, "cm", 97},
                                                                           {MeasurementUnitsEnum::Imperial, "in", 90}}) {
        Ruler r(units, 3, 2);
        const Drawn drawn = r.Draw(300, 200);
        ASSERT_FALSE(drawn.labels.empty());
        EXPECT_EQ(drawn.labels.front().text, text);
        EXPECT_EQ(drawn.labels.front().align, gfx::TextAlign::Right);
        EXPECT_EQ(drawn.labels.front().origin, (gfx::Point{right * 2, 89 * 2}));
        // Clipped to both bands, less the corner square.
        ASSERT_EQ(drawn.clips.size(), 2u);
        EXPECT_EQ(drawn.clips[0].clipOp, gfx::ClipOp::Intersect);
        EXPECT_EQ(*drawn.clips[0].path.bounds(), gfx::Rect::fromLTRB(136, 136, 7984, 5984));
        EXPECT_EQ(drawn.clips[1].clipOp, gfx::ClipOp::Difference);
        EXPECT_EQ(*drawn.clips[1].path.bounds(), gfx::Rect::fromLTRB(136, 136, 200, 200));
    }

    // On pixels: the sheet's origin inside the corner puts the first ticks there; none shows in it.
    Ruler r(MeasurementUnitsEnum::Metric, 3, 1, 95.5f);
    r.ruler.SurfaceWidth = 400;
    r.ruler.SurfaceHeight = 300;
    gfx::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(400, 300, gfx::ColorType::ARGB32Premul));
    bitmap.eraseColor(0xFFFFFFFFu);
    gfx::Canvas canvas(bitmap);
    r.ruler.Canvas = &canvas;
    r.ruler.Draw(300, 200, {});
    EXPECT_EQ(bitmap.getPixel(95, 93), CraftingCanvasRuler::BandColor); // the first centimetre tick, in the corner
    EXPECT_NE(bitmap.getPixel(125, 93), CraftingCanvasRuler::BandColor); // the next one, on the band
    EXPECT_EQ(bitmap.getPixel(93, 95), CraftingCanvasRuler::BandColor);
    EXPECT_NE(bitmap.getPixel(93, 125), CraftingCanvasRuler::BandColor);
    EXPECT_EQ(bitmap.getPixel(60, 60), 0xFFFFFFFFu); // outside the bands
}

TEST(CanvasRuler, DrawingPartOfTheSurfaceDrawsWhatTheWholeDrawShowsThere) {
    // The item draws each band as an image of its own; the loops skip what it cannot show.
    for (const MeasurementUnitsEnum units : {MeasurementUnitsEnum::Metric, MeasurementUnitsEnum::Imperial}) {
        for (const float m : {0.5f, 3.0f, 40.0f}) {
            Ruler r(units, m, 1, -1000);
            r.ruler.SurfaceWidth = 900;
            r.ruler.SurfaceHeight = 600;
            const gfx::Rect area = gfx::Rect::fromLTRB(68, 68, 892, 100);
            gfx::Bitmap whole, part;
            ASSERT_TRUE(whole.allocate(900, 600, gfx::ColorType::ARGB32Premul));
            ASSERT_TRUE(part.allocate(824, 32, gfx::ColorType::ARGB32Premul));
            whole.eraseColor(0);
            part.eraseColor(0);
            {
                gfx::Canvas canvas(whole);
                r.ruler.Canvas = &canvas;
                r.ruler.Draw(3000, 2000, {});
            }
            {
                gfx::Canvas canvas(part);
                canvas.translate(-68, -68);
                r.ruler.Canvas = &canvas;
                r.ruler.VisibleArea = area;
                r.ruler.Draw(3000, 2000, {});
                r.ruler.VisibleArea.reset();
            }
            int differing = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 824; ++x)
                    differing += part.getPixel(x, y) != whole.getPixel(x + 68, y + 68);
            EXPECT_EQ(differing, 0) << "m " << m;
        }
    }
}

} // namespace

TEST(CanvasRuler, MarksOverTheBackdropPaintWhatOneDrawPaints) {
    // The item keeps the marks and shades the bands again for a new selection.
    const gfx::Rect selection = gfx::Rect::fromLTRB(20, 10, 70, 45);
    for (const MeasurementUnitsEnum units : {MeasurementUnitsEnum::Metric, MeasurementUnitsEnum::Imperial}) {
        SCOPED_TRACE(static_cast<int>(units));
        Ruler r(units, 3);
        r.ruler.Layers = editor::RulerLayers::Backdrop;
        const Drawn backdrop = r.Draw(300, 200, selection);
        EXPECT_EQ(backdrop.shades.size(), 2u);
        EXPECT_TRUE(backdrop.lines.empty());
        EXPECT_TRUE(backdrop.labels.empty());
        r.ruler.Layers = editor::RulerLayers::Marks;
        const Drawn marks = r.Draw(300, 200, selection);
        EXPECT_TRUE(marks.shades.empty());
        r.ruler.Layers = editor::RulerLayers::All;
        const Drawn all = r.Draw(300, 200, selection);
        EXPECT_EQ(marks.lines.size(), all.lines.size());
        EXPECT_EQ(marks.labels.size(), all.labels.size());

        r.ruler.SurfaceWidth = 500;
        r.ruler.SurfaceHeight = 400;
        const auto paint = [&](editor::RulerLayers layers, std::uint32_t under) {
            gfx::Bitmap bitmap;
            EXPECT_TRUE(bitmap.allocate(500, 400, gfx::ColorType::ARGB32Premul));
            bitmap.eraseColor(under);
            gfx::Canvas canvas(bitmap);
            r.ruler.Canvas = &canvas;
            r.ruler.Layers = layers;
            r.ruler.Draw(300, 200, selection);
            return bitmap;
        };
        const gfx::Bitmap whole = paint(editor::RulerLayers::All, 0);
        gfx::Bitmap layered = paint(editor::RulerLayers::Backdrop, 0);
        const gfx::Bitmap marksAlone = paint(editor::RulerLayers::Marks, 0);
        gfx::Canvas(layered).drawBitmap(marksAlone, 0, 0);
        int most = 0, marked = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 500; ++x) {
                const std::uint32_t a = whole.getPixel(x, y), b = layered.getPixel(x, y);
                marked += marksAlone.getPixel(x, y) != 0 ? 1 : 0;
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            }
        EXPECT_GT(marked, 500);
        EXPECT_LE(most, 2) << "blending the marks later changes only the rounding";
    }
}
