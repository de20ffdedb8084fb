#pragma once
// One paint of a colour picker per iteration, into a raster bitmap of its size.
#include "controls/colorpicker/ColorF.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <benchmark/benchmark.h>

namespace bench_support {

template <class Picker>
void runPaints(benchmark::State& state, Picker& picker, int width, int height, controls::colorpicker::ColorF colour) {
    picker.setSize({double(width), double(height)});
    picker.SetSelectedColor(colour);
    gfx::Bitmap bitmap = gfx::Bitmap::make(width, height, gfx::ColorType::ARGB32Premul);
    gfx::Canvas canvas(bitmap);
    for (auto _ : state) {
        picker.RenderSurface(canvas);
        canvas.flush();
    }
}

} // namespace bench_support
