// Fonts for lettering: the provider's first resolution over about 300 system
// faces (each face opened and its name table read), GetFonts (the lettering
// helper calls it for every shaping: it sorts a copy), and one sample picture.
#include "../../tests/editor/FontTestSupport.h"
#include "editor/lettering/CraftingFontProvider.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSystemFaces = 300;

// Copies of a small face, each a family and a face of its own, in a private
// fontconfig configuration; made once.
struct BenchFonts {
    SystemFontFolder system;
    InstalledFontFolder installed;
    std::shared_ptr<gfx::FontManager> manager;
    BenchFonts() {
        CraftFamilies(system, kSystemFaces);
        manager = system.Manager();
        manager->familyNames(); // fontconfig's scan and cache, not the provider's work
    }
};

BenchFonts& Fonts() {
    static BenchFonts fonts;
    return fonts;
}

void BM_EnumerateSystemFonts300(benchmark::State& state) {
    BenchFonts& fonts = Fonts();
    std::size_t count = 0;
    for (auto _ : state) {
        editor::CraftingFontProvider provider(fonts.installed.downloader, fonts.manager);
        count = provider.GetFonts().size();
    }
    state.counters["fonts"] = double(count);
}
BENCHMARK(BM_EnumerateSystemFonts300)->Unit(benchmark::kMillisecond);

void BM_GetFonts1000Times(benchmark::State& state) {
    BenchFonts& fonts = Fonts();
    editor::CraftingFontProvider provider(fonts.installed.downloader, fonts.manager);
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(provider.GetFonts());
}
BENCHMARK(BM_GetFonts1000Times)->Unit(benchmark::kMillisecond);

void BM_SamplePicture(benchmark::State& state) {
    const auto typeface = gfx::Typeface::fromFile((kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")).toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(editor::CraftingFontProvider::MakeImage(typeface, QStringLiteral("Font Sample")));
}
BENCHMARK(BM_SamplePicture)->Unit(benchmark::kMicrosecond);

} // namespace
