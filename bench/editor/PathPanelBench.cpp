// The path panel and the last-used colours: reading the panel's state for a
// 2,000-element selection (it runs after every selection change; target under
// 5 ms), and recording plus reading the last-used colours with four threads
// contending for the store.
#include "EditorBenchSupport.h"

#include "shell/colours/CraftingLastUsedColors.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

void BM_GetCraftingPathSettings(benchmark::State& state) {
    editor_bench::Editor editor(static_cast<int>(state.range(0)));
    editor.vm.OnSelectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.vm.GetCraftingPathSettings());
}
BENCHMARK(BM_GetCraftingPathSettings)->Arg(2000)->Unit(benchmark::kMillisecond);

// Each iteration of each of the four threads records one of 64 colours and
// reads the row of six, against one shared store.
void BM_LastUsedColorsContended(benchmark::State& state) {
    static shell::CraftingLastUsedColors store;
    const auto thread = static_cast<std::uint8_t>(state.thread_index());
    std::uint8_t i = 0;
    for (auto _ : state) {
        store.AddColor({thread, std::uint8_t(i++ % 64), 0});
        benchmark::DoNotOptimize(store.GetMostRecentColors(6));
    }
}
BENCHMARK(BM_LastUsedColorsContended)->Threads(4)->UseRealTime();

} // namespace
