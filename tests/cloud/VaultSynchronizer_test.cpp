// The vault synchroniser against the local cloud's vault and a temporary
// project store: which projects run and in what order, the run's events and
// results, failures of single projects against errors that end a run, the
// vault file that is gone, renames, other accounts' projects, and a document
// replaced while its upload waits.
#include "SyncTestSupport.h"

#include <QRegularExpression>

using cloudtest::Service;

namespace {


QString VaultFileNameSent(const cloudtest::LoggedRequest& request) {
    const QRegularExpression name(QStringLiteral("filename\\*=UTF-8''([^\\r\\n;]+)"));
    return QUrl::fromPercentEncoding(name.match(QString::fromUtf8(request.body)).captured(1).toUtf8());
}

TEST_F(SyncTest, OnlyProjectsChangedSinceTheirLastUploadRunOldestFirst) {
    const std::int64_t noon = BerlinTicks(2, 12, 0);
    struct Case {
        const char* name;
        std::int64_t modified;
        std::optional<std::int64_t> synchronized;
        bool sidecar;
        bool runs;
    };
    const Case cases[] = {
        {"changed since", noon + 5, noon, true, true},
        {"never synchronised", noon + 2, std::nullopt, true, true},
        {"equal dates", noon, noon, true, false},
        {"one tick later", noon + 1, noon, true, true},
        {"one tick earlier", noon - 1, noon, true, false},
        {"no sidecar", 0, std::nullopt, false, true},
    };
    std::map<QString, QString> ids; // name -> id
    for (const Case& c : cases) {
        RecentProject project;
        project.name = QString::fromLatin1(c.name);
        project.modifiedTicks = c.modified;
        project.synchronizedTicks = c.synchronized;
        project.sidecar = c.sidecar;
        ids[project.sidecar ? project.name : QStringLiteral("Untitled")] = AddRecent(project, storetest::DesignKyx());
    }
    QStringList order;
    for (const auto& file : synchronizer->GetFilesToSynchronize())
        order << file.file.FileName;
    EXPECT_EQ(order, (QStringList{"Untitled", "one tick later", "never synchronised", "changed since"}));
    EXPECT_FALSE(synchronizer->AllFilesSynchronized());

    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(1)"}));
    QStringList sent;
    for (const auto& request : Sent(Service::Vault, kVaultUploads))
        sent << VaultFileNameSent(request);
    EXPECT_EQ(sent, (QStringList{"Untitled.kyx", "one tick later.kyx", "never synchronised.kyx", "changed since.kyx"}));
    for (const Case& c : cases) {
        const QString id = ids[c.sidecar ? QString::fromLatin1(c.name) : QStringLiteral("Untitled")];
        EXPECT_EQ(Exists(Document(id)), !c.runs) << c.name;
    }
    const cloud::ProjectInformation made = Sidecar(ids["Untitled"]);
    EXPECT_TRUE(made.FileUploadId && !made.FileUploadId->isEmpty()) << "a project without sidecar gets one";
    EXPECT_TRUE(made.lastSynchronized);
    EXPECT_TRUE(synchronizer->AllFilesSynchronized());
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(SyncTest, AnUploadIsStampedThenItsDocumentGoesAndItsSidecarStays) {
    RecentProject project;
    project.name = QStringLiteral("Birthday card");
    project.type = QStringLiteral("svg");
    project.modifiedTicks = BerlinTicks(2, 10, 0);
    const QByteArray bytes = storetest::DesignKyx(120, 80);
    const QString id = AddRecent(project, bytes);
    files.clock->msecs = QDateTime(QDate(2026, 3, 2), QTime(11, 0), Qt::UTC).toMSecsSinceEpoch();

    ASSERT_TRUE(Synchronize());
    const auto sent = Sent(Service::Vault, kVaultUploads);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(VaultFileNameSent(sent[0]), QStringLiteral("Birthday card.svg"));
    EXPECT_TRUE(Sent(Service::Vault, kVaultUploads + "/file-1/rename").empty()) << "the vault's title already agrees";
    EXPECT_FALSE(Exists(Document(id)));
    const cloud::ProjectInformation info = Sidecar(id);
    EXPECT_EQ(info.FileUploadId, QStringLiteral("file-1"));
    ASSERT_TRUE(info.lastSynchronized);
    EXPECT_EQ(info.lastSynchronized->ToText(), "2026-03-02T12:00:00+01:00") << "the clock's time in the store's zone";
    EXPECT_EQ(info.Name, project.name);
    EXPECT_EQ(info.ownerId, account) << "an unowned project takes the signed-in account";
    EXPECT_EQ(VaultFile("file-1")->content, bytes);
    EXPECT_EQ(recent->GetRecentFileUploadId(id), QStringLiteral("file-1"));
    EXPECT_TRUE(synchronizer->LastSynchronizeDate());
}

TEST_F(SyncTest, EachRunOutcomeWithItsEventsInOrder) {
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(events, QStringList{"done(0)"}) << "nothing to upload";
    EXPECT_TRUE(synchronizer->AllFilesSynchronized());
    EXPECT_TRUE(QDir(files.Recent("")).exists()) << "the listing made the folder";

    // The second of three is refused by the vault: the others are uploaded and the run completes.
    events.clear();
    const QString refusedVaultId = InVault(QStringLiteral("Second.kyx"), "old");
    QStringList ids;
    for (int i = 0; i < 3; ++i) {
        RecentProject project;
        project.name = QStringLiteral("Project %1").arg(i);
        project.modifiedTicks = BerlinTicks(2, 9, i);
        project.uploadId = i == 1 ? refusedVaultId : QString();
        ids << AddRecent(project, storetest::DesignKyx(50 + i));
    }
    Fault(Service::Vault, kVaultUploads + "/" + refusedVaultId, [](cloudtest::FaultScript& s) { s.status = 500; });
    const QByteArray refusedSidecar = ReadFile(files.Recent(ids[1] + ".json"));
    EXPECT_TRUE(Synchronize());
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(0)"}));
    EXPECT_FALSE(Exists(Document(ids[0])));
    EXPECT_TRUE(Exists(Document(ids[1])));
    EXPECT_EQ(ReadFile(files.Recent(ids[1] + ".json")), refusedSidecar) << "a failed project is left as it was";
    EXPECT_FALSE(Exists(Document(ids[2])));
    EXPECT_FALSE(synchronizer->AllFilesSynchronized());

    // Tried again by the next run.
    events.clear();
    EXPECT_TRUE(Synchronize());
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(1)"}));
    EXPECT_FALSE(Exists(Document(ids[1])));
    EXPECT_EQ(VaultFile(refusedVaultId)->version, 2);
}

TEST_F(SyncTest, AnErrorEndsTheRunAndFreesTheGuard) {
    QStringList ids;
    for (int i = 0; i < 3; ++i) {
        RecentProject project;
        project.name = QStringLiteral("Project %1").arg(i);
        project.modifiedTicks = BerlinTicks(2, 9, i);
        ids << AddRecent(project, storetest::DesignKyx(50 + i));
    }
    // The first upload goes through; the second is held while its sidecar breaks.
    auto result = StartHeld(kVaultUploads, 2);
    ASSERT_EQ(Sent(Service::Vault, kVaultUploads).size(), 2u);
    storetest::WriteFile(files.Recent(ids[1] + ".json"), "{ broken");
    server->ReleaseHeld(Service::Vault);
    WaitForRunEnd();
    EXPECT_FALSE(*result);
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)"})) << "no done event after an error";
    EXPECT_FALSE(Exists(Document(ids[0]))) << "done before the error stays done";
    EXPECT_TRUE(Exists(Document(ids[1])));
    EXPECT_TRUE(Exists(Document(ids[2])));
    EXPECT_EQ(Sent(Service::Vault, kVaultUploads).size(), 2u) << "the third is not tried";
    ASSERT_FALSE(reporter.reports.empty());
    EXPECT_TRUE(reporter.reports.back().error.contains("Vault synchronization stopped"));
    EXPECT_TRUE(reporter.reports.back().properties.isEmpty());
    EXPECT_TRUE(reporter.reports.back().attachments.empty());

    // The next run starts; the broken sidecar keeps its project out of it.
    events.clear();
    EXPECT_TRUE(Synchronize());
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(1)"}));
    EXPECT_FALSE(Exists(Document(ids[2])));
    EXPECT_TRUE(Exists(Document(ids[1])));
}

TEST_F(SyncTest, ASecondCallDuringARunReturnsAtOnceAndPublishesNothing) {
    RecentProject project;
    const QString id = AddRecent(project, storetest::DesignKyx());
    auto result = StartHeld();
    EXPECT_EQ(events, QStringList{"progress(1)"});
    EXPECT_FALSE(Wait(synchronizer->SynchronizeOnDemandAsync()));
    EXPECT_EQ(events, QStringList{"progress(1)"});
    server->ReleaseHeld(Service::Vault);
    WaitForRunEnd();
    EXPECT_TRUE(*result);
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(1)"}));
    EXPECT_FALSE(Exists(Document(id)));
}

TEST_F(SyncTest, UpdatesGoToTheSidecarsVaultFileOrToANewOneWhenItIsGone) {
    struct Case {
        const char* name;
        bool deletedFromVault;
        const char* expectedRequest; // on the old id's path, or a new upload
    };
    const Case cases[] = {{"kept", false, "PUT"}, {"gone", true, "POST"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString vaultId = InVault(QStringLiteral("Card.kyx"), "first version");
        if (c.deletedFromVault) {
            ASSERT_TRUE(Wait(vault->DeleteFile(vaultId)));
        }
        RecentProject project;
        project.modifiedTicks = BerlinTicks(3, 8, 0);
        project.synchronizedTicks = BerlinTicks(2, 8, 0);
        project.uploadId = vaultId;
        const QByteArray bytes = storetest::DesignKyx(77);
        const QString id = AddRecent(project, bytes);
        server->ClearLog();

        ASSERT_TRUE(Synchronize());
        EXPECT_EQ(Sent(Service::Vault, kVaultUploads + "/" + vaultId).size(), 1u) << "the sidecar's id is tried";
        const QString recorded = Sidecar(id).FileUploadId.value_or(QString());
        if (c.deletedFromVault) {
            EXPECT_EQ(Sent(Service::Vault, kVaultUploads).size(), 1u);
            EXPECT_NE(recorded, vaultId) << "the new vault file is recorded, the dead id is not tried again";
        } else {
            EXPECT_TRUE(Sent(Service::Vault, kVaultUploads).empty());
            EXPECT_EQ(recorded, vaultId);
        }
        EXPECT_EQ(VaultFile(recorded)->content, bytes);
        EXPECT_FALSE(Exists(Document(id)));
        EXPECT_TRUE(reporter.reports.empty() || c.deletedFromVault);
    }
}

TEST_F(SyncTest, AnUpdateRenamesTheVaultFileOnlyWhenTheTitlesDiffer) {
    const QString vaultId = InVault(QStringLiteral("Old title.kyx"), "first version");
    struct Case {
        const char* projectName;
        bool renamed;
    };
    for (const Case& c : {Case{"New title", true}, Case{"New title", false}}) {
        RecentProject project;
        project.name = QString::fromLatin1(c.projectName);
        project.modifiedTicks = BerlinTicks(3, 8, 0);
        project.uploadId = vaultId;
        AddRecent(project, storetest::DesignKyx());
        server->ClearLog();
        ASSERT_TRUE(Synchronize());
        const auto renames = Sent(Service::Vault, kVaultUploads + "/" + vaultId + "/rename");
        ASSERT_EQ(renames.size(), c.renamed ? 1u : 0u);
        if (c.renamed) {
            EXPECT_EQ(renames[0].body, "\"New title\"");
        }
        EXPECT_EQ(VaultFile(vaultId)->name, QStringLiteral("New title"));
    }
}

TEST_F(SyncTest, AnotherAccountsProjectsStayOnDiskUntouched) {
    RecentProject mine;
    mine.name = QStringLiteral("Mine");
    mine.owner = account;
    RecentProject theirs;
    theirs.name = QStringLiteral("Theirs");
    theirs.owner = QStringLiteral("7d4c2b1a-0f9e-4d8c-b7a6-5e4d3c2b1a09");
    const QString mineId = AddRecent(mine, storetest::DesignKyx());
    const QString theirsId = AddRecent(theirs, storetest::DesignKyx());
    const QStringList before = {QString::fromLatin1(ReadFile(Document(theirsId)).toBase64()),
                                QString::fromUtf8(ReadFile(files.Recent(theirsId + ".json")))};
    ASSERT_TRUE(session->AccountId().isEmpty()) << "a login alone does not name the account";

    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(session->AccountId(), account) << "the run asked who is signed in";
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(1)"}));
    EXPECT_FALSE(Exists(Document(mineId)));
    EXPECT_EQ((QStringList{QString::fromLatin1(ReadFile(Document(theirsId)).toBase64()),
                           QString::fromUtf8(ReadFile(files.Recent(theirsId + ".json")))}),
              before);
    ASSERT_EQ(Sent(Service::Vault, kVaultUploads).size(), 1u);
    EXPECT_EQ(VaultFileNameSent(Sent(Service::Vault, kVaultUploads)[0]), QStringLiteral("Mine.kyx"));
    EXPECT_TRUE(synchronizer->AllFilesSynchronized()) << "another account's project does not wait for this one";
}

TEST_F(SyncTest, ADocumentReplacedDuringItsUploadIsKeptAndSentAgain) {
    RecentProject project;
    project.modifiedTicks = BerlinTicks(2, 9, 0);
    const QByteArray first = storetest::DesignKyx(100);
    const QString id = AddRecent(project, first);
    auto result = StartHeld();

    // The home screen moves a newer autosave of the same project over it.
    const QByteArray newer = storetest::DesignKyx(200);
    cloud::ProjectInformation info;
    info.Name = project.name;
    info.Type = project.type;
    info.modifiedDate = cloud::SidecarDateTime::Local(BerlinTicks(2, 9, 5), 3600);
    recent->WriteWorkingPair(id, newer, info);
    ASSERT_TRUE(recent->MoveToRecentFilesFolder(id));
    server->ReleaseHeld(Service::Vault);
    WaitForRunEnd();
    EXPECT_TRUE(*result);
    EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(0)"}));
    EXPECT_EQ(ReadFile(Document(id)), newer) << "the newer document is not deleted";
    const cloud::ProjectInformation kept = Sidecar(id);
    EXPECT_EQ(kept.FileUploadId, QStringLiteral("file-1")) << "the vault id is recorded";
    EXPECT_FALSE(kept.lastSynchronized) << "nor is it stamped";
    EXPECT_EQ(VaultFile("file-1")->content, first);
    EXPECT_FALSE(synchronizer->AllFilesSynchronized());

    server->ClearLog();
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(Sent(Service::Vault, kVaultUploads + "/file-1").size(), 1u) << "sent as an update";
    EXPECT_EQ(VaultFile("file-1")->content, newer);
    EXPECT_FALSE(Exists(Document(id)));
    EXPECT_EQ(server->Vault().Files(kEmail).size(), 1u) << "no second vault file";
}

// Work an earlier version saved without an owner, over a data folder where
// Ada signed in last: signed in as Bea (the account fetched as a start does),
// nothing of it reaches Bea's vault and the entry is Ada's from then on; back
// as Ada, it reaches hers. A start that read no saved sign-in yet (a start
// straight into the editor) sends Ada's own pending work too.
TEST_F(SyncTest, WorkWithoutAnOwnerGoesOnlyToTheAccountLastSignedInHere) {
    const QString bea = QStringLiteral("bea@example.test");
    ASSERT_TRUE(server->Accounts().Register("Bea", "Baker", bea, kPassword, kPassword).isEmpty());
    // As the application wires it: who signs in is noted at once.
    session->OnAccountKnown([weak = std::weak_ptr<cloud::RecentFilesService>(recent)](const QString& id) {
        if (const auto known = weak.lock())
            known->NoteSignedInAccount(id);
    });
    RecentProject old;
    old.name = QStringLiteral("Old");
    old.modifiedTicks = BerlinTicks(2, 9, 0);
    const QString oldId = AddRecent(old, storetest::DesignKyx(70));
    ASSERT_TRUE(Wait(api->GetUserAsync())) << "Ada's account is known";
    Wait(api->Logout());
    ASSERT_TRUE(Wait(api->Login(bea, kPassword)));

    ASSERT_TRUE(Synchronize());
    EXPECT_TRUE(Sent(Service::Vault, kVaultUploads).empty()) << "nothing of Ada's goes to Bea";
    EXPECT_TRUE(server->Vault().Files(bea).empty());
    EXPECT_TRUE(Exists(Document(oldId)));
    EXPECT_EQ(Sidecar(oldId).ownerId, account) << "the entry is Ada's";
    EXPECT_TRUE(synchronizer->AllFilesSynchronized()) << "Ada's work does not wait for Bea";

    Wait(api->Logout());
    ASSERT_TRUE(SignIn());
    RecentProject pending;
    pending.name = QStringLiteral("Pending");
    pending.owner = account;
    const QString pendingId = AddRecent(pending, storetest::DesignKyx(80));
    // A new process: the session holds nothing until the saved sign-in is read.
    session->Clear();
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(session->AccountId(), account);
    EXPECT_FALSE(Exists(Document(oldId)));
    EXPECT_FALSE(Exists(Document(pendingId)));
    EXPECT_EQ(server->Vault().LiveContents(kEmail, "Old").size(), 1);
    EXPECT_EQ(server->Vault().LiveContents(kEmail, "Pending").size(), 1);
}

// A working pair left at the root by the earlier version names the copy its
// design came from as its fileUploadId; repaired into the recent projects at
// a start, it reaches the vault as a file of its own and the copy keeps its
// design.
TEST_F(SyncTest, AWorkingPairOfTheEarlierFormatIsSentAsAFileOfItsOwn) {
    const QByteArray saved = storetest::DesignKyx(90);
    const QString copy = InVault(QStringLiteral("Card.kyx"), saved);
    const QString id = cloud::ProjectStoreFolder::NewProjectId();
    const QByteArray work = storetest::DesignKyx(190);
    storetest::WriteFile(QDir(files.root).filePath(id + ".kyx"), work);
    cloud::ProjectInformation info;
    info.Name = QStringLiteral("Card");
    info.Type = QStringLiteral("kyx");
    info.FileUploadId = copy;
    info.modifiedDate = cloud::SidecarDateTime::Local(BerlinTicks(2, 9, 0), 3600);
    storetest::WriteFile(QDir(files.root).filePath(id + ".json"), info.ToJson());

    recent->RepairStore(QString());
    ASSERT_TRUE(Exists(Document(id)));
    EXPECT_EQ(Sidecar(id).workingCopyOf, copy) << "the copy it came from is kept apart";
    ASSERT_TRUE(Synchronize());
    EXPECT_TRUE(Sent(Service::Vault, kVaultUploads + "/" + copy).empty()) << "never an update of that copy";
    EXPECT_EQ(VaultFile(copy)->content, saved);
    EXPECT_EQ(server->Vault().LiveContents(kEmail, "Card").size(), 2);
    EXPECT_TRUE(server->Vault().LiveContents(kEmail, "Card").contains(work));
}

// A working pair cut on disk (a kill during its write) that the start's repair
// or Home's take-up finds is kept aside in the data folder and never reaches
// the vault; the notice says where, in the words the window shows.
TEST_F(SyncTest, ACutWorkingPairTakenUpIsKeptAsideAndNeverSent) {
    const struct {
        const char* road;
        bool byRepair;
    } cases[] = {{"the start's repair", true}, {"Home's take-up", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        server->Vault().Forget(kEmail);
        QDir(files.root).removeRecursively();
        const QString id = cloud::ProjectStoreFolder::NewProjectId();
        QByteArray cut = storetest::DesignKyx(120);
        cut.truncate(cut.size() / 2);
        storetest::WriteFile(QDir(files.root).filePath(id + ".kyx"), cut);
        cloud::ProjectInformation info;
        info.Name = QStringLiteral("Cut");
        info.Type = QStringLiteral("kyx");
        storetest::WriteFile(QDir(files.root).filePath(id + ".json"), info.ToJson());

        if (c.byRepair)
            recent->RepairStore(QString());
        else
            EXPECT_EQ(recent->SetWorkingPairAside(id), "");
        const QString kept = files.root + QStringLiteral("/work-that-did-not-open/Cut.kyx");
        EXPECT_EQ(storetest::ReadFile(kept), cut);
        EXPECT_FALSE(Exists(Document(id)));
        EXPECT_FALSE(Exists(QDir(files.root).filePath(id + ".kyx")));
        const std::vector<cloud::WorkNotice> notices = recent->TakeWorkNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].title, "Open KYX Error");
        EXPECT_EQ(notices[0].message, "The work of your last session, \"Cut\", does not open: File is not in the KYX "
                                      "file format. It is kept at " + kept);
        EXPECT_TRUE(recent->TakeWorkNotices().empty()) << "said once";
        ASSERT_TRUE(Synchronize());
        EXPECT_TRUE(server->Vault().Files(kEmail).empty()) << "nothing reaches the vault";
    }
}

} // namespace
