#pragma once
// The vault synchroniser over a temporary project store and the local cloud's
// vault, signed in through the real account client and keyring. Recent
// projects are laid on disk as the store keeps them; events are recorded in
// order.
#include "AccountTestSupport.h"
#include "StoreTestSupport.h"

#include "cloud/config/VaultApiSetup.h"
#include "cloud/store/StoreFiles.h"
#include "cloud/sync/IsSynchronizationDoneEvent.h"
#include "cloud/sync/IsSynchronizationInProgressEvent.h"
#include "cloud/sync/VaultSynchronizeService.h"
#include "cloud/vault/Vault2API.h"
#include "shell/events/EventAggregator.h"

#include <QTest>

namespace {

using storetest::Exists;
using storetest::ReadFile;

// The vault's upload address; a file's own addresses lie under it.
const QString kVaultUploads = QStringLiteral("/api/v1/files");

// A recent project as the test lays it down; a modified date of 0 ticks is the
// minimum date.
struct RecentProject {
    QString name = QStringLiteral("Card");
    std::int64_t modifiedTicks = 0;
    std::optional<std::int64_t> synchronizedTicks;
    QString uploadId;
    std::optional<QString> owner;
    QString type = QStringLiteral("kyx");
    bool sidecar = true;
};

// Ticks of a wall-clock time in Berlin (the store's zone in these tests).
inline std::int64_t BerlinTicks(int day, int hour, int minute, int second = 0) {
    const QDateTime moment(QDate(2026, 3, day), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
    return cloud::SidecarDateTime::FromMoment(moment, QTimeZone("Europe/Berlin")).Ticks();
}

class SyncTest : public AccountTest {
public:
    void SetUp() override {
        if (!SetUpVaultAndLibrary())
            return;
        vault = std::make_shared<cloud::Vault2API>(store, std::make_shared<cloud::VaultApiSetup>(preferences),
                                                   VaultAndLibraryServices());
        cloud::RecentFilesContext context = files.Context();
        context.signedInAccount = [session = session]() -> std::optional<QString> {
            const QString id = session->AccountId();
            return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        };
        recent = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, files.i18n, context);
        synchronizer = MakeSynchronizer();
        aggregator->GetEvent<cloud::IsSynchronizationInProgressEvent>().Subscribe(
            [this](bool inProgress) { events << QStringLiteral("progress(%1)").arg(inProgress); });
        aggregator->GetEvent<cloud::IsSynchronizationDoneEvent>().Subscribe(
            [this](bool done) { events << QStringLiteral("done(%1)").arg(done); });
        ASSERT_TRUE(SignIn());
        account = server->Accounts().Find(kEmail)->larkspurId;
        server->ClearLog();
    }

    std::shared_ptr<cloud::VaultSynchronizeService> MakeSynchronizer() {
        cloud::VaultSynchronizeContext context;
        context.session = session;
        context.fetchAccount = [api = api] { return FetchAccount(api); };
        context.clock = files.clock;
        context.crashReporter = &reporter;
        return std::make_shared<cloud::VaultSynchronizeService>(recent, vault, aggregator, std::move(context));
    }
    static QCoro::Task<> FetchAccount(std::shared_ptr<cloud::API> api) {
        auto fetching = api->GetUserAsync();
        co_await std::move(fetching);
    }

    // Lays a recent project down; returns its id.
    QString AddRecent(const RecentProject& project, const QByteArray& kyx) {
        const QString id = cloud::ProjectStoreFolder::NewProjectId();
        storetest::WriteFile(files.Recent(id + ".kyx"), kyx);
        if (project.sidecar)
            WriteSidecar(id, project);
        return id;
    }
    void WriteSidecar(const QString& id, const RecentProject& project) {
        cloud::ProjectInformation info;
        info.Name = project.name;
        info.Type = project.type;
        if (project.modifiedTicks)
            info.modifiedDate = cloud::SidecarDateTime::Local(project.modifiedTicks, 3600);
        if (project.synchronizedTicks)
            info.lastSynchronized = cloud::SidecarDateTime::Local(*project.synchronizedTicks, 3600);
        if (!project.uploadId.isEmpty())
            info.FileUploadId = project.uploadId;
        info.ownerId = project.owner;
        storetest::WriteFile(files.Recent(id + ".json"), info.ToJson());
    }
    cloud::ProjectInformation Sidecar(const QString& id) {
        return *cloud::ProjectInformation::FromJson(ReadFile(files.Recent(id + ".json")), QTimeZone("Europe/Berlin"));
    }
    QString Document(const QString& id) const { return files.Recent(id + ".kyx"); }

    // A file already in the vault (as an earlier upload left it).
    QString InVault(const QString& fileName, const QByteArray& bytes) {
        const auto file = Wait(vault->UploadFile(fileName, bytes));
        EXPECT_TRUE(file);
        server->ClearLog();
        return file ? file->id : QString();
    }
    std::optional<cloudtest::VaultFiles::File> VaultFile(const QString& id) const {
        for (auto& file : server->Vault().Files(kEmail)) {
            if (file.id == id)
                return file;
        }
        return std::nullopt;
    }

    bool Synchronize() { return Wait(synchronizer->SynchronizeOnDemandAsync()); }

    // Starts a run; the server stores the upload that is the requests-th on
    // the path (earlier ones pass) and holds its reply. Returns once it is held.
    std::unique_ptr<bool> StartHeld(const QString& path = kVaultUploads, size_t requests = 1) {
        if (requests > 1)
            Fault(cloudtest::Service::Vault, path, [](cloudtest::FaultScript&) {}, int(requests - 1));
        Fault(cloudtest::Service::Vault, path, [](cloudtest::FaultScript& script) { script.hold = true; });
        auto result = std::make_unique<bool>(false);
        running = Finish(synchronizer, result.get());
        const bool held =
            QTest::qWaitFor([&] { return Sent(cloudtest::Service::Vault, path).size() >= requests; }, 10000);
        EXPECT_TRUE(held) << "the upload reached the server";
        return result;
    }
    static QCoro::Task<> Finish(std::shared_ptr<cloud::VaultSynchronizeService> synchronizer, bool* result) {
        auto running = synchronizer->SynchronizeOnDemandAsync();
        *result = co_await std::move(running);
    }
    void WaitForRunEnd() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !synchronizer->IsSynchronizationInProgress(); }, 10000));
    }

    storetest::StoreFixture files;
    std::shared_ptr<cloud::Vault2API> vault;
    std::shared_ptr<cloud::RecentFilesService> recent;
    std::shared_ptr<shell::EventAggregator> aggregator = std::make_shared<shell::EventAggregator>();
    std::shared_ptr<cloud::VaultSynchronizeService> synchronizer;
    QStringList events;
    QString account;
    QCoro::Task<> running;
};

} // namespace
