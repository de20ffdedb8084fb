#include "document/CraftingDocument.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"

#include "BenchShapes.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace document;

namespace {

using bench::kShapes;
constexpr CraftingPathType kTypes[] = {CraftingPathType::cut, CraftingPathType::print, CraftingPathType::pen,
                                       CraftingPathType::score};

std::unique_ptr<PathElement> makePath(int i) {
    auto path = std::make_unique<PathElement>();
    path->SetPathD(kShapes[i % 3]);
    path->SetPathType(kTypes[i % 4]);
    path->SetFill(CraftingDocumentRGB{200, 30, 30});
    path->SetStroke(CraftingDocumentRGB{0, 0, 0});
    path->SetStrokeWidth(0.3f);
    path->SetName("path " + std::to_string(i));
    path->SetTransform(CraftingMatrix{1, 0, 0, 1, float(i % 70) * 4, float(i / 70) * 4});
    return path;
}

// 50 groups of 99 paths: 5,000 elements.
std::unique_ptr<CraftingDocument> wideDocument() {
    auto doc = std::make_unique<CraftingDocument>();
    doc->SetupEmptyDocument(300, 300);
    auto& root = dynamic_cast<RootElement&>(*doc->RootElement());
    int n = 0;
    for (int g = 0; g < 50; ++g) {
        auto group = std::make_unique<GroupElement>();
        group->SetTransform(CraftingMatrix{0.5f, 0, 0, 0.5f, 1, 1});
        for (int p = 0; p < 99; ++p) group->Add(makePath(n++));
        root.Add(std::move(group));
    }
    return doc;
}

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
    CanvasDrawParams params;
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
        doc->Draw(recorder.beginRecording(gfx::Rect{0, 0, 300, 300}), CanvasDrawParams());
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
