// Parsing and writing SVG path data of a path with 100,000 verbs.
#include "gfx/Path.h"

#include <benchmark/benchmark.h>

namespace {

gfx::Path makeLargePath() {
    gfx::Path path;
    int verbs = 0;
    for (int contour = 0; verbs < 100000; ++contour) {
        const float x = static_cast<float>(contour % 100) * 12.5f, y = static_cast<float>(contour / 100) * 12.5f;
        path.moveTo(x + 0.125f, y + 0.375f);
        path.lineTo(x + 10.25f, y + 0.5f);
        path.quadTo(x + 11.75f, y + 5.5f, x + 10.25f, y + 10.125f);
        path.cubicTo(x + 7.5f, y + 11.25f, x + 3.333f, y + 9.875f, x + 0.5f, y + 10.75f);
        path.lineTo(x - 0.25f, y + 5.0625f);
        path.close();
        verbs += 6;
    }
    return path;
}

const gfx::Path& largePath() {
    static const gfx::Path path = makeLargePath();
    return path;
}

void BM_PathParse(benchmark::State& state) {
    const std::string text = largePath().toSvgString();
    for (auto _ : state) {
        auto parsed = gfx::Path::fromSvgString(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["verbs"] = static_cast<double>(largePath().countVerbs());
}
BENCHMARK(BM_PathParse)->Unit(benchmark::kMillisecond);

void BM_PathWrite(benchmark::State& state) {
    const gfx::Path& path = largePath();
    for (auto _ : state) {
        std::string text = path.toSvgString();
        benchmark::DoNotOptimize(text);
    }
    state.counters["verbs"] = static_cast<double>(path.countVerbs());
}
BENCHMARK(BM_PathWrite)->Unit(benchmark::kMillisecond);

} // namespace
