// One autosave of a large design (5,000 paths and a 10 MB picture): the part
// the UI thread pays (the copy handed to the worker) and the whole write
// through the local store, the worker's serialising and the atomic pair
// included.
#include "EditorBenchSupport.h"
#include "NoiseImage.h"

#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"
#include "document/RootElement.h"
#include "document/image/RasterImageElement.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct AutosavingEditor {
    AutosavingEditor() : vm(editor_bench::ServicesWithStore(dir)) {
        auto design = editor_bench::Design(5000);
        auto& root = dynamic_cast<document::RootElement&>(*design->RootElement());
        // Noise barely compresses, so about 10 MB of JPEG file.
        root.Add(document::RasterImageElement::CreateFromImageFileBytes(
            benchsupport::NoiseImageFile(2400, 2000, "JPG", 97, 7)));
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(design)));
        parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Bench"));
        vm.Initialize(parameters);
    }
    QTemporaryDir dir;
    editor::CraftingMachineCanvasPageViewModel vm;
};

void BM_AutosaveUiThreadPart(benchmark::State& state) {
    AutosavingEditor editor;
    for (auto _ : state) {
        editor.vm.Files()->StoreLocalKYXFile();
        state.PauseTiming();
        editor.vm.Files()->AutoSaves().Wait();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutosaveUiThreadPart)->Unit(benchmark::kMillisecond);

void BM_AutosaveWrittenThroughTheStore(benchmark::State& state) {
    AutosavingEditor editor;
    for (auto _ : state) {
        editor.vm.Files()->StoreLocalKYXFile();
        editor.vm.Files()->AutoSaves().Wait();
    }
}
BENCHMARK(BM_AutosaveWrittenThroughTheStore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
