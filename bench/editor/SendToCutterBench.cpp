// The send dialog's costs on the GUI thread: splitting a large material into
// passes, Continue's join and white-space pass over a 2 MB plot, and handling
// one result of the cutter session.
#include "../../tests/editor/NoNavigation.h"
#include "document/CraftingDocument.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "pages/sendtocutter/SendToCutterPasses.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "core/SystemClock.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/platform/Analytics.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/localisation/I18n.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

const char* const kTypes[] = {"cut", "pen", "score", "deboss", "engrave", "print"};

// count small paths of every kind on one white material, pens in four types.
std::shared_ptr<document::CraftingDocument> Material(int count) {
    std::ostringstream kyx;
    kyx << R"(<kyx version="1.0" width="300mm" height="300mm" viewBox="0 0 300 300" xmlns="http://www.w3.org/2000/svg">)";
    for (int i = 0; i < count; ++i) {
        const int x = i % 100 * 3, y = i / 100 % 100 * 3;
        kyx << R"(<path crafting-type=")" << kTypes[i % 6] << R"(" pen-type="pen-)" << i % 4
            << R"(" fill="none" stroke="#000000" stroke-width="0.5" material-color="#ffffff" d="M )" << x << ' ' << y
            << " l 2 0 l 0 2 z\" />";
    }
    kyx << "</kyx>";
    std::istringstream stream(kyx.str());
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

void PassPlanning(benchmark::State& state) {
    auto config = std::make_shared<shell::RemoteConfigStatic>();
    auto i18n = std::make_shared<shell::I18n>(*config, nullptr);
    editor::CraftingMaterialsService catalogue(config, i18n);
    const auto doc = Material(int(state.range(0)));
    editor::SendToCutterSettings settings;
    settings.BladeKey = QStringLiteral("cut60");
    for (auto _ : state) {
        auto plan = editor::SendToCutterPasses::Plan(doc.get(), QColor(255, 255, 255), settings, catalogue, *i18n);
        benchmark::DoNotOptimize(plan.Passes.data());
    }
}
BENCHMARK(PassPlanning)->Arg(10000)->Unit(benchmark::kMillisecond);

// Two plots of about 1 MB each, with the seam between them.
void JoinAndFoldTwoMegabytes(benchmark::State& state) {
    std::string pen = ";IN;T1,500,500,0;";
    while (pen.size() < 1'000'000) pen += "U100,200;\nD300,400;\n ";
    pen += "@;";
    std::string blade = ";IN;T1,300,200,1;";
    while (blade.size() < 1'000'000) blade += "U150,250;\r\nD350,450;\t";
    blade += "@;";
    for (auto _ : state) {
        auto text = editor::SendToCutterPopupPageViewModel::JoinPlots(pen, blade);
        benchmark::DoNotOptimize(text->data());
    }
}
BENCHMARK(JoinAndFoldTwoMegabytes)->Unit(benchmark::kMillisecond);

struct DialogOnItsOwn {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    NoNavigation navigation;
    shell::ClickHandler clicks;
    std::unique_ptr<editor::SendToCutterPopupPageViewModel> vm;
    DialogOnItsOwn() {
        editor::SendToCutterServices s;
        s.Analytics = std::make_shared<shell::Analytics>();
        s.I18n = i18n;
        s.Navigation = &navigation;
        s.Clicks = &clicks;
        s.Clock = core::SystemClock::shared();
        vm = std::make_unique<editor::SendToCutterPopupPageViewModel>(std::move(s));
    }
};

using M = cutter::CutAndMonitorManager;

// A status on the processing page: captions, title and the six button members.
void HandleOneStatusResult(benchmark::State& state) {
    DialogOnItsOwn d;
    d.vm->OnEnterCuttingPage();
    auto busy = std::make_shared<M::StatusValue>();
    busy->machineStatus = M::MachineStatus::busy;
    auto paused = std::make_shared<M::StatusValue>();
    paused->machineStatus = M::MachineStatus::paused;
    bool flip = false;
    for (auto _ : state) {
        // Each handling completes at once: nothing in these branches waits.
        auto handled = d.vm->CutAndMonitorHandleResult((flip = !flip) ? busy : paused);
        benchmark::DoNotOptimize(handled);
    }
}
BENCHMARK(HandleOneStatusResult)->Unit(benchmark::kMicrosecond);

// A sending progress: the value and one more status line.
void HandleOneProgressResult(benchmark::State& state) {
    DialogOnItsOwn d;
    d.vm->OnEnterSendingPage();
    auto progress = std::make_shared<M::SendingProgress>();
    std::int64_t n = 0;
    for (auto _ : state) {
        progress->Percentage = int(++n % 101);
        auto handled = d.vm->CutAndMonitorHandleResult(progress);
        benchmark::DoNotOptimize(handled);
        if (n % 4096 == 0) {
            state.PauseTiming();
            // Keeps the list from growing without end.
            static_cast<editor::CutterStatusItemModel*>(d.vm->CutterStatusItemSource())->Clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(HandleOneProgressResult)->Unit(benchmark::kMicrosecond);

} // namespace
