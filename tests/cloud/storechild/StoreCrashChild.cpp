// A test-only child that works the project store as the editor and the file
// panels do, for ever, so that a test can kill it at any moment:
//   store-crash-child <store folder> <seed> [<vault base address> <journal>]
// The open project's id is kept in "<store folder>/../open-project-id", written
// atomically before its first autosave, as the editor keeps its preference.
// With a vault address it also synchronises the recent projects to the vault
// (session token and account id in STORE_CRASH_CHILD_TOKEN and
// STORE_CRASH_CHILD_ACCOUNT), runs interleaved with the store's work, and
// appends what it does to the journal before doing it:
//   O <id>            a new open project
//   W <id> <sha256>   a document written under id
//   R <old>           a save under a new id begins; "R <old> <new>" once done
//   D <id>            the open project discarded
// Every document it writes differs from every other (a comment after the root).
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/store/StoreFiles.h"
#include "cloud/sync/VaultSynchronizeService.h"
#include "cloud/vault/Vault2API.h"
#include "core/IClock.h"
#include "document/CraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <random>

namespace {

class NoWaitClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return {}; }
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds) override { co_return; }
};

QByteArray Design(int paths) {
    document::CraftingDocument doc;
    doc.SetupEmptyDocument(300, 300);
    for (int i = 0; i < paths; ++i) {
        const int x = i % 50 * 6, y = i / 50 % 50 * 6;
        const std::string data = "M" + std::to_string(x) + " " + std::to_string(y) + " l5 0 l0 5 l-5 0 Z";
        doc.AddPath(data, document::CraftingDocumentRGB{std::uint8_t(i), 40, 90}, document::FillRule::nonzero,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    return QByteArray::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(doc, false));
}

// Lines appended and flushed one by one, so a kill keeps every whole line.
class Journal {
public:
    explicit Journal(const QString& path) : m_file(path) {
        if (!path.isEmpty())
            m_file.open(QIODevice::Append | QIODevice::Unbuffered);
    }
    void Write(const QString& line) {
        if (m_file.isOpen())
            m_file.write((line + QLatin1Char('\n')).toUtf8());
    }
    // Ids that lines name as a project of their own: new open projects and saves that completed.
    static QSet<QString> KnownIds(const QString& path) {
        QSet<QString> ids;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return ids;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2 && parts[0] == "O")
                ids << QString::fromLatin1(parts[1]);
            else if (parts.size() == 3 && parts[0] == "R")
                ids << QString::fromLatin1(parts[2]);
        }
        return ids;
    }

private:
    QFile m_file;
};

class Worker {
public:
    Worker(const QString& root, unsigned seed, const QString& journal)
        : m_random(seed), m_folder(root), m_idFile(QDir::cleanPath(QDir(root).filePath("../open-project-id"))), m_journal(journal),
          m_known(Journal::KnownIds(journal)), m_synchronizing(!journal.isEmpty()) {
        cloud::RecentFilesContext context;
        context.rootFolder = root;
        context.clock = std::make_shared<NoWaitClock>();
        context.report = [](const QString&) {};
        context.signedInAccount = [] {
            const QString account = qEnvironmentVariable("STORE_CRASH_CHILD_ACCOUNT");
            return std::optional<QString>(account.isEmpty() ? QStringLiteral("0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e")
                                                            : account);
        };
        store = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
        // As at a start of the application: the open project continues when
        // its working document is there, else a new one begins.
        m_open = cloud::StoreFiles::Exists(m_idFile) ? QString::fromUtf8(cloud::StoreFiles::ReadAll(m_idFile)) : QString();
        if (!store->HasAutoSaveFile(m_open))
            m_open = OpenNew();
    }

    // One step of the editor's or the panels' work; nothing here waits.
    void Step() {
        ++m_step;
        cloud::ProjectInformation info;
        info.Name = QStringLiteral("Project %1").arg(m_step);
        info.Type = QStringLiteral("kyx");
        info.modifiedDate = Now();
        WriteWorking(m_open, info);
        switch (m_random() % 9) {
        case 0:
            store->MoveToRecentFilesFolder(m_open);
            m_open = OpenNew();
            break;
        case 1: {
            m_journal.Write("R " + m_open);
            const QString saved =
                store->SaveAutoSaveFile(QStringLiteral("Saved %1").arg(m_step), QDateTime::currentDateTimeUtc(), m_open);
            m_journal.Write("R " + m_open + " " + saved);
            m_known << saved;
            m_open = OpenNew();
            break;
        }
        case 2: {
            const QByteArray text = "clip-" + QByteArray(int(m_random() % 200000), 'x') + "-end";
            store->SaveTextToClipDataFile(QString::fromLatin1(text));
            break;
        }
        case 3:
            for (const auto& file : store->GetRecentCraftingFiles()) {
                const QString id = QFileInfo(file.filename).completeBaseName();
                // Stamping an upload that never happened would leave a vault
                // file no sidecar names: only without a vault.
                if (m_random() % 2 || m_synchronizing)
                    store->RenameFile(id, QStringLiteral("Renamed %1").arg(m_step), QDateTime::currentDateTimeUtc());
                else
                    store->UpdateFileAsSynchronized(id, QStringLiteral("upload-%1").arg(m_step));
                break;
            }
            break;
        case 4:
            if (m_random() % 4 == 0) {
                m_journal.Write("D " + m_open);
                store->DeleteAutoSaveFile(m_open);
            }
            break;
        case 5:
            SaveOverARecentProject();
            break;
        default:
            break;
        }
    }

    std::shared_ptr<cloud::RecentFilesService> store;

private:
    // A newer autosave of a recent project (or of one whose document was
    // uploaded) moved over it under the same id, with the upload id the
    // editor learnt, as the home screen does.
    void SaveOverARecentProject() {
        // Mostly a project whose document is listed, often the oldest (the
        // one a run uploads first), else any project of this journal whose
        // sidecar is left.
        QStringList candidates;
        if (m_random() % 4 != 0) {
            std::optional<cloud::RecentProjectRecord> oldest;
            for (auto& record : store->GetRecentProjectRecords()) {
                if (!m_known.contains(record.file.id))
                    continue;
                candidates << record.file.id;
                const auto ticks = [](const cloud::RecentProjectRecord& r) {
                    return r.info ? r.info->modifiedDate.Ticks() : 0;
                };
                if (!oldest || ticks(record) < ticks(*oldest))
                    oldest = record;
            }
            if (oldest && m_random() % 2)
                candidates = QStringList{oldest->file.id};
        }
        if (candidates.isEmpty())
            candidates = m_known.values();
        if (candidates.isEmpty())
            return;
        const QString id = candidates[int(m_random() % candidates.size())];
        if (id == m_open || !cloud::StoreFiles::Exists(*m_folder.RecentSidecar(id)))
            return;
        cloud::ProjectInformation info;
        info.Name = QStringLiteral("Again %1").arg(m_step);
        info.Type = QStringLiteral("kyx");
        info.modifiedDate = Now();
        info.FileUploadId = store->GetRecentFileUploadId(id);
        WriteWorking(id, info);
        store->MoveToRecentFilesFolder(id);
    }

    void WriteWorking(const QString& id, const cloud::ProjectInformation& info) {
        QByteArray document = m_designs[m_random() % 3];
        document += "<!-- " + QByteArray::number(m_random()) + " " + QByteArray::number(m_step) + " -->\n";
        m_journal.Write("W " + id + " " +
                        QString::fromLatin1(QCryptographicHash::hash(document, QCryptographicHash::Sha256).toHex()));
        store->WriteWorkingPair(id, document, info);
    }

    QString OpenNew() {
        const QString id = cloud::ProjectStoreFolder::NewProjectId();
        m_journal.Write("O " + id);
        m_known << id;
        cloud::StoreFiles::WriteAtomically(m_idFile, id.toUtf8());
        return id;
    }

    static cloud::SidecarDateTime Now() {
        return cloud::SidecarDateTime::FromMoment(QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone());
    }

    std::mt19937 m_random;
    cloud::ProjectStoreFolder m_folder;
    QString m_idFile;
    Journal m_journal;
    QSet<QString> m_known;
    bool m_synchronizing;
    QString m_open;
    int m_step = 0;
    // Documents of a few sizes, so that writes take long enough to be cut.
    const QByteArray m_designs[3] = {Design(1), Design(60), Design(600)};
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: store-crash-child <store folder> <seed> [<vault base address> <journal>]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    const bool synchronizing = argc == 5;
    QDir().mkpath(root);
    Worker worker(root, seed, synchronizing ? QString::fromLocal8Bit(argv[4]) : QString());

    std::shared_ptr<cloud::VaultSynchronizeService> synchronizer;
    if (synchronizing) {
        auto preferences = std::make_shared<shell::SettingsPreferences>(QDir(root).filePath("../child-prefs.ini"));
        for (const char* prefix : {"LIVE_", "QA_"})
            preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                                 QLatin1String("VAULT_BASE_URL"),
                             QString::fromLocal8Bit(argv[3]));
        auto session = std::make_shared<cloud::SessionTokenHolder>();
        session->SetToken(qEnvironmentVariable("STORE_CRASH_CHILD_TOKEN"));
        session->SetAccountId(qEnvironmentVariable("STORE_CRASH_CHILD_ACCOUNT"));
        cloud::RestClientServices services;
        services.session = session;
        // A keyring entry nobody wrote: the session keeps the token it was given.
        auto vault = std::make_shared<cloud::Vault2API>(
            std::make_shared<cloud::KeychainSecureStorage>(QStringLiteral("stitchwork-store-crash-child")),
            std::make_shared<cloud::VaultApiSetup>(preferences), std::move(services));
        cloud::VaultSynchronizeContext context;
        context.session = session;
        synchronizer = std::make_shared<cloud::VaultSynchronizeService>(worker.store, vault, nullptr, context);
    }
    std::mt19937 random(seed ^ 0x5bd1e995u);
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        worker.Step();
        // A run now and then, its uploads interleaved with the steps that follow.
        if (synchronizer && !synchronizer->IsSynchronizationInProgress() && random() % 4 == 0) {
            auto run = synchronizer->SynchronizeOnDemandAsync(); // goes on after the task object
        }
    });
    // Synchronising, the steps leave the event loop time for the uploads.
    steps.start(synchronizing ? 30 : 0);
    std::puts("started");
    std::fflush(stdout);
    return app.exec();
}
