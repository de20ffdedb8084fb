// Editing the selection through the view model: copy and paste of 5,000
// elements through the local store's clipboard file, a typed width applied
// to 500 selected elements through the selection box, and one arrow-key move
// of 500. Each step is a whole edit: undo entry, tree copy, counters.
#include "EditorBenchSupport.h"
#include "Waits.h"

#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using editor_bench::Editor;

// The editor of Editor without its page, with preferences and a clipboard
// file in a temporary folder.
struct EditorWithStore {
    explicit EditorWithStore(int count) : vm(editor_bench::ServicesWithStore(dir)) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(editor_bench::Design(count))));
        vm.Initialize(parameters);
        vm.OnSelectAll();
    }
    QTemporaryDir dir;
    editor::CraftingMachineCanvasPageViewModel vm;
};

void BM_CopyToClipboardFile(benchmark::State& state) {
    EditorWithStore editor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(benchsupport::Await(editor.vm.CopySelected(), "CopySelected"));
}
BENCHMARK(BM_CopyToClipboardFile)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PasteFromClipboardFile(benchmark::State& state) {
    EditorWithStore editor(static_cast<int>(state.range(0)));
    benchsupport::Await(editor.vm.CopySelected(), "CopySelected");
    for (auto _ : state) {
        benchsupport::Await(editor.vm.PasteSelectedAsync(), "PasteSelectedAsync");
        state.PauseTiming();
        editor.vm.OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteFromClipboardFile)->Arg(5000)->Unit(benchmark::kMillisecond);

// The width as the panel applies it once its pause is over.
void BM_TypedWidth(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    editor.vm.OnSelectAll();
    editor.vm.Transform()->SetTransformLockProportions(false);
    const float width = editor.controller.SelectionRectangle()->WidthInDmm();
    bool wider = true;
    for (auto _ : state) {
        editor.vm.Transform()->OnSelectedWidthChanged(wider ? width * 1.5f : width);
        wider = !wider;
    }
}
BENCHMARK(BM_TypedWidth)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ArrowKeyMove(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    editor.vm.OnSelectAll();
    float step = 1;
    for (auto _ : state) {
        editor.vm.OnMove(step, 0);
        step = -step;
    }
}
BENCHMARK(BM_ArrowKeyMove)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Step and repeat of one selected shape into a 40 x 40 grid, as the panel's
// Apply makes it: the 1,600 copies, the undo entry and the counters.
void BM_ApplyMultiply(benchmark::State& state) {
    EditorWithStore editor(1);
    editor.vm.Multiply()->SetHorizontalRepeats(static_cast<int>(state.range(0)));
    editor.vm.Multiply()->SetVerticalRepeats(static_cast<int>(state.range(0)));
    editor.vm.Multiply()->SetHorizontalSize(5);
    editor.vm.Multiply()->SetVerticalSize(5);
    editor::ToolbarItems* tiles = editor.vm.Multiply()->MultiplyTab(QLatin1String("MultiplyTiles"));
    for (auto _ : state) {
        state.PauseTiming();
        editor.vm.Multiply()->OnMultiplyPanelSelectedCommand(tiles);
        state.ResumeTiming();
        editor.vm.Multiply()->OnMultiplyAppliedCommand();
        state.PauseTiming();
        state.counters["elements"] = static_cast<double>(editor.vm.CraftingDocument()->Elements().toVector().size());
        editor.vm.OnUndo();
        editor.vm.OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyMultiply)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
