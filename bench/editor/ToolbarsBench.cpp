// The editor's bar and menu states on a large design, as a selection change
// needs them: the buttons' enabled states and the four menus' enabled maps
// with one or all of 5,000 elements selected, and building each flyout with
// all selected. The clipboard file holds a copied element, so Paste asks the
// local store as it does in use.
#include "EditorBenchSupport.h"
#include "Waits.h"

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

namespace {

struct Toolbars {
    Toolbars(int count, int selected) : vm(editor_bench::ServicesWithStore(dir)) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(editor_bench::Design(count))));
        vm.Initialize(parameters);
        const auto elements = vm.CraftingDocument()->Elements().toVector();
        vm.SetSelectedElement(elements.front(), false);
        benchsupport::Await(vm.CopySelected(), "CopySelected");
        if (selected > 1)
            vm.OnSelectAll();
    }
    QTemporaryDir dir;
    editor::CraftingMachineCanvasPageViewModel vm;
};

void BM_BumpEnabledButtons(benchmark::State& state) {
    Toolbars bars(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        bars.vm.Toolbars()->BumpEnabledButtons();
}
BENCHMARK(BM_BumpEnabledButtons)->Args({5000, 1})->Args({5000, 5000})->Unit(benchmark::kMicrosecond);

void BM_MenuEnabledMaps(benchmark::State& state) {
    Toolbars bars(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bars.vm.FileMenuEnabledActions());
        benchmark::DoNotOptimize(bars.vm.EditMenuEnabledActions());
        benchmark::DoNotOptimize(bars.vm.ObjectMenuEnabledActions());
        benchmark::DoNotOptimize(bars.vm.OutputMenuEnabledActions());
    }
}
BENCHMARK(BM_MenuEnabledMaps)->Args({5000, 1})->Args({5000, 5000})->Unit(benchmark::kMicrosecond);

void BM_BuildFlyout(benchmark::State& state) {
    struct Flyout {
        const char* name;
        std::unique_ptr<editor::ObjectListModel> (editor::CraftingToolbars::*make)() const;
    };
    static const Flyout flyouts[] = {{"group", &editor::CraftingToolbars::MakeGroupSubMenu},
                                     {"insert", &editor::CraftingToolbars::MakeInsertSubMenu},
                                     {"add", &editor::CraftingToolbars::MakeAddElementSubMenu},
                                     {"align", &editor::CraftingToolbars::MakeAlignSubMenu},
                                     {"save", &editor::CraftingToolbars::MakeSaveSubMenu}};
    const Flyout& flyout = flyouts[state.range(1)];
    Toolbars bars(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize((bars.vm.Toolbars()->*flyout.make)());
    state.SetLabel(flyout.name);
}
BENCHMARK(BM_BuildFlyout)->ArgsProduct({{5000}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMicrosecond);

} // namespace
