// What a picture's drawing costs now that it runs in the SVG drawing program:
// the program's start, the request and the raster's way back, for a small
// picture (the start dominates) and for one of 2048 x 1024 pixels (the raster).
#include "gfx/SvgPicture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kSvgBenchPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
    R"(<rect width="50" height="50" fill="#ff0000"/><circle cx="75" cy="25" r="20" fill="#2040d0"/></svg>)";

void SvgDrawAt(benchmark::State& state, float pixelsPerUnit) {
    for (auto _ : state) {
        const std::optional<gfx::Picture> picture = gfx::renderSvgPicture(
            kSvgBenchPicture, 100, 50, gfx::Matrix(), {0, 0, 100, 50}, {pixelsPerUnit, 2048});
        if (!picture) state.SkipWithError("the picture was not drawn");
        benchmark::DoNotOptimize(picture);
    }
}

void BM_SvgDrawSmallPictureInChild(benchmark::State& state) { SvgDrawAt(state, 1); }
void BM_SvgDraw2048PixelPictureInChild(benchmark::State& state) { SvgDrawAt(state, 20.48f); }

} // namespace

BENCHMARK(BM_SvgDrawSmallPictureInChild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgDraw2048PixelPictureInChild)->Unit(benchmark::kMillisecond);
