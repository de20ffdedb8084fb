// Fitting a font's sample to its list card: the first paint of a card
// measures (height rounds, passes, shortening rounds); every later paint of
// the same card takes the answer from the card's cache.
#include "../../tests/support/FontFixtures.h"
#include "pages/editor/FontSampleFitting.h"

#include <benchmark/benchmark.h>

namespace {

// A card's sample area at density 1 (149.6 x 28, fitted 2 lower), a sample
// long enough to be cut short.
constexpr float kWidth = 149.6f;
constexpr float kHeight = 26;
const QString kSample = QStringLiteral("The quick brown fox jumps over the lazy dog");

const editor::TypefaceMeasurer& Measurer() {
    static const editor::TypefaceMeasurer measurer(
        gfx::Typeface::fromFile((kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")).toStdString()));
    return measurer;
}

void BM_FitSampleUncached(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(editor::FitSampleText(Measurer(), 20, kSample, kWidth, kHeight));
}
BENCHMARK(BM_FitSampleUncached)->Unit(benchmark::kMicrosecond);

void BM_FitSampleCached(benchmark::State& state) {
    editor::SampleFitCache cache;
    cache.Get(Measurer(), QStringLiteral("DejaVu Sans"), kSample, 20, kWidth, kHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(&cache.Get(Measurer(), QStringLiteral("DejaVu Sans"), kSample, 20, kWidth, kHeight));
}
BENCHMARK(BM_FitSampleCached)->Unit(benchmark::kMicrosecond);

} // namespace
