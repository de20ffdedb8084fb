// The editor's GUI-thread costs on large designs: one edit through the edit
// pattern (snapshot, copy of the tree, change, counters, tail), the copy a
// render takes, a pan step with its frame's overlay, and the worker's draw of
// the whole view (off the GUI thread).
#include "core/InvariantNumber.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/PathElement.h"
#include "document/RootElement.h"
#include "editor/canvas/EditorCanvasContent.h"
#include "editor/canvas/EditorCanvasController.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// count filled print and cut shapes of a few curves on a 3 mm grid over a 300 mm sheet.
std::shared_ptr<document::CraftingDocument> Design(int count) {
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->SetupEmptyDocument(300, 300);
    auto& root = dynamic_cast<document::RootElement&>(*doc->RootElement());
    for (int i = 0; i < count; ++i) {
        const float x = float(i % 98) * 3 + 2, y = float(i / 98) * 3 + 2;
        auto path = std::make_unique<document::PathElement>();
        path->SetPathD("M" + core::formatFloat(x) + " " + core::formatFloat(y) +
                       " c 0.5 -0.5 1.5 -0.5 2 0 l 0 2 q -1 0.6 -2 0 z");
        path->SetPathType(i % 2 ? document::CraftingPathType::cut : document::CraftingPathType::print);
        path->SetFill(document::CraftingDocumentRGB{200, 30, 30});
        root.Add(std::move(path));
    }
    return doc;
}

struct Editor {
    explicit Editor(int count) : vm(editor::EditorServices{}) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(Design(count))));
        vm.Initialize(parameters);
        controller.SetViewModel(&vm);
        controller.SetViewSize(QSizeF(1280, 752));
        controller.ZoomToCanvas();
    }
    editor::CraftingMachineCanvasPageViewModel vm;
    editor::EditorCanvasController controller;
};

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
