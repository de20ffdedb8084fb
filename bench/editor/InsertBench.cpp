// Bringing designs in, as the GUI thread lives it: a 5,000-path kyx file
// picked on this computer is read, inserted as one undo entry and followed by
// the edit tail (film strip, autosave scheduling), and a cut border around a
// 500-path selection arriving as the add-border popup's answer; both run
// wholly on the GUI thread.
#include "EditorBenchSupport.h"
#include "Waits.h"

#include "cloud/store/RecentFilesService.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "shell/platform/IOpenFilePicker.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The system's open dialog cannot be driven here: it answers the file.
struct FixedPicker final : shell::IOpenFilePicker {
    QString path;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return path; }
};

void BM_InsertKyxFromThisComputer(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("design.kyx"));
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray::fromStdString(
            document::ICraftingDocumentExtensions::SaveKYX(*editor_bench::Design(static_cast<int>(state.range(0))), false)));
    }
    auto picker = std::make_shared<FixedPicker>();
    picker->path = file;
    editor::EditorServices services = editor_bench::ServicesWithStore(dir);
    services.openPicker = picker;
    editor::CraftingMachineCanvasPageViewModel vm(std::move(services));
    vm.Initialize({});
    for (auto _ : state) {
        benchsupport::Await(vm.OnInsertFromDeviceAsync(), "OnInsertFromDeviceAsync");
        state.PauseTiming();
        vm.OnUndo();
        state.ResumeTiming();
    }
    state.counters["paths"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_InsertKyxFromThisComputer)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BorderArrivingFromThePopup(benchmark::State& state) {
    QTemporaryDir dir;
    editor::CraftingMachineCanvasPageViewModel vm(editor_bench::ServicesWithStore(dir));
    shell::NavigationParameters opening;
    opening.Add(QStringLiteral("CraftingDocument"),
                QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(
                    editor_bench::Design(static_cast<int>(state.range(0))))));
    vm.Initialize(opening);
    vm.OnSelectAll();
    editor::CraftingBorderSettings settings;
    settings.AddBorderMarginInMm = 2;
    const shell::NavigationParameters answer{{QStringLiteral("BorderSettings"), QVariant::fromValue(settings)}};
    for (auto _ : state) {
        benchsupport::Await(vm.Insert()->HandleNavigationResults(answer), "HandleNavigationResults");
        state.PauseTiming();
        vm.OnUndo();
        vm.OnSelectAll();
        state.ResumeTiming();
    }
    state.counters["paths"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BorderArrivingFromThePopup)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
