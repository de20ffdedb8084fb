// The colour circle and wheel: one 400 x 400 circle paint (hue sweep, grey
// radial, lightness ring, two markers) into a raster bitmap, and one drag
// step on a wheel with both sliders, from the mouse event until the window's
// next frame has repainted the circle and both sliders.
#include "controls/colorpicker/ColorWheel.h"
#include "PickerDragStep.h"
#include "PickerPaint.h"

#include <benchmark/benchmark.h>

namespace {

using controls::colorpicker::ColorCircle;
using controls::colorpicker::ColorF;
using controls::colorpicker::ColorWheel;

void BM_PaintCircle400(benchmark::State& state) {
    ColorCircle circle;
    bench_support::runPaints(state, circle, 400, 400, ColorF::FromRgba(0.2f, 0.45f, 0.85f));
}
BENCHMARK(BM_PaintCircle400)->Unit(benchmark::kMillisecond);

// A drag on the disc changes the colour the sliders show: all three repaint.
void BM_WheelDragStepToFrame(benchmark::State& state) {
    ColorWheel wheel;
    wheel.SetShowLuminositySlider(true);
    wheel.SetShowAlphaSlider(true);
    wheel.setSize({400, 500});
    bench_support::runDragSteps(state, wheel, {420, 520});
}
BENCHMARK(BM_WheelDragStepToFrame)->Unit(benchmark::kMillisecond);

} // namespace
