// The slider pickers: one 400 x 160 paint of four HSL tracks (a 256-stop hue
// gradient, the alpha track over its checkerboard, four markers) into a
// raster bitmap.
#include "controls/colorpicker/SliderPicker.h"
#include "PickerPaint.h"

#include <benchmark/benchmark.h>

namespace {

using controls::colorpicker::ColorF;
using controls::colorpicker::HSLSliders;

void BM_PaintHSLSliders400x160(benchmark::State& state) {
    HSLSliders sliders;
    bench_support::runPaints(state, sliders, 400, 160, ColorF::FromRgba(0.2f, 0.45f, 0.85f, 0.5f));
}
BENCHMARK(BM_PaintHSLSliders400x160)->Unit(benchmark::kMillisecond);

} // namespace
