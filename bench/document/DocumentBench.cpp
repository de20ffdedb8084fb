#include "document/CraftingDocument.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"

#include "BenchDocuments.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace document;

namespace {

using bench::makePath;
using bench::wideDocument;

// Groups nested 1,000 deep, each holding one path beside the next group.
std::unique_ptr<CraftingDocument> deepDocument() {
    auto doc = std::make_unique<CraftingDocument>();
    auto& root = dynamic_cast<RootElement&>(*doc->RootElement());
    auto top = std::make_unique<GroupElement>();
    GroupElement* current = top.get();
    for (int depth = 0; depth < 1000; ++depth) {
        current->SetTransform(CraftingMatrix{0.99f, 0.01f, -0.01f, 0.99f, 1, 2});
        current->Add(makePath(depth));
        auto next = std::make_unique<GroupElement>();
        GroupElement* raw = next.get();
        current->Add(std::move(next));
        current = raw;
    }
    root.Add(std::move(top));
    return doc;
}

void BM_CloneElementsBeforeMutation(benchmark::State& state) {
    const auto doc = wideDocument();
    for (auto _ : state) {
        auto [restore, zero] = doc->CloneElementsBeforeMutation();
        benchmark::DoNotOptimize(doc->RootElement());
        restore(); // drops the copy, as an edit that changed nothing does
    }
}
BENCHMARK(BM_CloneElementsBeforeMutation)->Unit(benchmark::kMillisecond);

void BM_DrawPathsToBitmap(benchmark::State& state) {
    const auto doc = wideDocument();
    gfx::Bitmap bitmap = gfx::Bitmap::make(1200, 1200, gfx::ColorType::RGBA8888Premul);
    geometry::CanvasDrawParams params;
    params.IsAntialiased = true;
    for (auto _ : state) {
        bitmap.eraseColor(0xFFFFFFFFu);
        gfx::Canvas canvas(bitmap);
        canvas.scale(4, 4); // 4 pixels per millimetre
        doc->Draw(canvas, params);
    }
}
BENCHMARK(BM_DrawPathsToBitmap)->Unit(benchmark::kMillisecond);

void BM_DrawPathsToPicture(benchmark::State& state) {
    const auto doc = wideDocument();
    for (auto _ : state) {
        gfx::PictureRecorder recorder;
        doc->Draw(recorder.beginRecording(gfx::Rect{0, 0, 300, 300}), geometry::CanvasDrawParams());
        benchmark::DoNotOptimize(recorder.finishRecordingAsPicture());
    }
}
BENCHMARK(BM_DrawPathsToPicture)->Unit(benchmark::kMillisecond);

void BM_ElementsAndTransformsDeepTree(benchmark::State& state) {
    const auto doc = deepDocument();
    for (auto _ : state) {
        int count = 0;
        for (const ElementAndTransform& pair : doc->ElementsAndTransforms()) {
            benchmark::DoNotOptimize(pair.second);
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ElementsAndTransformsDeepTree)->Unit(benchmark::kMicrosecond);

} // namespace
