// Crash safety of the vault synchroniser: the store's crash child also
// synchronises against the local cloud in this process and is killed with
// SIGKILL at random moments, some of them while the server holds an upload.
// After each kill and the repair the store is whole; after a last run of our
// own every project's latest content, as the child's journal names it, is on
// disk or in the vault byte for byte, and only an upload cut between the
// vault's reply and the stamp left a vault file no sidecar names.
#include "SyncTestSupport.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <iostream>
#include <map>
#include "TestPaths.h"

using cloudtest::Service;

namespace {


QString Sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The contents each project must still have somewhere, from the child's
// journal: per project the last document written, or, when a kill may have
// cut that write, either it or the one before.
std::vector<QStringList> RequiredContents(const QByteArray& journal) {
    std::map<QString, QStringList> contents; // id -> hashes written, oldest first
    std::map<QString, bool> lastMayBeCut;
    QString lastWritten;
    for (const QByteArray& raw : journal.split('\n')) {
        const QStringList parts = QString::fromLatin1(raw).split(' ', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const QString& kind = parts[0];
        if (kind == "K" && !lastWritten.isEmpty())
            lastMayBeCut[lastWritten] = true;
        lastWritten.clear();
        if (kind == "W" && parts.size() == 3) {
            contents[parts[1]] << parts[2];
            lastMayBeCut[parts[1]] = false;
            lastWritten = parts[1];
        } else if (kind == "R" && parts.size() == 3) {
            // The project now lives under the new id.
            contents[parts[2]] = contents[parts[1]];
            lastMayBeCut[parts[2]] = lastMayBeCut[parts[1]];
            contents.erase(parts[1]);
        } else if (kind == "D" && parts.size() == 2) {
            contents.erase(parts[1]);
        }
    }
    std::vector<QStringList> required;
    for (const auto& [id, hashes] : contents) {
        if (hashes.isEmpty())
            continue;
        if (!lastMayBeCut[id])
            required.push_back({hashes.back()});
        else if (hashes.size() > 1)
            required.push_back({hashes.back(), hashes[hashes.size() - 2]});
    }
    return required;
}

class VaultSyncCrashTest : public SyncTest {
public:
    // Hashes of every document in the store.
    QSet<QString> DocumentsOnDisk() const {
        QSet<QString> hashes;
        for (const QString& folder : {files.root, files.root + "/ready-to-sync"}) {
            for (const QString& name : QDir(folder).entryList({"*.kyx"}, QDir::Files))
                hashes << Sha256(ReadFile(folder + "/" + name));
        }
        return hashes;
    }
    // Vault ids that the store's sidecars name.
    QSet<QString> NamedVaultIds() const {
        QSet<QString> ids;
        for (const QString& folder : {files.root, files.root + "/ready-to-sync"}) {
            for (const QString& name : QDir(folder).entryList({"*.json"}, QDir::Files)) {
                const auto info = cloud::ProjectInformation::FromJson(ReadFile(folder + "/" + name),
                                                                      QTimeZone::systemTimeZone());
                if (info && info->FileUploadId)
                    ids << *info->FileUploadId;
            }
        }
        return ids;
    }
    QSet<QString> VaultIds() const {
        QSet<QString> ids;
        for (const auto& file : server->Vault().Files(kEmail))
            ids << file.id;
        return ids;
    }
};

TEST_F(VaultSyncCrashTest, NoProjectIsLostWhenASynchronisingChildIsKilledAtRandomMoments) {
    const quint32 seed = QRandomGenerator::global()->generate();
    std::cout << "vault synchronisation crash test seed: " << seed << std::endl;
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    QRandomGenerator random(seed);
    const QString journal = files.dir.filePath("journal");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("STORE_CRASH_CHILD_TOKEN", session->Token());
    environment.insert("STORE_CRASH_CHILD_ACCOUNT", account);
    const QString vaultBase = server->Origin(Service::Vault) + QStringLiteral("/api/v1/");

    QSet<QString> cutUploads; // vault files whose upload a kill may have cut before the stamp
    int heldKills = 0;
    // Where each vault file came from, told for an orphan: the round whose
    // requests made it, or a file stored after its round was classified.
    std::map<QString, QString> history;
    QSet<QString> snapshot; // the vault when the last round was classified
    QString lastRound;
    const auto noteLateFiles = [&] {
        for (const QString& id : VaultIds() - snapshot) {
            if (!history.count(id))
                history[id] = QStringLiteral("stored after the classification of ") + lastRound;
        }
    };
    for (int round = 0; round < 14; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        noteLateFiles();
        server->ClearScripts();
        server->ClearLog();
        const QSet<QString> before = VaultIds();
        const bool hold = round % 3 == 2;
        if (hold)
            Fault(Service::Vault, kVaultUploads, [](cloudtest::FaultScript& script) { script.hold = true; });
        // Replies that take a while, so the child's work goes on while uploads wait.
        const int delay = int(random.bounded(5, 40));
        Fault(
            Service::Vault, QString(), [delay](cloudtest::FaultScript& script) { script.delayMs = delay; },
            cloudtest::FaultScript::Always);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(testing_support::ProgramPath("store-crash-child"), {files.root, QString::number(random.generate()), vaultBase, journal});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return child.canReadLine() || child.state() != QProcess::Running; }, 60000));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        if (hold && QTest::qWaitFor([&] { return !Sent(Service::Vault, kVaultUploads).empty(); }, 10000))
            ++heldKills;
        QTest::qWait(int(random.bounded(hold ? 1 : 200, hold ? 60 : 2500)));
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));
        QFile marker(journal);
        ASSERT_TRUE(marker.open(QIODevice::Append));
        marker.write("K\n");
        marker.close();

        // The server may not have read all the child sent before it died: an
        // upload handled after this point would make a vault file that no
        // round counts. Once the server saw every connection close, its log
        // is whole.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server->OpenConnections(Service::Vault) == 0; }, 10000));
        // Runs go one at a time and record each reply before the next request:
        // only the round's last upload can have been cut before its stamp.
        const auto requests = server->Requests(Service::Vault);
        if (!requests.empty() && requests.back().method == "POST") {
            const auto stored = server->Vault().Files(kEmail);
            if (!stored.empty() && !before.contains(stored.back().id))
                cutUploads << stored.back().id;
        }
        snapshot = VaultIds();
        lastRound = QStringLiteral("round %1, its last vault requests:").arg(round);
        for (auto request = requests.size() > 8 ? requests.end() - 8 : requests.begin(); request != requests.end();
             ++request)
            lastRound += QStringLiteral(" %1 %2").arg(QString::fromLatin1(request->method), request->target);
        for (const QString& id : snapshot - before)
            history[id] = QStringLiteral("stored in ") + lastRound;
        const QString open = QString::fromUtf8(ReadFile(files.dir.filePath("open-project-id")));
        recent->RepairStore(open);
        QSet<QString> recentDocuments;
        const QStringList problems = storetest::StoreProblems(files.root, open, &recentDocuments);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    }
    EXPECT_GT(heldKills, 0) << "some kills came while the server held an upload";
    noteLateFiles();

    // A last uninterrupted run of our own.
    server->ClearScripts();
    session->SetAccountId(account);
    ASSERT_TRUE(Synchronize());
    EXPECT_TRUE(synchronizer->AllFilesSynchronized());

    const QSet<QString> onDisk = DocumentsOnDisk();
    QSet<QString> inVault;
    for (const auto& file : server->Vault().Files(kEmail)) {
        if (!file.inTrash)
            inVault << Sha256(file.content);
    }
    EXPECT_GT(inVault.size(), 0) << "the child got as far as uploading";
    const std::vector<QStringList> required = RequiredContents(ReadFile(journal));
    EXPECT_GT(required.size(), 0u);
    for (const QStringList& either : required) {
        const bool kept = std::any_of(either.begin(), either.end(),
                                      [&](const QString& hash) { return onDisk.contains(hash) || inVault.contains(hash); });
        EXPECT_TRUE(kept) << "a project's latest content is lost: " << either.join(" or ").toStdString();
    }
    std::cout << "vault files " << server->Vault().Files(kEmail).size() << ", cut uploads " << cutUploads.size()
              << ", held kills " << heldKills << ", projects " << required.size() << std::endl;
    const QSet<QString> named = NamedVaultIds();
    for (const QString& id : VaultIds()) {
        if (!named.contains(id)) {
            EXPECT_TRUE(cutUploads.contains(id)) << "a vault file no sidecar names, not from a cut upload: "
                                                 << id.toStdString() << ", "
                                                 << (history.count(id) ? history[id] : QStringLiteral("stored in the last run")).toStdString();
        }
    }
}

} // namespace
