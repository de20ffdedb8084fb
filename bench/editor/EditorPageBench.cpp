// The editor page offscreen: building the whole page (bars, tool column,
// flyout, right panel with all nine pages and editors, film strip, canvas)
// for a small design until its first frame, the memory the built page holds,
// and a theme switch on the built page until the next frame.
#include "EditorBenchSupport.h"
#include "PagesScene.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

class EditorPageScene : public editor_bench::PagesScene {
public:
    EditorPageScene()
        : PagesScene("import Stitchwork.Pages\nCraftingMachineCanvasPage { anchors.fill: parent }") {}
};

struct Editor {
    Editor() : vm(editor_bench::ServicesWithStore(dir)) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(editor_bench::Design(50))));
        vm.Initialize(parameters);
    }
    QTemporaryDir dir;
    editor::CraftingMachineCanvasPageViewModel vm;
};

void BM_EditorPageUntilFirstFrame(benchmark::State& state) {
    // The page goes before its view model.
    Editor editor;
    EditorPageScene scene;
    const QVariantMap initial{{QStringLiteral("vm"), QVariant::fromValue(&editor.vm)}};
    double firstMiB = -1, builtMiB = 0;
    for (auto _ : state) {
        const std::optional<double> built = scene.TimedBuild(state, initial);
        if (!built) {
            state.SkipWithError("the page was not shown");
            break;
        }
        builtMiB = *built;
        if (firstMiB < 0)
            firstMiB = builtMiB;
    }
    // The first build also loads the page's types; later ones reuse freed memory.
    state.counters["firstBuildMiB"] = firstMiB;
    state.counters["rebuildMiB"] = builtMiB;
}
BENCHMARK(BM_EditorPageUntilFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EditorPageThemeSwitch(benchmark::State& state) {
    // The page goes before its view model.
    Editor editor;
    EditorPageScene scene;
    scene.Build({{QStringLiteral("vm"), QVariant::fromValue(&editor.vm)}});
    scene.NextFrame();
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        scene.Switch(dark);
        if (!scene.NextFrame()) {
            state.SkipWithError("no frame after the switch");
            break;
        }
    }
}
BENCHMARK(BM_EditorPageThemeSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
