// The right panel's choice after a selection change: PopulateEditPanelTabs
// for 5,000 selected elements holding paths, lettering and images, the
// panels it loads included (it runs after every selection change; target
// under 16 ms).
#include "EditorBenchSupport.h"

#include "../../tests/document/LetteringTestHelper.h"

#include "document/PathProperties.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_PopulateEditPanelTabs(benchmark::State& state) {
    editor_bench::Editor editor(4800);
    document::ICraftingDocument& doc = *editor.vm.CraftingDocument();
    doc.SetCraftingLetteringHelper(std::make_shared<document::test::DejaVuLetteringHelper>());
    document::PathProperties cut;
    for (int i = 0; i < 100; ++i) {
        doc.AddLettering("Ab", document::test::letteringProperties("8"), cut, {255, 255, 255});
        doc.AddEmbeddedSvg("<svg xmlns='http://www.w3.org/2000/svg' width='4mm' height='3mm' viewBox='0 0 4 3'>"
                           "<rect width='4' height='3' fill='#20a040'/></svg>",
                           std::nullopt, document::CraftingMatrix(1, 0, 0, 1, float(i % 10) * 20, float(i / 10) * 20));
    }
    editor.vm.OnSelectAll();
    for (auto _ : state) {
        editor.vm.PopulateEditPanelTabs(editor::CraftingSelectionEnum::Multiple,
                                        editor::MultipleSelectionStateEnum::Multiple);
        // The replaced tab list goes in the event loop that follows a selection change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["tabs"] = editor.vm.MultiOrGroupTabItems() ? editor.vm.MultiOrGroupTabItems()->rowCount() : 0;
}
BENCHMARK(BM_PopulateEditPanelTabs)->Unit(benchmark::kMillisecond);

} // namespace
