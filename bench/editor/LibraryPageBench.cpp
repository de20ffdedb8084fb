// The design library page against the local library in this process: a
// six-letter search typed a letter at a time (each letter starts a search),
// from the last letter to the frame that shows its cards; and a page of 1,000
// designs laid out as cards, from the reply to the frame that shows them, with
// the memory they take. The library client's store is the keyring: the
// program runs itself inside scripts/with-keyring.
#include "PageBenchWindow.h"
#include "PeakMemory.h"

#include "CloudTestServer.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/LibraryApiSetup.h"
#include "cloud/files/LibraryFileService.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/library/LibraryAPI.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "core/IPreferences.h"
#include "pages/library/CraftingMachineLibraryPageViewModel.h"

#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "NeedsKeyring.h"

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

using pages::CraftingMachineLibraryPageViewModel;

cloudtest::ServerOptions LocalLibrary() {
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.194");
    return options;
}

// The library page on the application's row, its client on the local library.
struct LibraryBench {
    LibraryBench()
        : page([this](shell::ServiceRegistry& r) {
              auto preferences = r.resolve<core::IPreferences>();
              for (const char* prefix : {"LIVE_", "QA_"}) {
                  const auto set = [&](const char* name, const char* path) {
                      preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                                           QLatin1String(name),
                                       server.Origin(cloudtest::Service::Library) + QLatin1String(path));
                  };
                  set("LIBRARY_BASE_URL_V1", "/api/");
                  set("LIBRARY_BASE_URL_V2", "/api/v2/");
              }
              cloud::RestClientServices rest;
              rest.session = std::make_shared<cloud::SessionTokenHolder>();
              auto library = std::make_shared<cloud::LibraryAPI>(
                  std::make_shared<cloud::KeychainSecureStorage>("library-page-bench"),
                  std::make_shared<cloud::LibraryApiSetup>(preferences), std::move(rest));
              r.addInstance<cloud::ILibraryAPI>(library);
              r.addInstance<cloud::ILibraryFileService>(std::make_shared<cloud::LibraryFileService>(library));
          }) {
        if (page.NavigateUntilShown(QStringLiteral("CraftingMachineLibraryPage")))
            vm = qobject_cast<CraftingMachineLibraryPageViewModel*>(page.Navigation().TopViewModel());
    }
    // Until the page is idle and a frame has shown it; false after 10 s.
    bool UntilShown(CraftingMachineLibraryPageViewModel* vm) {
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::processEvents();
        while (vm->IsBusy() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        return !vm->IsBusy() && page.UntilNextFrame([] { return true; });
    }

    cloudtest::CloudTestServer server{LocalLibrary()};
    editor_bench::PageBenchWindow page;
    // None when the page was not shown.
    CraftingMachineLibraryPageViewModel* vm = nullptr;
};

void BM_SixLetterSearchToItsCards(benchmark::State& state) {
    LibraryBench bench;
    auto* vm = bench.vm;
    if (!vm) {
        state.SkipWithError("the library page was not shown");
        return;
    }
    const QString word = QStringLiteral("Kitten");
    int cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vm->SetSearchText(QString());
        bench.UntilShown(vm);
        for (int i = 1; i < word.size(); ++i) {
            vm->SetSearchText(word.left(i));
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
        vm->SetSearchText(word);
        if (!bench.UntilShown(vm)) {
            state.SkipWithError("the search did not end");
            break;
        }
        cards = vm->LibraryFiles() ? vm->LibraryFiles()->Count() : 0;
    }
    state.counters["cards"] = cards;
}
BENCHMARK(BM_SixLetterSearchToItsCards)->Unit(benchmark::kMillisecond)->Iterations(20);

// A search page of 1,000 designs, served as the library's reply.
QByteArray ThousandDesigns() {
    nlohmann::json hits = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i)
        hits.push_back({{"sku", "BM-" + std::to_string(i)},
                        {"name", "Design " + std::to_string(i)},
                        {"widthInMm", 40 + i % 60},
                        {"heightInMm", 30 + i % 50}});
    return QByteArray::fromStdString(nlohmann::json({{"total", 1000}, {"limit", 1000}, {"hits", hits}}).dump());
}

void BM_GridOf1000DesignCards(benchmark::State& state) {
    LibraryBench bench;
    auto* vm = bench.vm;
    if (!vm) {
        state.SkipWithError("the library page was not shown");
        return;
    }
    const QByteArray reply = ThousandDesigns();
    double grown = 0;
    int cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vm->SetSearchText(QStringLiteral("nothing is called this"));
        bench.UntilShown(vm);
        cloudtest::FaultScript script;
        script.service = cloudtest::Service::Library;
        script.path = QStringLiteral("/api/v2/search");
        script.status = 200;
        script.body = reply;
        bench.server.Script(script);
        const double before = benchsupport::ResidentMiB();
        state.ResumeTiming();
        vm->SetSearchText(QStringLiteral("all of them"));
        if (!bench.UntilShown(vm)) {
            state.SkipWithError("the page of 1,000 was not shown");
            break;
        }
        state.PauseTiming();
        grown = std::max(grown, benchsupport::ResidentMiB() - before);
        cards = vm->LibraryFiles() ? vm->LibraryFiles()->Count() : 0;
        state.ResumeTiming();
    }
    state.counters["cards"] = cards;
    state.counters["resident_growth_MiB"] = grown;
}
BENCHMARK(BM_GridOf1000DesignCards)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
