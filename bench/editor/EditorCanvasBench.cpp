// The editor's GUI-thread costs on large designs: one edit through the edit
// pattern (snapshot, copy of the tree, change, counters, tail), the copy a
// render takes, a pan step with its frame's overlay, and the worker's draw of
// the whole view (off the GUI thread).
#include "EditorBenchSupport.h"
#include "document/CraftingExtensions.h"
#include "editor/canvas/EditorCanvasContent.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using editor_bench::Editor;

void BM_EditPattern(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    document::ICraftingDocument& doc = *editor.vm.CraftingDocument();
    doc.SetSelected(doc.RootElement()->Children()[0].get());
    for (auto _ : state) {
        const bool changed = editor.vm.EditDocument([](document::ICraftingDocument& d) {
            bool moved = false;
            for (document::ICraftingDocumentElement* element : d.SelectedObjects())
                moved = document::CraftingExtensions::TranslateElement(element, 0.1f, 0) || moved;
            return moved;
        });
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_EditPattern)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// What the GUI thread does before a re-render: copy the document and the view.
void BM_RenderSnapshot(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        editor::EditorCanvasContent content = editor.controller.Content(true);
        benchmark::DoNotOptimize(content.document.get());
    }
}
BENCHMARK(BM_RenderSnapshot)->Arg(5000)->Unit(benchmark::kMillisecond);

// A pan step with a selection box: the view moves and the frame's overlay is
// rebuilt; the content image only moves under its transform.
void BM_PanFrame(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    document::ICraftingDocument& doc = *editor.vm.CraftingDocument();
    doc.SetSelectedAll();
    editor.vm.BumpSelectedSvgElementCounter();
    const gfx::Point start = editor.controller.PaintMatrix().mapPoint({299.5f, 299.5f});
    float x = start.x;
    editor.controller.OnTouch({0, geometry::TouchActionType::Pressed, start});
    for (auto _ : state) {
        x += 0.5f;
        editor.controller.OnTouch({0, geometry::TouchActionType::Moved, {x, start.y}});
        const gfx::Matrix frame = editor.controller.PaintMatrix();
        benchmark::DoNotOptimize(frame);
        benchmark::DoNotOptimize(editor.controller.OverlayShapes().data());
    }
}
BENCHMARK(BM_PanFrame)->Arg(5000)->Unit(benchmark::kMillisecond);

// The worker's job: the whole 1280 x 752 view drawn from a copy.
void BM_RenderWholeView(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    const editor::EditorCanvasContent content = editor.controller.Content(true);
    gfx::Bitmap bitmap;
    bitmap.allocate(content.widthInPixels, content.heightInPixels, gfx::ColorType::ARGB32Premul);
    for (auto _ : state) {
        gfx::Canvas canvas(bitmap);
        editor::EditorCanvasLayers::Draw(canvas, content);
    }
}
BENCHMARK(BM_RenderWholeView)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
