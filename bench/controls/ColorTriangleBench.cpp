// The colour triangle: one 400 x 400 paint (256-stop sweep ring, triangle
// clip, sweep and linear gradients, markers) into a raster bitmap, and one
// drag step from the mouse event to the repainted window frame.
#include "controls/colorpicker/ColorTriangle.h"
#include "PickerDragStep.h"
#include "PickerPaint.h"

#include <benchmark/benchmark.h>

namespace {

using controls::colorpicker::ColorF;
using controls::colorpicker::ColorTriangle;

void BM_PaintTriangle400(benchmark::State& state) {
    ColorTriangle triangle;
    bench_support::runPaints(state, triangle, 400, 400, ColorF::FromRgba(0.2f, 0.45f, 0.85f));
}
BENCHMARK(BM_PaintTriangle400)->Unit(benchmark::kMillisecond);

// A drag step in the triangle, to the window's next frame.
void BM_DragStepToFrame(benchmark::State& state) {
    ColorTriangle triangle;
    triangle.setSize({400, 400});
    bench_support::runDragSteps(state, triangle, {420, 420});
}
BENCHMARK(BM_DragStepToFrame)->Unit(benchmark::kMillisecond);

} // namespace
