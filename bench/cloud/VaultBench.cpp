// The vault client: reading a 100-file search page into records, and
// uploading a 10 MB file to the local cloud's vault: time, and how far one
// upload lifts the process's peak memory above what it held before (the
// server runs in this process; it is made to forget each upload).
#include "CloudTestServer.h"
#include "Waits.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/vault/RecordReader.h"
#include "cloud/vault/Vault2API.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QTemporaryDir>

#include "PeakMemory.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

using namespace cloudtest;
using namespace cloud::models::vault;

namespace {

// A search page as the service sends it, every member filled.
QByteArray searchPage(int files) {
    nlohmann::json results = nlohmann::json::array();
    for (int i = 0; i < files; ++i) {
        nlohmann::json blocks = nlohmann::json::array();
        for (int b = 0; b < 4; ++b)
            blocks.push_back({{"manufacturer", "Maker"}, {"threadId", std::to_string(1000 + b)},
                              {"rgb", "#a0b0c0"}, {"numberOfStitches", 1200 + b}});
        results.push_back({{"id", "file-" + std::to_string(i)},
                           {"uploadResultId", "upload-" + std::to_string(i)},
                           {"name", "Birthday card " + std::to_string(i)},
                           {"type", "kyx"},
                           {"size", 48213 + i},
                           {"version", 3},
                           {"lastModified", "2026-03-02T09:30:00.123+01:00"},
                           {"lastSynchronized", "2026-03-02T09:31:00Z"},
                           {"importDate", "2025-11-20T18:00:00Z"},
                           {"fileThumbnail", {{"type", "png"}, {"widthInPx", 256}, {"heightInPx", 180}, {"size", 9120}}},
                           {"fileColorBlocks", blocks},
                           {"albums", {{{"id", "album-cards"}, {"name", "Cards"}, {"isSystemDefined", false}}}},
                           {"inTrash", false},
                           {"locked", false},
                           {"starred", i % 3 == 0},
                           {"labels", {{{"id", 1}, {"name", "paper"}, {"isSystemDefined", false},
                                        {"dateCreated", "2025-04-01T10:00:00Z"}}}},
                           {"heightInMm", 120.5},
                           {"widthInMm", 180.25},
                           {"totalNumberOfStitches", 0},
                           {"colorBlocksCount", 4},
                           {"techniques", {"cut", "pen"}}});
    }
    const nlohmann::json page{{"currentPage", 0}, {"totalPages", 7}, {"pageSize", files}, {"totalCount", 7 * files},
                              {"results", results}};
    return QByteArray::fromStdString(page.dump());
}

void BM_ReadSearchPageOf100Files(benchmark::State& state) {
    const QByteArray body = searchPage(100);
    for (auto _ : state) {
        const auto page = cloud::records::Parse<VaultSearchResult>(body);
        if (!page || page->results.size() != 100)
            state.SkipWithError("the page was not read");
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ReadSearchPageOf100Files)->Unit(benchmark::kMicrosecond);

void BM_UploadTenMegabytes(benchmark::State& state) {
    ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.211");
    CloudTestServer server(options);
    const QString email = QStringLiteral("bench@example.test");
    const QString password = QStringLiteral("bench-Pass#1");
    server.Accounts().Register(QStringLiteral("B"), QStringLiteral("M"), email, password, password);
    const auto token = server.Accounts().Login(email, password);
    QTemporaryDir folder;
    auto preferences = std::make_shared<shell::SettingsPreferences>(folder.filePath(QStringLiteral("prefs.ini")));
    preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String("LIVE_VAULT_BASE_URL"),
                     server.Origin(Service::Vault) + QStringLiteral("/api/v1/"));
    if (!server.IsRunning() || !token) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    cloud::RestClientServices services;
    services.session = std::make_shared<cloud::SessionTokenHolder>();
    services.session->SetToken(token->token);
    cloud::Vault2API vault(nullptr, std::make_shared<cloud::VaultApiSetup>(preferences), std::move(services));

    const QByteArray file(10 * 1024 * 1024, 'k');
    const double before = benchsupport::ResidentMiB();
    for (auto _ : state) {
        const auto uploaded = benchsupport::Await(vault.UploadFile(QStringLiteral("large.kyx"), file), "UploadFile");
        if (!uploaded || uploaded->size != file.size())
            state.SkipWithError("the upload failed");
        state.PauseTiming();
        server.Vault().Forget(email);
        server.ClearLog(); // the log keeps request bodies
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    // The file itself (10 MiB) is held before the loop; the rise is what an upload adds on both ends.
    state.counters["peak_MiB"] = benchsupport::PeakResidentMiB();
    state.counters["rise_over_resident_MiB"] = benchsupport::PeakResidentMiB() - before;
}
BENCHMARK(BM_UploadTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
