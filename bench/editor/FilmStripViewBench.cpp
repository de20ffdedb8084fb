// The film strip's view offscreen: showing a filled strip of 200 and of
// 1,000 entries until its first frame (only the cells near the shown part are
// built), and the memory that costs per entry of the row.
#include "EditorBenchSupport.h"
#include "PagesScene.h"

#include "editor/filmstrip/FilmStripCollection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

class StripScene : public editor_bench::PagesScene {
public:
    StripScene() : PagesScene("import Stitchwork.Pages\nCraftingFilmstrip { y: 700 }") {}
};

// The editor with its strip shown and filled (one entry per 50 ms tick).
struct FilledEditor : editor_bench::Editor {
    explicit FilledEditor(int leaves) : Editor(leaves) {
        vm.Filmstrip()->SetShowFilmStrip(true);
        vm.Update_PopulateFilmstrip_SaveKYX();
        QElapsedTimer clock;
        clock.start();
        while (vm.Filmstrip()->FilmStrip()->count() < leaves + 2 && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

void BM_RealiseTheStripUntilFirstFrame(benchmark::State& state) {
    const int leaves = static_cast<int>(state.range(0));
    // The strip goes before its view model.
    FilledEditor editor(leaves);
    StripScene scene;
    if (editor.vm.Filmstrip()->FilmStrip()->count() != leaves + 2) {
        state.SkipWithError("the strip did not fill");
        return;
    }
    const QVariantMap initial{{QStringLiteral("vm"), QVariant::fromValue(&editor.vm)},
                              {QStringLiteral("width"), 1248}};
    double firstKiB = -1;
    for (auto _ : state) {
        const std::optional<double> built = scene.TimedBuild(state, initial);
        if (!built) {
            state.SkipWithError("the strip was not shown");
            break;
        }
        // Later builds reuse the memory the one before freed: the first counts.
        if (firstKiB < 0)
            firstKiB = *built * 1024 / leaves;
    }
    state.counters["KiBPerTile"] = firstKiB;
}
BENCHMARK(BM_RealiseTheStripUntilFirstFrame)->Arg(200)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
