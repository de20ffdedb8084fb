// The add-a-cutter wizard's network list: refilling it from a scan of 500
// names (culture-aware sort, duplicates dropped, access points split off,
// the current network put first and selected, the rows built). The median
// must stay under one 16 ms frame.
#include "pages/newconnection/NewConnectionViewModel.h"
#include "Waits.h"
#include "shell/navigation/INavigationService.h"

#include <QCoro/QCoroTask>
#include <benchmark/benchmark.h>

namespace {

// The wizard only goes back when it closes, which this benchmark never does.
struct StayingNavigation final : shell::INavigationService {
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString, shell::NavigationParameters, std::optional<bool>,
                                                       bool) override {
        co_return shell::NavigationResult::Ok();
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters) override {
        co_return shell::NavigationResult::Ok();
    }
};

// 500 names as a scan brings them: unsorted, some twice, mixed case, one cutter access point.
QStringList ScannedNames() {
    QStringList names;
    for (int n = 0; n < 490; ++n)
        names << QStringLiteral("%1-network-%2").arg(n % 2 ? "Home" : "office").arg((n * 7919) % 997);
    for (int n = 0; n < 9; ++n)
        names << names[n * 3];
    names << QStringLiteral("pavonis_A1B2");
    return names;
}

void RefillNetworkList(benchmark::State& state) {
    pages::NewConnectionServices services;
    services.navigation = std::make_shared<StayingNavigation>();
    pages::NewConnectionViewModel vm(std::move(services));
    const QStringList scanned = ScannedNames();
    const QString current = scanned[250];
    for (auto _ : state) {
        QStringList names = scanned;
        pages::NewConnectionNetworkList::SortAndUniqueifySSIDs(names);
        benchmark::DoNotOptimize(benchsupport::Await(vm.PopulateSSIDsInEnterSSIDPasswordPage(names, current),
                                                     "PopulateSSIDsInEnterSSIDPasswordPage"));
    }
    state.counters["rows"] = double(vm.SSIDs().size());
}
BENCHMARK(RefillNetworkList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
