// Plot text of a large document in both dialects, and joining a million
// HPGL pen-down commands. Peak heap is counted by the allocation hooks below.
#include "cutter/plot/PltGenerator.h"
#include "document/CraftingDocument.h"
#include "document/PathElement.h"
#include "document/RootElement.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

namespace {

std::atomic<long long> g_heapNow{0};
std::atomic<long long> g_heapPeak{0};

void counted(void* p) {
    const long long now = g_heapNow += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
}

void* allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    counted(p);
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    g_heapNow -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

using document::CraftingPathType;

constexpr const char* kShapes[] = {
    "M0 0 C 2 -3 6 -3 8 0 S 14 3 16 0 L 16 8 Q 8 12 0 8 Z",
    "M 5 0 A 5 5 0 1 1 5 10 A 5 5 0 1 1 5 0 Z",
    "M 0 0 H 12 V 6 H 0 Z M 3 2 L 9 2 L 6 5 Z",
    "M 0 0 C 0 10 10 10 10 0 C 10 -10 20 -10 20 0",
};
constexpr CraftingPathType kTypes[] = {CraftingPathType::cut, CraftingPathType::cut, CraftingPathType::score,
                                       CraftingPathType::pen, CraftingPathType::perforated_cut};

// Paths on a square grid, most with curves; one in five perforated.
const document::ICraftingDocument& gridDocument(int paths) {
    static std::map<int, std::unique_ptr<document::ICraftingDocument>> docs;
    std::unique_ptr<document::ICraftingDocument>& doc = docs[paths];
    if (doc) return *doc;
    const int side = int(std::ceil(std::sqrt(double(paths))));
    doc = document::CraftingDocument::Create();
    doc->SetupEmptyDocument(float(side) * 25, float(side) * 25);
    auto& root = dynamic_cast<document::RootElement&>(*doc->RootElement());
    for (int i = 0; i < paths; ++i) {
        auto path = std::make_unique<document::PathElement>();
        path->SetPathD(kShapes[i % 4]);
        path->SetPathType(kTypes[i % 5]);
        path->SetTransform(document::CraftingMatrix{1, 0, 0, 1, float(i % side) * 24, float(i / side) * 24});
        root.Add(std::move(path));
    }
    return *doc;
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

void reportPeak(benchmark::State& state, long long before) {
    state.counters["peak_heap_MiB"] = double(g_heapPeak.load() - before) / (1024.0 * 1024.0);
}

// Time and heap per path; the heap counted above the output text itself.
// The time is the wall clock's: a large text is made on several threads.
void BM_CreatePlt(benchmark::State& state) {
    const auto mode = static_cast<cutter::EPltMode>(state.range(0));
    const int paths = static_cast<int>(state.range(1));
    const document::ICraftingDocument& doc = gridDocument(paths);
    cutter::PltParameters params;
    params.BladeTipOffsetInMM = 0.25f;
    std::size_t bytes = 0;
    std::uint64_t hash = 0;
    const long long before = g_heapNow.load();
    g_heapPeak = before;
    for (auto _ : state) {
        const std::string text = cutter::PltGenerator::CreatePlt(doc, {}, params, mode, 100000);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
        state.PauseTiming();
        hash = fnv1a(text);
        state.ResumeTiming();
    }
    // The same while the text stays the same.
    state.SetLabel("text " + std::to_string(hash));
    state.counters["text_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["us_per_path"] =
        benchmark::Counter(double(paths) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_B_per_path"] = double(g_heapPeak.load() - before - (long long)bytes) / paths;
    reportPeak(state, before);
}
BENCHMARK(BM_CreatePlt)
    ->ArgsProduct({{int(cutter::EPltMode::kestrel), int(cutter::EPltMode::hpgl)}, {1000, 10000, 100000}})
    ->ArgNames({"mode", "paths"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Runs of 100 pen-down commands between pen-ups.
void BM_MergePenDownCommands(benchmark::State& state) {
    const auto commands = state.range(0);
    std::string text = ";IN;";
    for (long long k = 0; k < commands; ++k)
        text += (k % 100 == 0 ? "PU" : "PD") + std::to_string(k % 40000) + "," + std::to_string(-(k % 30000)) + ";";
    const long long before = g_heapNow.load();
    g_heapPeak = before;
    for (auto _ : state) {
        const std::string merged = cutter::PltGenerator::MergePenDownCommands(text);
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetComplexityN(commands);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
    reportPeak(state, before);
}
BENCHMARK(BM_MergePenDownCommands)->Arg(250000)->Arg(500000)->Arg(1000000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
