// The vault synchroniser: one run that uploads 100 recent projects to the
// local cloud, which runs as a program of its own so that this process's peak
// memory is the synchroniser's alone (it should stay near one document above
// what was resident before); and AllFilesSynchronized over 500 projects.
// A run starts the vault client, which reads the keyring: the program runs
// itself inside scripts/with-keyring.
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/sync/VaultSynchronizeService.h"
#include "cloud/vault/Vault2API.h"
#include "core/IClock.h"
#include "document/CraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include "ChildProcess.h"
#include "NeedsKeyring.h"
#include "PeakMemory.h"
#include "Waits.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include "TestPaths.h"

namespace {

class FixedClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return {}; }
    QDateTime utcNow() const override { return QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds) override { co_return; }
};

// A design of a few hundred paths, about the size of a real project.
QByteArray Design() {
    document::CraftingDocument doc;
    doc.SetupEmptyDocument(300, 300);
    for (int i = 0; i < 600; ++i) {
        const std::string data = "M" + std::to_string(i % 50 * 6) + " " + std::to_string(i / 50 * 6) +
                                 " c1 2 3 4 5 0 l0 5 c-1 1 -3 2 -5 0 Z";
        doc.AddPath(data, document::CraftingDocumentRGB{std::uint8_t(i), 40, 90}, document::FillRule::nonzero,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    return QByteArray::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(doc, false));
}

// Recent projects laid down as the store keeps them; every other one already
// synchronised when synchronizedToo.
void LayDown(const QString& root, int count, const QByteArray& kyx, bool synchronizedToo) {
    QDir().mkpath(root + "/ready-to-sync");
    for (int i = 0; i < count; ++i) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QFile document(root + "/ready-to-sync/" + id + ".kyx");
        document.open(QIODevice::WriteOnly);
        document.write(kyx);
        cloud::ProjectInformation info;
        info.Name = QStringLiteral("Project %1").arg(i);
        info.Type = QStringLiteral("kyx");
        info.modifiedDate = cloud::SidecarDateTime::Local(639'000'000'000'000'000 + std::int64_t(i) * 10'000'000, 3600);
        if (synchronizedToo && i % 2)
            info.lastSynchronized = cloud::SidecarDateTime::Local(info.modifiedDate.Ticks() + 1, 3600);
        QFile sidecar(root + "/ready-to-sync/" + id + ".json");
        sidecar.open(QIODevice::WriteOnly);
        sidecar.write(info.ToJson());
    }
}

std::shared_ptr<cloud::RecentFilesService> Store(const QString& root) {
    cloud::RecentFilesContext context;
    context.rootFolder = root;
    context.clock = std::make_shared<FixedClock>();
    context.report = [](const QString&) {};
    return std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
}

// The local cloud program with one account; its addresses from its output.
class LocalCloud {
public:
    bool Start() {
        QFile account(m_folder.filePath("account"));
        if (!account.open(QIODevice::WriteOnly))
            return false;
        account.write(Email.toUtf8() + ':' + Password.toUtf8() + '\n');
        account.close();
        benchsupport::TieToThisProcess(m_process);
        m_process.start(testing_support::ProgramPath("cloud-testserver"), {"--address-block", "127.9.213", "--demo-account-file", account.fileName()});
        // The program names each service's origin on a line of its own; more
        // services than the two used here may follow.
        const auto ready = [this] { return m_origins.contains("account") && m_origins.contains("vault"); };
        while (!ready() && m_process.waitForReadyRead(10000)) {
            while (m_process.canReadLine()) {
                const QStringList parts = QString::fromUtf8(m_process.readLine()).trimmed().split(' ');
                if (parts.size() == 2)
                    m_origins[parts[0]] = parts[1];
            }
        }
        return ready();
    }
    ~LocalCloud() {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString Origin(const QString& service) const { return m_origins.value(service); }

    // A session token for the account, straight from the login route.
    QString Login() const {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(Origin("account") + "/api/Account/Login"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = network.post(request, "Email=" + QUrl::toPercentEncoding(Email) +
                                                         "&Password=" + QUrl::toPercentEncoding(Password));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        benchsupport::Exec(loop, "the login request");
        const auto body = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return body.is_object() ? QString::fromStdString(body.value("session_token", "")) : QString();
    }

    static inline const QString Email = QStringLiteral("bench@example.test");
    static inline const QString Password = QStringLiteral("bench-Pass#1");

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QMap<QString, QString> m_origins;
};

void BM_SynchronizeHundredProjects(benchmark::State& state) {
    LocalCloud cloudProgram;
    if (!cloudProgram.Start()) {
        state.SkipWithError("the local cloud did not start");
        return;
    }
    const QString token = cloudProgram.Login();
    QTemporaryDir folder;
    auto preferences = std::make_shared<shell::SettingsPreferences>(folder.filePath("prefs.ini"));
    preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String("LIVE_VAULT_BASE_URL"),
                     cloudProgram.Origin("vault") + "/api/v1/");
    cloud::RestClientServices services;
    services.session = std::make_shared<cloud::SessionTokenHolder>();
    services.session->SetToken(token);
    // A keyring entry nobody wrote: the session keeps its token.
    auto vault = std::make_shared<cloud::Vault2API>(
        std::make_shared<cloud::KeychainSecureStorage>(QStringLiteral("stitchwork-vault-sync-bench")),
        std::make_shared<cloud::VaultApiSetup>(preferences), std::move(services));
    const QString root = folder.filePath("LocalState");
    auto store = Store(root);
    cloud::VaultSynchronizeContext context;
    context.clock = std::make_shared<FixedClock>();
    cloud::VaultSynchronizeService synchronizer(store, vault, nullptr, context);

    const QByteArray kyx = Design();
    const double before = benchsupport::ResidentMiB();
    for (auto _ : state) {
        state.PauseTiming();
        LayDown(root, 100, kyx, false);
        state.ResumeTiming();
        if (!benchsupport::Await(synchronizer.SynchronizeOnDemandAsync(),
                                 "SynchronizeOnDemandAsync") || !synchronizer.AllFilesSynchronized())
            state.SkipWithError("the run did not upload every project");
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.SetBytesProcessed(state.iterations() * 100 * kyx.size());
    state.counters["document_KiB"] = double(kyx.size()) / 1024;
    state.counters["rise_over_resident_MiB"] = benchsupport::PeakResidentMiB() - before;
}
BENCHMARK(BM_SynchronizeHundredProjects)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AllFilesSynchronized500(benchmark::State& state) {
    QTemporaryDir folder;
    LayDown(folder.path(), 500, Design(), true);
    cloud::VaultSynchronizeService synchronizer(Store(folder.path()), nullptr, nullptr, {});
    for (auto _ : state) {
        if (synchronizer.AllFilesSynchronized())
            state.SkipWithError("half of the projects wait");
    }
}
BENCHMARK(BM_AllFilesSynchronized500)->Unit(benchmark::kMillisecond);

} // namespace
