// The right panel's choice after a selection change: PopulateEditPanelTabs
// for 5,000 selected elements holding paths, lettering and images, the
// panels it loads included (it runs after every selection change; target
// under 16 ms).
#include "EditorBenchSupport.h"
#include "MixedDesign.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_PopulateEditPanelTabs(benchmark::State& state) {
    editor_bench::Editor editor(4800);
    editor_bench::AddLetteringAndDrawings(*editor.vm.CraftingDocument(), 100);
    editor.vm.OnSelectAll();
    for (auto _ : state) {
        editor.vm.GroupPanel()->PopulateEditPanelTabs(editor::CraftingSelectionEnum::Multiple,
                                        editor::MultipleSelectionStateEnum::Multiple);
        // The replaced tab list goes in the event loop that follows a selection change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["tabs"] = editor.vm.GroupPanel()->MultiOrGroupTabItems() ? editor.vm.GroupPanel()->MultiOrGroupTabItems()->rowCount() : 0;
}
BENCHMARK(BM_PopulateEditPanelTabs)->Unit(benchmark::kMillisecond);

} // namespace
