// Save As of a 5,000-path design end to end against the local cloud: the kyx
// written through the file service (the save dialog answered at once), the
// project re-keyed and moved into the recent projects, and the synchroniser
// uploading it to the vault. The vault client's store is the keyring: the program
// runs itself inside scripts/with-keyring.
#include "EditorBenchSupport.h"
#include "Waits.h"

#include "CloudTestServer.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/sync/VaultSynchronizeService.h"
#include "cloud/vault/Vault2API.h"
#include "shell/events/EventAggregator.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/ISaveFilePicker.h"

#include <QCoro/QCoroTask>

#include "NeedsKeyring.h"

#include <benchmark/benchmark.h>

namespace {

const QString Email = QStringLiteral("ada@example.test");
const QString Password = QStringLiteral("Engine#1843");

struct AnsweringPicker final : shell::ISaveFilePicker {
    QString answer;
    std::optional<QString> PickSaveFile(const QString&, const QString&, const QStringList&) override {
        return answer;
    }
};

cloudtest::ServerOptions LocalCloud() {
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.214");
    return options;
}

void BM_SaveAsToTheLocalCloud(benchmark::State& state) {
    cloudtest::CloudTestServer server(LocalCloud());
    server.Accounts().Register("Ada", "Lovelace", Email, Password, Password);
    auto session = std::make_shared<cloud::SessionTokenHolder>();
    session->SetToken(server.Accounts().Login(Email, Password).value().token);

    QTemporaryDir dir;
    editor::EditorServices services = editor_bench::ServicesWithStore(dir);
    for (const char* prefix : {"LIVE_", "QA_"})
        services.preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                                      QLatin1String("VAULT_BASE_URL"),
                                  server.Origin(cloudtest::Service::Vault) + "/api/v1/");
    cloud::RestClientServices rest;
    rest.session = session;
    auto vault = std::make_shared<cloud::Vault2API>(std::make_shared<cloud::KeychainSecureStorage>("save-as-bench"),
                                                    std::make_shared<cloud::VaultApiSetup>(services.preferences),
                                                    std::move(rest));
    cloud::VaultSynchronizeContext context;
    context.session = session;
    auto picker = std::make_shared<AnsweringPicker>();
    services.files = std::make_shared<shell::AppFileService>(picker);
    services.vault = vault;
    services.synchronizer = std::make_shared<cloud::VaultSynchronizeService>(
        services.recentFiles, vault, std::make_shared<shell::EventAggregator>(), context);
    editor::CraftingMachineCanvasPageViewModel vm(std::move(services));
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("CraftingDocument"),
                   QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(editor_bench::Design(5000))));
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Bench"));
    vm.Initialize(parameters);

    int saves = 0;
    bool uploaded = true;
    for (auto _ : state) {
        picker->answer = dir.filePath(QStringLiteral("Bench %1.kyx").arg(++saves));
        benchmark::DoNotOptimize(benchsupport::Await(vm.Files()->OnFileSaveAs(), "OnFileSaveAs"));
        uploaded = uploaded && !vm.Files()->FileUploadId().isEmpty();
    }
    if (!uploaded)
        state.SkipWithError("a save did not reach the vault");
}
BENCHMARK(BM_SaveAsToTheLocalCloud)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
