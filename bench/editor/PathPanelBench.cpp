// The path panel and the last-used colours: reading the panel's state for a
// 2,000-element selection (it runs after every selection change; target under
// 5 ms), the panel on screen from an edit of 1,000 selected paths to the next
// frame, and recording plus reading the last-used colours with four threads
// contending for the store.
#include "EditorBenchSupport.h"
#include "../controls/ThemedScene.h"

#include "shell/colours/CraftingLastUsedColors.h"

#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <thread>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

void BM_GetCraftingPathSettings(benchmark::State& state) {
    editor_bench::Editor editor(static_cast<int>(state.range(0)));
    editor.vm.OnSelectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.vm.PathPanel()->GetCraftingPathSettings());
}
BENCHMARK(BM_GetCraftingPathSettings)->Arg(2000)->Unit(benchmark::kMillisecond);

// A new material colour for every selected path (one undo step, the panel's
// refresh from the document), until the panel's next frame.
void BM_PathPanelFrameAfterEdit(benchmark::State& state) {
    // The panel goes before its view model.
    editor_bench::Editor editor(static_cast<int>(state.range(0)));
    // The panel alone in a shown window, bound to the view model.
    ThemedScene scene(ThemedScene::Styled("import Stitchwork.Pages\nPathEditPanel { width: 312; height: 800 }"));
    editor.vm.OnSelectAll();
    scene.Build({{QStringLiteral("vm"), QVariant::fromValue(&editor.vm)}});
    scene.NextFrame();
    int step = 0;
    for (auto _ : state) {
        ++step;
        editor.vm.PathPanel()->SetMaterialColor(QColor(step % 2 ? 30 : 200, 60, 120));
        editor.vm.PathPanel()->OnCraftingPathMaterialColorChanged();
        if (!scene.NextFrame()) {
            state.SkipWithError("no frame after the edit");
            break;
        }
    }
}
BENCHMARK(BM_PathPanelFrameAfterEdit)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(30);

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
