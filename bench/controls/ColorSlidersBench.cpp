// The slider pickers: one 400 x 160 paint of four HSL tracks (a 256-stop hue
// gradient, the alpha track over its checkerboard, four markers) into a
// raster bitmap.
#include "controls/colorpicker/SliderPicker.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <benchmark/benchmark.h>

namespace {

using controls::colorpicker::ColorF;
using controls::colorpicker::HSLSliders;

void BM_PaintHSLSliders400x160(benchmark::State& state) {
    HSLSliders sliders;
    sliders.setSize({400, 160});
    sliders.SetSelectedColor(ColorF::FromRgba(0.2f, 0.45f, 0.85f, 0.5f));
    gfx::Bitmap bitmap = gfx::Bitmap::make(400, 160, gfx::ColorType::ARGB32Premul);
    gfx::Canvas canvas(bitmap);
    for (auto _ : state) {
        sliders.RenderSurface(canvas);
        canvas.flush();
    }
}
BENCHMARK(BM_PaintHSLSliders400x160)->Unit(benchmark::kMillisecond);

} // namespace
