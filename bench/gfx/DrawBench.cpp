// Drawing the 4,950-path benchmark design (13,613 antialiased operations) at
// 1920 x 1080, against cairo drawing the same operations in the same run:
// first draws (every element's path cache empty) on this thread and as a
// task of the shared drawing pool (where the editor's tiles and previews
// draw), re-draws from the caches, and the first draw into premultiplied
// RGBA, the format drawn into before.
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/DrawingPool.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"

#include "../document/BenchDocuments.h"
#include "Millis.h"

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <optional>
#include <vector>

using namespace document;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kPixelsPerMm = 4;

geometry::CanvasDrawParams params() {
    geometry::CanvasDrawParams p;
    p.IsAntialiased = true;
    return p;
}

void drawOurs(CraftingDocument& doc, gfx::Bitmap& bitmap) {
    bitmap.eraseColor(gfx::kColorWhite);
    gfx::Canvas canvas(bitmap);
    canvas.scale(kPixelsPerMm, kPixelsPerMm);
    doc.Draw(canvas, params());
}

// The cairo peer: the operations recorded from the same document, replayed
// through cairo onto an image surface of the same size.
void cairoPath(cairo_t* cr, const gfx::Path& path) {
    gfx::Path::Iter iter(path);
    gfx::Point pts[4];
    std::vector<gfx::Point> quads;
    auto quadTo = [cr](gfx::Point p0, gfx::Point c, gfx::Point e) {
        cairo_curve_to(cr, p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y), e.x + 2.0 / 3 * (c.x - e.x),
                       e.y + 2.0 / 3 * (c.y - e.y), e.x, e.y);
    };
    for (gfx::PathVerb verb = iter.next(pts); verb != gfx::PathVerb::Done; verb = iter.next(pts)) {
        switch (verb) {
        case gfx::PathVerb::Move: cairo_move_to(cr, pts[0].x, pts[0].y); break;
        case gfx::PathVerb::Line: cairo_line_to(cr, pts[1].x, pts[1].y); break;
        case gfx::PathVerb::Quad: quadTo(pts[0], pts[1], pts[2]); break;
        case gfx::PathVerb::Conic: {
            quads.clear();
            gfx::Path::conicToQuads(pts[0], pts[1], pts[2], iter.conicWeight(), 0.05f, quads);
            gfx::Point from = pts[0];
            for (size_t i = 0; i + 1 < quads.size(); i += 2) quadTo(from, quads[i], quads[i + 1]), from = quads[i + 1];
            break;
        }
        case gfx::PathVerb::Cubic:
            cairo_curve_to(cr, pts[1].x, pts[1].y, pts[2].x, pts[2].y, pts[3].x, pts[3].y);
            break;
        case gfx::PathVerb::Close: cairo_close_path(cr); break;
        case gfx::PathVerb::Done: break;
        }
    }
}

// Which drawn operations a replay takes.
enum class OpKind { Fill, SolidStroke, DashedStroke };
OpKind kindOf(const gfx::PictureOp& op) {
    if (op.paint->getStyle() == gfx::Paint::Style::Fill) return OpKind::Fill;
    return op.paint->getDashEffect() ? OpKind::DashedStroke : OpKind::SolidStroke;
}

void drawCairo(const gfx::Picture& picture, cairo_surface_t* surface, std::optional<OpKind> only = {}) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_miter_limit(cr, 4);
    for (const gfx::PictureOp& op : picture.ops()) {
        if (op.kind != gfx::PictureOp::Kind::DrawPath) continue;
        if (only && kindOf(op) != *only) continue;
        const gfx::Matrix& m = op.matrix;
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, m.getScaleX(), m.getSkewY(), m.getSkewX(), m.getScaleY(), m.getTranslateX(),
                          m.getTranslateY());
        cairo_set_matrix(cr, &matrix);
        const gfx::Paint& paint = *op.paint;
        cairo_set_antialias(cr, paint.isAntiAlias() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        const gfx::Color c = paint.getColor();
        cairo_set_source_rgba(cr, gfx::colorGetR(c) / 255.0, gfx::colorGetG(c) / 255.0, gfx::colorGetB(c) / 255.0,
                              gfx::colorGetA(c) / 255.0);
        cairoPath(cr, op.path);
        if (paint.getStyle() == gfx::Paint::Style::Fill) {
            cairo_set_fill_rule(cr, op.path.fillType() == gfx::FillType::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                  : CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            continue;
        }
        cairo_set_line_width(cr, paint.getStrokeWidth());
        const auto& dash = paint.getDashEffect();
        if (dash) {
            std::vector<double> intervals(dash->intervals.begin(), dash->intervals.end());
            cairo_set_dash(cr, intervals.data(), static_cast<int>(intervals.size()), dash->phase);
        }
        cairo_stroke(cr);
        if (dash) cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

gfx::Picture recordDocument(CraftingDocument& doc) {
    gfx::PictureRecorder recorder;
    gfx::Canvas& canvas = recorder.beginRecording(gfx::Rect{0, 0, float(kWidth), float(kHeight)});
    canvas.scale(kPixelsPerMm, kPixelsPerMm);
    doc.Draw(canvas, params());
    return recorder.finishRecordingAsPicture();
}

void clearCaches(CraftingDocument& doc) {
    for (const auto& pair : doc.ElementsAndTransforms())
        if (auto* path = dynamic_cast<const PathElement*>(pair.first)) path->DrawCache().clear();
}

// Iteration time: our first draw. Counters: each way's mean over the run and
// the ratios of the sums.
void BM_DrawDocumentVsCairo(benchmark::State& state) {
    const auto doc = bench::wideDocument();
    const gfx::Picture picture = recordDocument(*doc);
    gfx::Bitmap argb = gfx::Bitmap::make(kWidth, kHeight, gfx::ColorType::ARGB32Premul);
    gfx::Bitmap rgba = gfx::Bitmap::make(kWidth, kHeight, gfx::ColorType::RGBA8888Premul);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    gfx::DrawingPool pool(1);
    double first = 0, redraw = 0, cairo = 0, firstRgba = 0, firstPool = 0;
    for (auto _ : state) {
        clearCaches(*doc);
        const double ours = benchsupport::Millis([&] { drawOurs(*doc, argb); });
        first += ours;
        redraw += benchsupport::Millis([&] { drawOurs(*doc, argb); });
        cairo += benchsupport::Millis([&] { drawCairo(picture, surface); });
        clearCaches(*doc);
        firstRgba += benchsupport::Millis([&] { drawOurs(*doc, rgba); });
        clearCaches(*doc);
        firstPool += benchsupport::Millis([&] {
            pool.start([&] { drawOurs(*doc, argb); });
            pool.waitForDone();
        });
        state.SetIterationTime(ours / 1000);
    }
    cairo_surface_destroy(surface);
    const auto n = static_cast<double>(state.iterations());
    state.counters["ops"] = picture.approximateOpCount();
    state.counters["first_ms"] = first / n;
    state.counters["redraw_ms"] = redraw / n;
    state.counters["cairo_ms"] = cairo / n;
    state.counters["rgba_first_ms"] = firstRgba / n;
    state.counters["pool_first_ms"] = firstPool / n;
    state.counters["first/cairo"] = first / cairo;
    state.counters["pool_first/cairo"] = firstPool / cairo;
    state.counters["redraw/cairo"] = redraw / cairo;
    state.counters["first/redraw"] = first / redraw;
    state.counters["rgba/argb"] = firstRgba / first;
}
BENCHMARK(BM_DrawDocumentVsCairo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The recorded operations of one kind (range(0): fills, solid strokes,
// dashed strokes) replayed through our canvas with a fresh cache each, as a
// first draw prepares them, against cairo drawing the same. Iteration time: ours.
void BM_FirstDrawByKindVsCairo(benchmark::State& state) {
    const auto kind = static_cast<OpKind>(state.range(0));
    const auto doc = bench::wideDocument();
    const gfx::Picture picture = recordDocument(*doc);
    std::vector<const gfx::PictureOp*> ops;
    for (const gfx::PictureOp& op : picture.ops())
        if (op.kind == gfx::PictureOp::Kind::DrawPath && kindOf(op) == kind) ops.push_back(&op);
    gfx::Bitmap argb = gfx::Bitmap::make(kWidth, kHeight, gfx::ColorType::ARGB32Premul);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    std::vector<gfx::PathCache> caches(ops.size());
    double ours = 0, cairo = 0;
    for (auto _ : state) {
        for (gfx::PathCache& cache : caches) cache.clear();
        const double ms = benchsupport::Millis([&] {
            argb.eraseColor(gfx::kColorWhite);
            gfx::Canvas canvas(argb);
            for (std::size_t i = 0; i < ops.size(); ++i) {
                canvas.setMatrix(ops[i]->matrix);
                canvas.drawPath(ops[i]->path, *ops[i]->paint, caches[i]);
            }
        });
        ours += ms;
        cairo += benchsupport::Millis([&] { drawCairo(picture, surface, kind); });
        state.SetIterationTime(ms / 1000);
    }
    cairo_surface_destroy(surface);
    const auto n = static_cast<double>(state.iterations());
    state.counters["ops"] = double(ops.size());
    state.counters["ours_ms"] = ours / n;
    state.counters["cairo_ms"] = cairo / n;
    state.counters["ours/cairo"] = ours / cairo;
}
BENCHMARK(BM_FirstDrawByKindVsCairo)->ArgName("kind")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
