// The multiple-selection page after a selection change on 1,000 elements
// (paths, lettering and drawings): the new tab list, the tabs shared out and
// the shown page refreshed, until the next frame. Each step swaps between all
// elements (five tabs) and two of them (four tabs).
#include "EditorBenchSupport.h"
#include "MixedDesign.h"
#include "../controls/ThemedScene.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

void BM_MultipleSelectionPageAfterSelectionChange(benchmark::State& state) {
    editor_bench::Editor editor(static_cast<int>(state.range(0)) - 100);
    document::ICraftingDocument& doc = *editor.vm.CraftingDocument();
    editor_bench::AddLetteringAndDrawings(doc, 50);
    const auto& children = doc.RootElement()->Children();
    document::ICraftingDocumentElement* path = children.front().get();
    document::ICraftingDocumentElement* drawing = children.back().get();
    ThemedScene scene(ThemedScene::Styled("import Stitchwork.Pages\nMultipleSelectionPanel { width: 248; height: 800 }"));
    scene.Build({{QStringLiteral("vm"), QVariant::fromValue(&editor.vm)}});
    scene.NextFrame();
    int step = 0;
    for (auto _ : state) {
        if (++step % 2) {
            editor.vm.OnSelectAll();
        } else {
            editor.vm.SetSelectedElement(path, false);
            editor.vm.SetSelectedElement(drawing, true);
        }
        editor.vm.GroupPanel()->PopulateEditPanelTabs(editor::CraftingSelectionEnum::Multiple,
                                        editor::MultipleSelectionStateEnum::Multiple);
        // The replaced tab list goes in the event loop that follows a selection change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!scene.NextFrame()) {
            state.SkipWithError("no frame after the selection change");
            break;
        }
    }
    state.counters["tabs"] = editor.vm.GroupPanel()->MultiOrGroupTabItems() ? editor.vm.GroupPanel()->MultiOrGroupTabItems()->rowCount() : 0;
}
BENCHMARK(BM_MultipleSelectionPageAfterSelectionChange)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
