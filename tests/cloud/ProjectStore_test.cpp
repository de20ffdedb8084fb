// The local project store over a real temporary folder: each operation over
// present and missing files, ids refused, moves and re-keying replacing recent
// pairs, listings, cards, the clipboard and the start-up repair.
#include "StoreTestSupport.h"

#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/StoreFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

using cloud::ProjectInformation;
using cloud::SidecarDateTime;
using namespace storetest;

const QString IdA = "5f0c8e2a-41d7-4c3b-9a65-2d8f1e7b3c90";
const QString IdB = "0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e";
const QString IdC = "c0ffee00-1234-4abc-8def-000000000042";

QByteArray Sidecar(const QString& name, const QString& date, const QString& uploadId = {}) {
    ProjectInformation info;
    info.Name = name;
    if (!uploadId.isEmpty())
        info.FileUploadId = uploadId;
    info.Type = "kyx";
    info.modifiedDate = *SidecarDateTime::Parse(date.toStdString(), QTimeZone("Europe/Berlin"));
    return info.ToJson();
}

ProjectInformation SidecarInfo(const QString& name, const QString& date, const QString& uploadId,
                               const QString& folder = {}) {
    ProjectInformation info = *ProjectInformation::FromJson(Sidecar(name, date, uploadId), QTimeZone("Europe/Berlin"));
    if (!folder.isEmpty())
        info.FolderPath = folder;
    return info;
}

std::optional<ProjectInformation> ReadSidecar(const QString& path) {
    return ProjectInformation::FromJson(ReadFile(path), QTimeZone("Europe/Berlin"));
}

class ProjectStoreTest : public ::testing::Test, public StoreFixture {
protected:
    std::unique_ptr<cloud::RecentFilesService> store = MakeStore();
    const QByteArray kyx = DesignKyx();
};

TEST_F(ProjectStoreTest, WorkingPairQueriesOverPresentAndMissingFiles) {
    const struct {
        const char* name;
        bool document;
        bool sidecar;
        bool has;
        const char* title;
    } cases[] = {
        {"nothing", false, false, false, "Untitled"},
        {"document only", true, false, true, "Untitled"},
        {"pair", true, true, true, "Card"},
        {"sidecar only", false, true, false, "Card"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root).removeRecursively();
        if (c.document)
            WriteFile(Working(IdA + ".kyx"), kyx);
        if (c.sidecar)
            WriteFile(Working(IdA + ".json"), Sidecar("Card", "2026-03-02T10:00:00+01:00", "u1"));
        EXPECT_EQ(store->HasAutoSaveFile(IdA), c.has);
        EXPECT_EQ(store->GetAutoSaveFilePath(IdA), c.has ? QFileInfo(Working(IdA + ".kyx")).absoluteFilePath() : "");
        EXPECT_EQ(store->GetAutoSaveFileName(IdA), c.title);
        const ProjectInformation info = store->GetAutoSaveFileInfo(IdA);
        EXPECT_EQ(info.Name, c.title);
        EXPECT_EQ(info.FileUploadId, c.sidecar ? std::optional<QString>("u1") : std::nullopt);
        EXPECT_EQ(info.modifiedDate.IsMinimum(), !c.sidecar);
        store->DeleteAutoSaveFile(IdA);
        EXPECT_EQ(Files(), QStringList());
    }
    EXPECT_FALSE(store->HasAutoSaveFile(""));
    EXPECT_EQ(store->GetAutoSaveFilePath(""), "");
}

TEST_F(ProjectStoreTest, IdsOutsideTheGuidFormAreRefusedBeforeAnyPathIsBuilt) {
    const QString upper = IdA.toUpper();
    WriteFile(Working(upper + ".kyx"), kyx);
    WriteFile(Working(upper + ".json"), Sidecar("Upper", "2026-03-02T10:00:00+01:00"));
    WriteFile(Recent(upper + ".kyx"), kyx);
    WriteFile(Recent(upper + ".json"), Sidecar("Upper", "2026-03-02T10:00:00+01:00", "u9"));
    WriteFile(dir.filePath("outside.kyx"), kyx);
    const QStringList before = Files();

    for (const QString& id : {upper, QString("../outside"), "{" + IdA + "}", IdA.chopped(1), IdA + "0",
                              QString(IdA).replace('-', '_'), QString("")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(store->HasAutoSaveFile(id));
        EXPECT_EQ(store->GetAutoSaveFilePath(id), "");
        EXPECT_EQ(store->GetAutoSaveFileName(id), "Untitled");
        EXPECT_EQ(store->GetAutoSaveFileInfo(id).Name, "Untitled");
        EXPECT_FALSE(store->MoveToRecentFilesFolder(id));
        EXPECT_EQ(store->SaveAutoSaveFile("New", QDateTime::currentDateTimeUtc(), id), "");
        EXPECT_EQ(store->GetRecentFileUploadId(id), "");
        store->RenameFile(id, "Renamed", QDateTime::currentDateTimeUtc());
        store->UpdateFileAsSynchronized(id, "u2");
        store->DeleteFile(id);
        store->DeleteAutoSaveFile(id);
        store->WriteWorkingPair(id, kyx, ProjectInformation{});
        EXPECT_EQ(Files(), before);
    }
    EXPECT_TRUE(Exists(dir.filePath("outside.kyx")));
    EXPECT_TRUE(store->GetRecentCraftingFiles().empty()) << "names outside the id form are not projects";
}

TEST_F(ProjectStoreTest, MovingToTheRecentProjectsReplacesARecentPairOfTheSameId) {
    EXPECT_FALSE(store->MoveToRecentFilesFolder(IdA)) << "no working document";
    WriteFile(Recent(IdA + ".kyx"), "old document");
    WriteFile(Recent(IdA + ".json"), Sidecar("Old", "2025-01-01T10:00:00+01:00", "u-old"));
    WriteFile(Working(IdA + ".kyx"), kyx);
    WriteFile(Working(IdA + ".json"), Sidecar("New", "2026-03-02T10:00:00+01:00"));
    ASSERT_TRUE(store->MoveToRecentFilesFolder(IdA));
    EXPECT_EQ(Files(), QStringList({"ready-to-sync/" + IdA + ".json", "ready-to-sync/" + IdA + ".kyx"}));
    EXPECT_EQ(ReadFile(Recent(IdA + ".kyx")), kyx);
    EXPECT_EQ(ReadSidecar(Recent(IdA + ".json"))->Name, "New") << "replaced, never merged";
    EXPECT_FALSE(ReadSidecar(Recent(IdA + ".json"))->FileUploadId);

    // A working document without sidecar moves alone and leaves the recent sidecar.
    WriteFile(Working(IdA + ".kyx"), kyx + " ");
    ASSERT_TRUE(store->MoveToRecentFilesFolder(IdA));
    EXPECT_EQ(ReadFile(Recent(IdA + ".kyx")), kyx + " ");
    EXPECT_EQ(ReadSidecar(Recent(IdA + ".json"))->Name, "New");
    EXPECT_FALSE(store->HasAutoSaveFile(IdA));
}

// Work set aside joins the recent projects as a project of its own: its own
// id while no recent project has it, else a new one, which leaves the last
// save's project as it was; it never names a vault copy or an upload mark.
TEST_F(ProjectStoreTest, AWorkingPairSetAsideIsAProjectOfItsOwnNamingNoVaultCopy) {
    const struct {
        const char* name;
        bool lastSaveHoldsTheId;
    } cases[] = {
        {"no recent project has its id", false},
        {"its last save has its id", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root).removeRecursively();
        EXPECT_EQ(store->SetWorkingPairAside(IdA), "") << "no working pair";
        ProjectInformation saved = SidecarInfo("Card", "2026-03-01T10:00:00+01:00", "u-saved");
        saved.pendingUpload = cloud::PendingUpload{"Card", 5, "ab"};
        if (c.lastSaveHoldsTheId)
            WriteFile(Recent(IdA + ".json"), saved.ToJson());
        ProjectInformation work = SidecarInfo("Card", "2026-03-02T10:00:00+01:00", "u-saved");
        work.workingCopyOf = "u-saved";
        work.pendingUpload = saved.pendingUpload;
        WriteFile(Working(IdA + ".kyx"), kyx);
        WriteFile(Working(IdA + ".json"), work.ToJson());

        const QString id = store->SetWorkingPairAside(IdA);
        EXPECT_EQ(id == IdA, !c.lastSaveHoldsTheId);
        EXPECT_TRUE(cloud::ProjectStoreFolder::IsProjectId(id));
        EXPECT_FALSE(store->HasAutoSaveFile(IdA));
        EXPECT_EQ(ReadFile(Recent(id + ".kyx")), kyx);
        const std::optional<ProjectInformation> moved = ReadSidecar(Recent(id + ".json"));
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->Name, "Card");
        EXPECT_FALSE(moved->FileUploadId);
        EXPECT_FALSE(moved->pendingUpload);
        EXPECT_FALSE(moved->workingCopyOf);
        if (c.lastSaveHoldsTheId) {
            EXPECT_EQ(ReadFile(Recent(IdA + ".json")), saved.ToJson()) << "the last save stays as it was";
        }
    }
}

// A working pair whose sidecar does not read (empty after a power cut, broken,
// a date that does not read) is taken up from its whole document on every road
// it leaves the root by: what of the sidecar reads goes with it, the damaged
// sidecar is kept aside, the card is listed and the notice says so.
TEST_F(ProjectStoreTest, AWorkingPairWhoseSidecarDoesNotReadIsTakenUpOnEveryRoad) {
    const struct {
        const char* name;
        QByteArray sidecar;
        const char* salvagedName;
    } damages[] = {
        {"empty", QByteArray(), "Untitled"},
        {"not JSON", QByteArray("garbage{"), "Untitled"},
        {"a date that does not read", R"({"name":"Card","folderPath":"/home/ada","modifiedDate":"2026-13-45T99:00:00"})",
         "Card"},
    };
    const QString ownCard = QStringLiteral("The details kept with the unsaved work of your last session do not read. "
                                           "The work itself is whole and is now a card of its own: the newest \"%1\".");
    const struct {
        const char* name;
        std::function<QString(cloud::RecentFilesService&)> take; // the recent id
        const char* cardName;                                   // none: the salvaged one
        bool told;
    } roads[] = {
        {"Home takes it up", [](cloud::RecentFilesService& s) { return s.SetWorkingPairAside(IdA); }, nullptr, true},
        {"the close question saves it",
         [](cloud::RecentFilesService& s) {
             return s.SaveAutoSaveFile("Birthday card", QDateTime::currentDateTimeUtc(), IdA);
         },
         "Birthday card", false},
        {"the start repairs it", [](cloud::RecentFilesService& s) { s.RepairStore(IdB); return IdA; }, nullptr, true},
    };
    for (const auto& road : roads) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(road.name) + ", " + damage.name);
            QDir(root).removeRecursively();
            reports.clear();
            store->TakeWorkNotices();
            WriteFile(Working(IdA + ".kyx"), kyx);
            WriteFile(Working(IdA + ".json"), damage.sidecar);
            const QString id = road.take(*store);
            ASSERT_TRUE(cloud::ProjectStoreFolder::IsProjectId(id)) << id.toStdString();
            EXPECT_FALSE(store->HasAutoSaveFile(IdA));
            EXPECT_EQ(ReadFile(Recent(id + ".kyx")), kyx);
            const std::optional<ProjectInformation> moved = ReadSidecar(Recent(id + ".json"));
            ASSERT_TRUE(moved) << ReadFile(Recent(id + ".json")).toStdString();
            const QString name = road.cardName ? QString::fromUtf8(road.cardName) : QString::fromUtf8(damage.salvagedName);
            EXPECT_EQ(moved->Name, name);
            EXPECT_FALSE(moved->modifiedDate.IsMinimum()) << "the document's time when the date does not read";
            EXPECT_EQ(ReadFile(QDir(root).filePath("work-that-did-not-open/" + IdA + ".json")), damage.sidecar);
            EXPECT_EQ(reports.size(), 1) << reports.join('\n').toStdString();
            const std::vector<cloud::WorkNotice> notices = store->TakeWorkNotices();
            if (road.told) {
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_EQ(notices[0].message, ownCard.arg(name));
            } else {
                EXPECT_TRUE(notices.empty());
            }
            const auto cards = testing_support::Wait(store->GetLocalFiles());
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_EQ(cards[0]->Title(), name);
        }
    }
}

// The file a vault copy belongs to: the recent project naming it, the newest
// of several, with or without its document; none for a copy no project names.
TEST_F(ProjectStoreTest, TheFileOfAVaultCopyIsTheNewestRecentProjectNamingIt) {
    WriteFile(Recent(IdA + ".json"), SidecarInfo("c", "2026-03-01T10:00:00+01:00", "u-1", "/w2").ToJson());
    WriteFile(Recent(IdB + ".json"), SidecarInfo("c", "2026-03-02T10:00:00+01:00", "u-1", "/w3").ToJson());
    WriteFile(Recent(IdB + ".kyx"), kyx);
    WriteFile(Recent(IdC + ".json"), SidecarInfo("d", "2026-03-03T10:00:00+01:00", "u-2", "/w3").ToJson());
    const struct {
        const char* copy;
        const char* project; // "" for none
        const char* folder;
        const char* name;
    } cases[] = {
        {"u-1", "B", "/w3", "c"},
        {"u-2", "C", "/w3", "d"},
        {"u-3", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        const std::optional<cloud::FileOfVaultCopy> file = store->FindFileOfVaultCopy(QString::fromLatin1(c.copy));
        if (!*c.project) {
            EXPECT_FALSE(file);
            continue;
        }
        ASSERT_TRUE(file);
        EXPECT_EQ(file->projectId, QString::fromLatin1(c.project) == "B" ? IdB : IdC);
        EXPECT_EQ(file->folder, c.folder);
        EXPECT_EQ(file->name, c.name);
    }
}

TEST_F(ProjectStoreTest, SavingUnderANewIdMovesThePairAndKeepsTheOtherSidecarFields) {
    EXPECT_EQ(store->SaveAutoSaveFile("Card", QDateTime::currentDateTimeUtc(), IdA), "") << "no working document";
    EXPECT_EQ(store->SaveAutoSaveFile("Card", QDateTime::currentDateTimeUtc(), ""), "");
    EXPECT_EQ(Files(), QStringList());

    WriteFile(Working(IdA + ".kyx"), kyx);
    WriteFile(Working(IdA + ".json"), Sidecar("Working", "2026-03-02T10:00:00+01:00", "upload-7"));
    const QDateTime saved(QDate(2026, 7, 1), QTime(8, 15, 30, 250), Qt::UTC);
    const QString newId = store->SaveAutoSaveFile("Saved / as: <name>", saved, IdA);
    ASSERT_TRUE(cloud::ProjectStoreFolder::IsProjectId(newId)) << newId.toStdString();
    EXPECT_FALSE(store->HasAutoSaveFile(IdA)) << "the old id names no file";
    EXPECT_EQ(Files(), QStringList({"ready-to-sync/" + newId + ".json", "ready-to-sync/" + newId + ".kyx"}));
    EXPECT_EQ(ReadFile(Recent(newId + ".kyx")), kyx);
    const auto info = ReadSidecar(Recent(newId + ".json"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name, "Saved / as: <name>");
    EXPECT_EQ(info->modifiedDate.ToText(), "2026-07-01T10:15:30.25+02:00");
    EXPECT_EQ(info->FileUploadId, "upload-7");
    EXPECT_EQ(store->GetRecentFileUploadId(newId), "upload-7");

    // Without a working sidecar none is made.
    WriteFile(Working(IdB + ".kyx"), kyx);
    const QString bare = store->SaveAutoSaveFile("Bare", saved, IdB);
    EXPECT_TRUE(Exists(Recent(bare + ".kyx")));
    EXPECT_FALSE(Exists(Recent(bare + ".json")));
    EXPECT_NE(bare, newId);
}

TEST_F(ProjectStoreTest, ReKeyingTheWorkingPairReplacesTheTargetPair) {
    WriteFile(Working(IdA + ".kyx"), kyx);
    WriteFile(Working(IdA + ".json"), Sidecar("A", "2026-03-02T10:00:00+01:00"));
    WriteFile(Working(IdB + ".kyx"), "old B");
    WriteFile(Working(IdB + ".json"), Sidecar("B", "2026-03-02T10:00:00+01:00"));
    EXPECT_FALSE(store->ChangeAutoSaveFileID(IdC, IdB));
    EXPECT_FALSE(store->ChangeAutoSaveFileID(IdA, "../x"));
    ASSERT_TRUE(store->ChangeAutoSaveFileID(IdA, IdB));
    EXPECT_EQ(Files(), QStringList({IdB + ".json", IdB + ".kyx"}));
    EXPECT_EQ(ReadFile(Working(IdB + ".kyx")), kyx);
    EXPECT_EQ(store->GetAutoSaveFileName(IdB), "A");
}

TEST_F(ProjectStoreTest, ListingTakesLowerCaseKyxDocumentsAndReadsWhatSidecarsThereAre) {
    auto empty = store->GetRecentFilesAsVaultSearchResult();
    EXPECT_TRUE(empty.results.empty());
    EXPECT_TRUE(QFileInfo(root + "/ready-to-sync").isDir()) << "the first listing makes the folder";

    WriteFile(Recent(IdA + ".kyx"), kyx);
    ProjectInformation full;
    full.Name = "Card";
    full.FileUploadId = "u1";
    full.FolderPath = "/Cards";
    full.Type = "svg";
    full.modifiedDate = *SidecarDateTime::Parse("2026-03-02T10:00:00.5+01:00", QTimeZone("Europe/Berlin"));
    full.lastSynchronized = *SidecarDateTime::Parse("2026-03-03T10:00:00+01:00", QTimeZone("Europe/Berlin"));
    WriteFile(Recent(IdA + ".json"), full.ToJson());
    WriteFile(Recent(IdB + ".kyx"), kyx); // no sidecar
    WriteFile(Recent(IdC + ".KYX"), kyx); // upper-case extension
    WriteFile(Recent(IdC + ".json"), Sidecar("Lone", "2026-03-02T10:00:00+01:00"));

    const auto files = store->GetRecentCraftingFiles();
    ASSERT_EQ(files.size(), 2u);
    const auto result = store->GetRecentFilesAsVaultSearchResult();
    ASSERT_EQ(result.results.size(), 2u);
    EXPECT_EQ(result.currentPage + result.totalPages + result.pageSize + result.totalCount, 0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& file = result.results[i];
        EXPECT_EQ(file.FilePath, files[i].filename) << "folder enumeration order";
        EXPECT_EQ(file.ThumbnailURL, files[i].filename);
        EXPECT_EQ(files[i].projectInfo, files[i].filename.chopped(4) + ".json");
        if (file.id == IdA) {
            EXPECT_EQ(file.uploadResultId, "u1");
            EXPECT_EQ(file.name, "Card");
            EXPECT_EQ(file.FileName, "Card");
            EXPECT_EQ(file.FolderPath, "/Cards");
            EXPECT_EQ(file.FileType, "svg");
            EXPECT_EQ(file.lastModified.toOffsetFromUtc(3600).toString(Qt::ISODateWithMs), "2026-03-02T10:00:00.500+01:00");
            ASSERT_TRUE(file.lastSynchronized);
        } else {
            EXPECT_EQ(file.id, IdB);
            EXPECT_EQ(file.uploadResultId, "");
            EXPECT_EQ(file.name, "Untitled");
            EXPECT_EQ(file.FolderPath, "");
            EXPECT_EQ(file.FileType, "kyx");
            EXPECT_EQ(file.lastModified.date(), QDate(1, 1, 1));
            EXPECT_FALSE(file.lastSynchronized);
        }
    }
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ProjectStoreTest, AnUnreadableSidecarLeavesItsProjectOutOfListingsAndIsReported) {
    WriteFile(Recent(IdA + ".kyx"), kyx);
    WriteFile(Recent(IdA + ".json"), "{\"name\": ");
    WriteFile(Recent(IdB + ".kyx"), kyx);
    WriteFile(Recent(IdB + ".json"), Sidecar("Good", "2026-03-02T10:00:00+01:00"));
    const auto result = store->GetRecentFilesAsVaultSearchResult();
    ASSERT_EQ(result.results.size(), 1u);
    EXPECT_EQ(result.results[0].id, IdB);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(IdA + ".json")) << reports[0].toStdString();
    const auto cards = testing_support::Wait(store->GetLocalFiles());
    EXPECT_EQ(cards.size(), 1u);
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(ReadFile(Recent(IdA + ".json")), "{\"name\": ") << "left in place";
    // The single operations still refuse it.
    EXPECT_THROW(store->GetRecentFileUploadId(IdA), cloud::StoreFileError);
    EXPECT_THROW(store->RenameFile(IdA, "x", QDateTime::currentDateTimeUtc()), cloud::StoreFileError);
}

TEST_F(ProjectStoreTest, CardsComeNewestFirstWithTiesInReverseListingOrderAfterOneSecond) {
    const QByteArray noThumbnail = ReadFile(testing_support::TestDataPath(QStringLiteral("/document/kyx/path-full.kyx")));
    ASSERT_FALSE(noThumbnail.isEmpty());
    WriteFile(Recent(IdA + ".kyx"), kyx);
    WriteFile(Recent(IdA + ".json"), Sidecar("Tie one", "2026-03-02T10:00:00+01:00"));
    WriteFile(Recent(IdB + ".kyx"), noThumbnail);
    WriteFile(Recent(IdB + ".json"), Sidecar("Tie two", "2026-03-02T10:00:00+01:00"));
    WriteFile(Recent(IdC + ".kyx"), kyx);
    WriteFile(Recent(IdC + ".json"), Sidecar("Newest", "2026-03-02T10:00:00.0000001+01:00"));
    const QString noSidecar = "aaaaaaaa-0000-4000-8000-000000000001";
    WriteFile(Recent(noSidecar + ".kyx"), kyx);

    QStringList listed;
    for (const auto& file : store->GetRecentCraftingFiles())
        listed << QFileInfo(file.filename).completeBaseName();
    const bool aFirst = listed.indexOf(IdA) < listed.indexOf(IdB);

    const auto cards = testing_support::Wait(store->GetLocalFiles());
    EXPECT_EQ(clock->slept.load(), 1000);
    ASSERT_EQ(cards.size(), 4u);
    QStringList order;
    for (const auto& card : cards)
        order << card->Title();
    EXPECT_EQ(order, QStringList({"Newest", aFirst ? "Tie two" : "Tie one", aFirst ? "Tie one" : "Tie two", "Untitled"}));

    const auto& newest = *cards[0];
    EXPECT_TRUE(newest.IsSupported());
    EXPECT_EQ(newest.FileId(), IdC);
    EXPECT_EQ(newest.ModifiedDateTime(), "03/02/2026 10:00");
    EXPECT_EQ(newest.DesignSymbol(), QString(QChar(0xEA32)));
    EXPECT_EQ(newest.Source(), cloud::Source::Local);
    EXPECT_FALSE(newest.IsSelected());
    EXPECT_TRUE(newest.ImageSourceOrURI().toString().startsWith("image://embedded/"));
    ASSERT_FALSE(newest.Thumbnail().isNull());
    EXPECT_TRUE(newest.Thumbnail().Bytes().startsWith("\x89PNG")) << "the embedded PNG";
    const auto& withoutThumbnail = **std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c->FileId() == IdB; });
    EXPECT_TRUE(withoutThumbnail.ImageSourceOrURI().isEmpty());
    EXPECT_EQ(cards[3]->ModifiedDateTime(), "01/01/0001 00:00");

    clock->slept = 0;
    QDir(root + "/ready-to-sync").removeRecursively();
    EXPECT_TRUE(testing_support::Wait(store->GetLocalFiles()).empty());
    EXPECT_EQ(clock->slept.load(), 1000) << "the pause comes also without projects";
}

TEST_F(ProjectStoreTest, RenamingRecordingUploadsAndDeletingWorkOnTheRecentSidecar) {
    store->RenameFile(IdA, "No sidecar", QDateTime::currentDateTimeUtc());
    EXPECT_EQ(Files(), QStringList()) << "renaming makes no sidecar";

    store->UpdateFileAsSynchronized(IdA, "upload-1");
    const auto made = ReadSidecar(Recent(IdA + ".json"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->FileUploadId, "upload-1");
    EXPECT_EQ(made->lastSynchronized->ToText(), "2026-03-02T10:30:00+01:00") << "the clock's time, local";
    EXPECT_FALSE(made->Name);
    EXPECT_TRUE(made->modifiedDate.IsMinimum());
    EXPECT_FALSE(made->IsSavedFile);
    EXPECT_FALSE(made->ownerId) << "nobody signed in";

    account = "0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e";
    store->RenameFile(IdA, "", QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC));
    const auto renamed = ReadSidecar(Recent(IdA + ".json"));
    EXPECT_EQ(renamed->Name, "") << "an empty name is kept";
    EXPECT_EQ(renamed->modifiedDate.ToText(), "2026-03-05T13:00:00+01:00");
    EXPECT_EQ(renamed->FileUploadId, "upload-1");
    EXPECT_EQ(renamed->ownerId, *account);
    EXPECT_TRUE(ReadFile(Recent(IdA + ".json")).endsWith("\"ownerId\": \"" + account->toUtf8() + "\"\n}"));

    WriteFile(Recent(IdA + ".kyx"), kyx);
    store->DeleteFile(IdA);
    EXPECT_EQ(Files(), QStringList());
    store->DeleteFile(IdA);
}

// A save of the user's file Designs/walk.kyx as a new recent project, in a
// later run (a store made anew over the same folder): the earlier saves of
// that file give way, the newest vault copy among them (or a lost upload's
// mark) passes to the new save unless it names one itself; other files and
// other accounts' saves stay.
TEST_F(ProjectStoreTest, ASaveOfAFileTakesThePlaceOfItsEarlierSaves) {
    const QString designs = dir.filePath("Designs");
    ASSERT_TRUE(QDir().mkpath(designs));
    ASSERT_TRUE(QFile::link(designs, dir.filePath("linked")));
    const QString IdD = "d0d0d0d0-0000-4000-8000-0000000000d4";
    const QString IdE = "e0e0e0e0-0000-4000-8000-0000000000e5";
    const QString IdNew = "f0f0f0f0-0000-4000-8000-0000000000f6";
    const cloud::PendingUpload lost{"walk", 120, "ab12"};
    struct Earlier {
        QString id;
        QString folder;
        QString name;
        const char* date;
        QString uploadId;
        bool document = false;
        std::optional<QString> owner = std::nullopt;
        bool pending = false;
    };
    const struct {
        const char* name;
        std::vector<Earlier> earlier;
        QString ownUpload; // the new save's own vault copy
        const char* uploadAfter;
        bool pendingAfter;
        QStringList deleted;
    } cases[] = {
        {"saves uploaded, waiting and lost, by other spellings of the folder",
         {{IdA, designs, "walk", "2026-03-01T10:00:00+01:00", "file-1"},
          {IdB, designs + "/", "walk", "2026-03-02T10:00:00+01:00", "file-2"},
          {IdC, designs + "/../Designs", "walk", "2026-03-03T10:00:00+01:00", {}, true},
          {IdD, dir.filePath("linked"), "walk", "2026-03-04T10:00:00+01:00", {}, false, std::nullopt, true},
          {IdE, designs, "walk2", "2026-03-05T10:00:00+01:00", "file-5", true}},
         {}, "file-2", false, {IdA, IdB, IdC, IdD}},
        {"the new save's own copy stays its own",
         {{IdA, designs, "walk", "2026-03-01T10:00:00+01:00", "file-1"}}, "file-9", "file-9", false, {IdA}},
        {"only a lost upload's mark",
         {{IdA, designs, "walk", "2026-03-01T10:00:00+01:00", {}, false, std::nullopt, true}}, {}, "", true, {IdA}},
        {"another account's save and another file stay",
         {{IdA, designs, "walk", "2026-03-01T10:00:00+01:00", "file-1", true, QString("someone-else")},
          {IdB, dir.filePath("Other"), "walk", "2026-03-02T10:00:00+01:00", "file-2", true}},
         {}, "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root).removeRecursively();
        account = "ada-account";
        for (const Earlier& e : c.earlier) {
            ProjectInformation info =
                *ProjectInformation::FromJson(Sidecar(e.name, e.date, e.uploadId), QTimeZone("Europe/Berlin"));
            info.FolderPath = e.folder;
            info.ownerId = e.owner ? e.owner : account;
            if (e.pending)
                info.pendingUpload = lost;
            WriteFile(Recent(e.id + ".json"), info.ToJson());
            if (e.document)
                WriteFile(Recent(e.id + ".kyx"), kyx);
        }
        ProjectInformation saved;
        saved.Name = "walk";
        saved.FolderPath = designs;
        if (!c.ownUpload.isEmpty())
            saved.FileUploadId = c.ownUpload;
        MakeStore()->WriteWorkingPair(IdNew, kyx, saved);
        // The program's next run.
        store = MakeStore();
        ASSERT_TRUE(store->MoveToRecentFilesFolder(IdNew));
        QStringList deleted = store->TakeOverEarlierSaves(IdNew, designs, "walk");
        deleted.sort();
        QStringList expected = c.deleted;
        expected.sort();
        EXPECT_EQ(deleted, expected);
        const auto after = store->GetRecentFileInfo(IdNew);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->FileUploadId.value_or(QString()).toStdString(), c.uploadAfter);
        EXPECT_EQ(after->pendingUpload.has_value(), c.pendingAfter);
        EXPECT_EQ(after->Name, "walk");
        for (const Earlier& e : c.earlier) {
            SCOPED_TRACE(e.id.toStdString());
            const bool gone = c.deleted.contains(e.id);
            EXPECT_EQ(Exists(Recent(e.id + ".json")), !gone);
            EXPECT_EQ(Exists(Recent(e.id + ".kyx")), e.document && !gone);
        }
        EXPECT_TRUE(store->GetRecentFileUploadId(IdNew) == after->FileUploadId.value_or(QString()));
    }
    EXPECT_TRUE(store->TakeOverEarlierSaves(IdC, designs, "walk").isEmpty()) << "an id without sidecar takes nothing";
}

TEST_F(ProjectStoreTest, TheWorkingPairWriterWritesTheDocumentThenItsSidecar) {
    ProjectInformation info;
    info.Name = "Card";
    info.Type = "kyx";
    store->WriteWorkingPair(IdA, kyx, info);
    EXPECT_EQ(ReadFile(Working(IdA + ".kyx")), kyx);
    EXPECT_EQ(store->GetAutoSaveFileName(IdA), "Card");
    store->WriteWorkingPair(IdA, "shorter", info);
    EXPECT_EQ(ReadFile(Working(IdA + ".kyx")), "shorter") << "replaced whole, not truncated in place";
    EXPECT_EQ(Files(), QStringList({IdA + ".json", IdA + ".kyx"}));
}

TEST_F(ProjectStoreTest, TheClipboardFileHoldsTheLastTextWritten) {
    EXPECT_FALSE(store->CanPaste());
    EXPECT_EQ(store->GetTextFromClipDataFile(), "");
    testing_support::Wait(store->SaveTextToClipDataFile(QString::fromUtf8("<kyx>ü</kyx>")));
    EXPECT_EQ(clock->slept.load(), 5);
    EXPECT_TRUE(store->CanPaste());
    EXPECT_EQ(store->GetTextFromClipDataFile(), QString::fromUtf8("<kyx>ü</kyx>"));
    EXPECT_EQ(ReadFile(Working("AppClipData.txt")), "<kyx>\xc3\xbc</kyx>");
    testing_support::Wait(store->SaveTextToClipDataFile(""));
    EXPECT_TRUE(store->CanPaste()) << "an empty clipboard file counts";
    EXPECT_EQ(store->GetTextFromClipDataFile(), "");
    EXPECT_EQ(Files(), QStringList({"AppClipData.txt"}));
}

TEST_F(ProjectStoreTest, TheUntitledNameComesFromTheTextsOrIsUntitledWithoutThem) {
    EXPECT_EQ(store->GetUntitledFileName(), "Untitled");
    EXPECT_EQ(MakeStore(false)->GetUntitledFileName(), "untitled");
    EXPECT_EQ(MakeStore(false)->GetAutoSaveFileInfo(IdA).Name, "untitled");
}

TEST_F(ProjectStoreTest, TheRepairSweepPutsEveryInterruptedProjectInOnePlace) {
    const QString open = IdA;
    // The open project's pair stays at the root.
    WriteFile(Working(open + ".kyx"), kyx);
    WriteFile(Working(open + ".json"), Sidecar("Open", "2026-03-02T10:00:00+01:00"));
    // Another project's root pair goes to the recent projects, replacing its recent pair.
    WriteFile(Working(IdB + ".kyx"), kyx);
    WriteFile(Working(IdB + ".json"), Sidecar("Other", "2026-03-02T10:00:00+01:00"));
    WriteFile(Recent(IdB + ".kyx"), "stale");
    // A move cut in two: the document reached the recent projects, its sidecar did not.
    WriteFile(Recent(IdC + ".kyx"), kyx);
    WriteFile(Recent(IdC + ".json"), Sidecar("Stale", "2025-03-02T10:00:00+01:00"));
    WriteFile(Working(IdC + ".json"), Sidecar("Moved", "2026-03-02T10:00:00+01:00"));
    // A sidecar whose document was deleted.
    const QString gone = "aaaaaaaa-0000-4000-8000-000000000001";
    WriteFile(Working(gone + ".json"), Sidecar("Gone", "2026-03-02T10:00:00+01:00"));
    // Temporaries of interrupted writes, and files that are not the store's.
    WriteFile(Working(open + ".kyx.aB3xYz"), "part");
    WriteFile(Working("AppClipData.txt.Qw12Er"), "part");
    WriteFile(Recent(IdC + ".json.zzZZ99"), "part");
    WriteFile(Working("settings.json"), "{}");
    WriteFile(Working("notes.kyx.backup"), "keep");

    store->RepairStore(open);
    EXPECT_EQ(Files(), QStringList({open + ".json", open + ".kyx", "notes.kyx.backup", "settings.json",
                                    "ready-to-sync/" + IdB + ".json", "ready-to-sync/" + IdB + ".kyx",
                                    "ready-to-sync/" + IdC + ".json", "ready-to-sync/" + IdC + ".kyx"}));
    EXPECT_EQ(ReadFile(Recent(IdB + ".kyx")), kyx);
    EXPECT_EQ(ReadSidecar(Recent(IdB + ".json"))->Name, "Other");
    EXPECT_EQ(ReadSidecar(Recent(IdC + ".json"))->Name, "Moved");

    // With no open project every root pair moves; an empty store is left alone.
    store->RepairStore("");
    EXPECT_FALSE(store->HasAutoSaveFile(open));
    EXPECT_EQ(ReadSidecar(Recent(open + ".json"))->Name, "Open");
    QDir(root).removeRecursively();
    store->RepairStore(open);
    EXPECT_FALSE(QFileInfo(root).exists());
}

} // namespace
