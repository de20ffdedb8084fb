// The font chooser on screen over 300 system fonts: from the lettering
// panel's request to the first frame that shows the dialog (view model, the
// list of cards, the fitted samples of the cards in view).
#include "ManyFonts.h"
#include "PageBenchWindow.h"

#include "shell/dialogs/DialogService.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

constexpr int kSystemFaces = 300;


void BM_FontDialog300FontsToFirstFrame(benchmark::State& state) {
    editor_bench::ManyFonts fonts(kSystemFaces);
    fonts.provider->GetFonts(); // the provider's scan is FontsBench's
    editor_bench::PageBenchWindow scene([&fonts](shell::ServiceRegistry& r) {
        r.addInstance<editor::ICraftingFontProvider>(fonts.provider);
    });
    for (auto _ : state) {
        const bool shown = scene.UntilNextFrame([&] {
            scene.Services().Dialogs().ShowDialogAsync(QStringLiteral("CraftingFontDialog"), {});
            return true;
        });
        if (!shown || !scene.Services().Dialogs().TopView()) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        state.PauseTiming();
        scene.DismissDialogs();
        state.ResumeTiming();
    }
    state.counters["fonts"] = double(fonts.provider->GetFonts().size());
}
BENCHMARK(BM_FontDialog300FontsToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
