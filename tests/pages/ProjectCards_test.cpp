// One card and one vault copy per file the user saved, over successive runs
// of the program: each run makes the project store, synchroniser, vault client
// and window anew over the same data folder and preferences (and repairs the
// store as a start does), signed in to the local cloud on 127.9.192. The home
// page, its recent-files panel and the editor are the application's; only the
// system's save dialog is scripted.
#include "AlertAnswers.h"
#include "HomePageTestSupport.h"
#include "RecentFilesTestSupport.h"
#include "ScriptedSavePicker.h"

#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/files/FilesCommonActionsService.h"
#include "cloud/files/VaultFileService.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "controls/tree/AppTreeNode.h"
#include "document/ICraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/popups/NewProjectSize.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "pages/home/RecentFilesViewModel.h"
#include "pages/vault/CraftingMachineVaultPageViewModel.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/FileDialogFolders.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <sstream>

#include "TestPagesPlugin.h"

namespace {

// How the next run opens the file it saves.
enum class CardsRoad { FromDevice, CommandLine, VaultCard, Autosave };

class ProjectCards : public SyncTest {
protected:
    void SetUp() override {
        serverBlock = QStringLiteral("127.9.192");
        SyncTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(designs.mkpath(QStringLiteral(".")));
        ASSERT_TRUE(others.mkpath(QStringLiteral(".")));
    }
    void TearDown() override {
        EndRun();
        SyncTest::TearDown();
    }

    // The run ends as a kill ends it (no question asked), once what its pages
    // still fetch has landed: a task cut off mid-request would count as a leak.
    void EndRun() {
        if (!run)
            return;
        (void)QTest::qWaitFor([&] { return !synchronizer->IsSynchronizationInProgress(); }, 10000);
        size_t seen = 0;
        for (int quiet = 0; quiet < 3;) {
            QTest::qWait(150);
            const size_t now = server->Requests(cloudtest::Service::Vault).size();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
        run.reset();
    }
    // The program's next run; the last one ends first.
    void StartRun(bool online = true) {
        EndRun();
        server->ClearScripts();
        Online(online);
        cloud::RecentFilesContext context = files.Context();
        context.signedInAccount = [session = session]() -> std::optional<QString> {
            const QString id = session->AccountId();
            return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        };
        recent = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, files.i18n, context);
        // As the application wires it: who signs in is noted at once.
        session->OnAccountKnown([weak = std::weak_ptr<cloud::RecentFilesService>(recent)](const QString& id) {
            if (const auto known = weak.lock())
                known->NoteSignedInAccount(id);
        });
        recent->RepairStore(preferences->Get(QStringLiteral("CraftingProjectID"), QString()));
        vault = std::make_shared<cloud::Vault2API>(store, std::make_shared<cloud::VaultApiSetup>(preferences),
                                                   VaultAndLibraryServices());
        synchronizer = MakeSynchronizer();
        vaultFiles = MakeVaultFiles(*this, downloads.path());
        run = std::make_unique<HomePageFixture>(
            QSize(1280, 800),
            [this](shell::ServiceRegistry& r, const QString&) {
                // What outlives a run: the preferences and the store's folder.
                r.addInstance<core::IPreferences>(preferences);
                RegisterRecentFilesCloud(r, *this, connectivity, vaultFiles);
                r.addInstance<shell::IAppFileService>(std::make_shared<shell::AppFileService>(picker, preferences));
                // A card's Rename, Delete and Download.
                r.addSingleton<cloud::IFilesCommonActionsService>(
                    [this](shell::ServiceRegistry& s) -> std::shared_ptr<cloud::IFilesCommonActionsService> {
                        cloud::FilesCommonActionsContext context;
                        context.clock = files.clock;
                        return std::make_shared<cloud::FilesCommonActionsService>(
                            files.i18n, s.resolve<shell::IPageDialogService>(), s.resolve<shell::IDialogService>(),
                            vaultFiles, preferences, recent, context);
                    });
            },
            HomePageFixture::UnitsDialog::StandIn, HomePageFixture::Editor::App, HomePageFixture::Recent::App,
            QStringList{QStringLiteral("CraftingMachineVaultPage")});
        // The editor's first arrival would show the help information once per installation.
        preferences->Set(QStringLiteral("HelpInfoPopupShown"), true);
    }
    // Offline: no network, and the vault answers nothing a synchronisation could take.
    void Online(bool online) {
        network->Set(online ? cloud::NetworkAccess::Internet : cloud::NetworkAccess::None, online);
        if (!online)
            Fault(cloudtest::Service::Vault, QString(), [](cloudtest::FaultScript& s) { s.status = 503; },
                  cloudtest::FaultScript::Always);
    }

    editor::CraftingMachineCanvasPageViewModel* Editor() const {
        auto* canvas = run ? qobject_cast<editor::EditorCanvasItem*>(run->harness->Find("CanvasView")) : nullptr;
        return canvas ? canvas->ViewModel() : nullptr;
    }
    bool WaitForEditor() {
        const bool arrived = QTest::qWaitFor([&] { return Editor() != nullptr; }, 10000);
        run->harness->Settle();
        return arrived;
    }
    int Objects() const { return int(Editor()->CraftingDocument()->RootElement()->Children().size()); }
    // One more square, to the right of the others.
    void AddShape() {
        const int x = 10 + 30 * Objects();
        const std::string path = "M" + std::to_string(x) + " 10 L" + std::to_string(x + 20) + " 10 L" +
                                 std::to_string(x + 20) + " 30 Z";
        ASSERT_TRUE(Editor()->EditDocument([&](document::ICraftingDocument& doc) {
            doc.AddPath(path, document::CraftingDocumentRGB{200, 30, 30}, document::FillRule::nonzero, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt);
            return true;
        }));
    }
    QString DesignPath(const QString& name) const { return designs.filePath(name + QStringLiteral(".kyx")); }

    // A new project of `shapes` squares, saved with Save As as the file `name`.
    void NewProjectSavedAs(const QString& name, int shapes = 1) { NewProjectSavedAsFile(DesignPath(name), shapes); }
    void NewProjectSavedAsFile(const QString& path, int shapes = 1) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Untitled"));
        parameters.Add(QStringLiteral("NewProjectSize"), QVariant::fromValue(editor::NewProjectSize{300, 300}));
        ASSERT_TRUE(run->harness->Navigate(kEditor, parameters).Success);
        ASSERT_TRUE(WaitForEditor());
        for (int i = 0; i < shapes; ++i)
            AddShape();
        picker->answer = path;
        ASSERT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
    }
    // The saved file opened by one road.
    void OpenSaved(CardsRoad road, const QString& name) {
        const QString path = DesignPath(name);
        switch (road) {
        case CardsRoad::FromDevice: {
            ASSERT_NE(run->OpenHome(), nullptr);
            run->picker->answers.push_back(path);
            ASSERT_EQ(Wait(run->home->Open()), editor::OpenResult::ok);
            break;
        }
        case CardsRoad::CommandLine: {
            // What the program is started with for `stitchwork <path>` or the file association.
            auto document = std::make_shared<document::CraftingDocument>();
            std::istringstream stream(storetest::ReadFile(path).toStdString());
            document->OpenKYX(stream);
            shell::NavigationParameters parameters;
            parameters.Add(QStringLiteral("SetNewProjectName"), QFileInfo(path).completeBaseName());
            parameters.Add(QStringLiteral("CraftingDocument"),
                           QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(document)));
            parameters.Add(QStringLiteral("FolderPath"), QFileInfo(path).absolutePath());
            ASSERT_TRUE(run->harness->Navigate(kEditor, parameters).Success);
            break;
        }
        case CardsRoad::VaultCard: {
            ASSERT_NE(run->OpenHome(), nullptr);
            pages::RecentFilesViewModel* panel = Panel();
            ASSERT_NE(panel, nullptr);
            cloud::FileCardViewModel* card = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (card = CardTitled(name)) != nullptr; }, 10000));
            panel->SelectItem(card);
            Wait(panel->OnOpenInCanvasCommand());
            break;
        }
        case CardsRoad::Autosave: {
            // As the loading page reopens the last run's work.
            const QString id = preferences->Get(QStringLiteral("CraftingProjectID"), QString());
            ASSERT_TRUE(recent->HasAutoSaveFile(id));
            const cloud::ProjectInformation info = recent->GetAutoSaveFileInfo(id);
            Wait(recent->OpenInCanvas(run->harness->Registry().resolve<shell::INavigationService>(),
                                      QStringLiteral("/NavigationPage/CraftingMachineHomePage/CraftingMachineCanvasPage"),
                                      recent->GetAutoSaveFilePath(id), info.Name.value_or(QString()),
                                      info.FolderPath.value_or(QString())));
            break;
        }
        }
        ASSERT_TRUE(WaitForEditor());
    }
    // Save; a picker shown is answered with the file `name`.
    void SaveAnswering(const QString& name) {
        picker->answer = DesignPath(name);
        ASSERT_TRUE(Wait(Editor()->Files()->OnFileSave()));
    }

    // Save as a user does who takes what the dialog offers: the offered name
    // in the folder the dialog starts in.
    void SaveTakingTheOffer(bool saveAs = false) {
        picker->whileAsked = [this] { picker->answer = QDir(StartFolder()).filePath(QFileInfo(picker->suggested).fileName()); };
        const bool saved = Wait(saveAs ? Editor()->Files()->OnFileSaveAs() : Editor()->Files()->OnFileSave());
        picker->whileAsked = nullptr;
        ASSERT_TRUE(saved);
    }
    // Where the save dialog starts for the last offer.
    QString StartFolder() const {
        return shell::FileDialogFolders(preferences)
            .ForSaving(picker->suggested, QStringLiteral("KYX File"), {QStringLiteral(".kyx")})
            .folder;
    }
    // The folder the dialogs used last, as a pick there leaves it.
    void LastFolderUsed(const QDir& dir) {
        shell::FileDialogFolders(preferences).Remember({QStringLiteral(".kyx")}, dir.filePath(QStringLiteral("x.kyx")));
    }
    // The recent card of a vault copy opened in the editor.
    void OpenCardOf(const QString& copy) {
        ASSERT_NE(run->OpenHome(), nullptr);
        pages::RecentFilesViewModel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        cloud::FileCardViewModel* card = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (card = CardOf(copy)) != nullptr; }, 10000));
        panel->SelectItem(card);
        Wait(panel->OnOpenInCanvasCommand());
        ASSERT_TRUE(WaitForEditor());
    }
    cloud::FileCardViewModel* CardOf(const QString& copy) const {
        pages::RecentFilesViewModel* panel = Panel();
        for (int i = 0; panel && i < panel->RecentFiles()->Count(); ++i) {
            if (panel->RecentFiles()->At(i)->FileId() == copy)
                return panel->RecentFiles()->At(i);
        }
        return nullptr;
    }
    // Types the answer into the open name prompt and accepts it.
    void AnswerPrompt(const QString& text) {
        QQuickItem* input = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (input = run->harness->Find(QStringLiteral("alertInput"))) && input->isVisible(); }, 5000));
        input->setProperty("text", QString());
        run->harness->Click(input);
        run->harness->Type(text);
        run->harness->Click(run->harness->Find(QStringLiteral("alertAccept")));
    }
    // The store's recent projects saved as the file <dir>/<name>.kyx.
    std::vector<cloud::ProjectInformation> ProjectsOfFile(const QDir& dir, const QString& name) const {
        std::vector<cloud::ProjectInformation> projects;
        const QString recentFolder = files.root + QStringLiteral("/ready-to-sync/");
        for (const QString& sidecar : QDir(recentFolder).entryList({"*.json"})) {
            auto info = cloud::ProjectInformation::FromJson(storetest::ReadFile(recentFolder + sidecar),
                                                            QTimeZone("Europe/Berlin"));
            if (info && info->Name == name &&
                cloud::ProjectStoreFolder::SameUserFolder(info->FolderPath.value_or(QString()), dir.absolutePath()))
                projects.push_back(std::move(*info));
        }
        return projects;
    }
    // Their vault copies ("" for none yet).
    QStringList CopiesOfFile(const QDir& dir, const QString& name) const {
        QStringList copies;
        for (const cloud::ProjectInformation& info : ProjectsOfFile(dir, name))
            copies << info.FileUploadId.value_or(QString());
        return copies;
    }
    // What the vault holds under a copy's id (none once it is gone or in the trash).
    std::optional<QByteArray> VaultContent(const QString& copy) const {
        for (const auto& file : server->Vault().Files(kEmail)) {
            if (file.id == copy && !file.inTrash)
                return file.content;
        }
        return std::nullopt;
    }

    pages::RecentFilesViewModel* Panel() const {
        QQuickItem* view = run->harness->Find(QStringLiteral("RecentFilesViewModel"));
        return view ? view->property("vm").value<pages::RecentFilesViewModel*>() : nullptr;
    }
    cloud::FileCardViewModel* CardTitled(const QString& title) const {
        pages::RecentFilesViewModel* panel = Panel();
        for (int i = 0; panel && i < panel->RecentFiles()->Count(); ++i) {
            if (panel->RecentFiles()->At(i)->Title() == title)
                return panel->RecentFiles()->At(i);
        }
        return nullptr;
    }
    // The home page of a new run, once its panel shows `count` cards; their titles, sorted.
    QString CardsAtHome(int count) {
        EXPECT_NE(run->OpenHome(), nullptr);
        pages::RecentFilesViewModel* panel = Panel();
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return {};
        // The panel's own synchronisation on entry runs first.
        (void)QTest::qWaitFor([&] { return panel->RecentFiles()->Count() >= count && !panel->IsShowingSyncSpinner(); },
                              10000);
        QTest::qWait(300);
        QStringList titles;
        for (int i = 0; i < panel->RecentFiles()->Count(); ++i)
            titles << panel->RecentFiles()->At(i)->Title();
        titles.sort();
        return titles.join(QStringLiteral(", "));
    }
    // The live vault copies of that name, their contents.
    QList<QByteArray> LiveCopies(const QString& name) const { return server->Vault().LiveContents(kEmail, name); }
    // The store's recent projects (uploaded or not) under that name.
    int StoreEntries(const QString& name) const {
        int entries = 0;
        for (const QString& sidecar : QDir(files.root + QStringLiteral("/ready-to-sync")).entryList({"*.json"})) {
            const auto info = cloud::ProjectInformation::FromJson(
                storetest::ReadFile(files.root + QStringLiteral("/ready-to-sync/") + sidecar), QTimeZone("Europe/Berlin"));
            entries += info && info->Name == name;
        }
        return entries;
    }
    // The owners they name ("" for none).
    QStringList OwnersOfFile(const QDir& dir, const QString& name) const {
        QStringList owners;
        for (const cloud::ProjectInformation& info : ProjectsOfFile(dir, name))
            owners << info.ownerId.value_or(QString());
        return owners;
    }
    // A start straight into the editor, as a double click makes it: a new
    // process whose session holds nothing until the saved sign-in is read.
    void StartFromADoubleClick(const QString& name, bool online = true) {
        StartRun(online);
        session->Clear();
        OpenSaved(CardsRoad::CommandLine, name);
    }
    // Working pairs left at the store's root.
    QStringList WorkingPairs() const { return QDir(files.root).entryList({"*.kyx"}, QDir::Files); }
    // A new account state for the next case: its vault and the store emptied.
    // A fresh store whose run saved `name` and left unsaved work after it, cut
    // in half as a kill during its write leaves it when `cut`; the work's bytes
    // ("" when there is no working pair).
    QByteArray LastRunsWork(const QString& name, bool cut) {
        ForgetAll();
        StartRun();
        NewProjectSavedAs(name);
        AddShape();
        Editor()->Files()->FlushAutoSave();
        if (WorkingPairs().size() != 1)
            return {};
        const QString pair = files.root + u'/' + WorkingPairs().value(0);
        QByteArray work = storetest::ReadFile(pair);
        if (cut)
            work.truncate(work.size() / 2);
        storetest::WriteFile(pair, work);
        return work;
    }
    void ForgetAll() {
        EndRun();
        server->Vault().Forget(kEmail);
        QDir(files.root).removeRecursively();
        preferences->Remove(QStringLiteral("CraftingProjectID"));
    }

    QTemporaryDir downloads;
    QDir designs{folder.filePath(QStringLiteral("Designs"))};
    QDir others{folder.filePath(QStringLiteral("Others"))};
    std::shared_ptr<cloud::VaultFileService> vaultFiles;
    std::shared_ptr<cloud::AppConnectivityService> connectivity =
        std::make_shared<cloud::AppConnectivityService>(network, aggregator);
    std::shared_ptr<testing_support::ScriptedSavePicker> picker = std::make_shared<testing_support::ScriptedSavePicker>();
    std::unique_ptr<HomePageFixture> run;
};

// Saved with Save As in one run, then opened by each road in the next run and
// saved twice (the first Save asks where: the same file, in its own folder):
// the next run's Recent shows one card, which opens the newest content, and
// the vault and the store hold one copy of the file. Offline the store holds
// one entry, and the vault gets the newest content once online.
TEST_F(ProjectCards, OneFileSavedAgainInTheNextRunKeepsOneCardAndOneVaultCopyWithTheNewestContent) {
    const struct {
        const char* name;
        CardsRoad road;
        bool online;
        const char* suggested; // the first Save's picker offer, in the folder of designs when a path
    } cases[] = {
        {"from the device", CardsRoad::FromDevice, true, "/walk.kyx"},
        {"from the command line", CardsRoad::CommandLine, true, "/walk.kyx"},
        {"from the vault's card", CardsRoad::VaultCard, true, "/walk.kyx"},
        {"from the autosave reopened at the start", CardsRoad::Autosave, true, "/walk.kyx"},
        {"from the device, offline", CardsRoad::FromDevice, false, "/walk.kyx"},
    };
    const QString walk = QStringLiteral("walk");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetAll();
        StartRun(c.online);
        NewProjectSavedAs(walk);
        if (c.road == CardsRoad::Autosave) {
            AddShape(); // left unsaved when the run ends
            Editor()->Files()->FlushAutoSave();
        }
        const int before = Objects();

        StartRun(c.online);
        OpenSaved(c.road, walk);
        ASSERT_EQ(Objects(), before);
        AddShape();
        picker->asked = 0;
        SaveAnswering(walk);
        EXPECT_EQ(picker->asked, 1) << "the first Save asks where";
        const QString suggested = QString::fromLatin1(c.suggested);
        EXPECT_EQ(picker->suggested, suggested.startsWith('/') ? designs.absolutePath() + suggested : suggested);
        AddShape();
        SaveAnswering(walk);
        EXPECT_EQ(picker->asked, 1) << "Save wrote over the file";
        const int newest = Objects();
        const QByteArray saved = storetest::ReadFile(DesignPath(walk));
        EXPECT_EQ(StoreEntries(walk), 1);
        EXPECT_EQ(WorkingPairs(), QStringList()) << "the reopened work went with its save";
        if (!c.online) {
            EXPECT_TRUE(LiveCopies(walk).isEmpty()) << "nothing reached the vault";
            StartRun(false);
            EXPECT_EQ(CardsAtHome(1), "walk") << "one card offline";
        }

        StartRun(true);
        EXPECT_EQ(CardsAtHome(1), "walk");
        const QList<QByteArray> copies = LiveCopies(walk);
        EXPECT_EQ(copies.size(), 1);
        EXPECT_TRUE(copies.contains(saved)) << "the vault holds the newest content";
        EXPECT_EQ(StoreEntries(walk), 1);
        OpenSaved(CardsRoad::VaultCard, walk);
        EXPECT_EQ(Objects(), newest) << "the card opens the newest content";
    }
}

// Save As to another name makes a second file: the first keeps its card and
// vault copy with its own content, whether it was opened from its vault card
// or from the device (after a Save of its own).
TEST_F(ProjectCards, SaveAsToAnotherNameLeavesTwoCardsWithTheirOwnContents) {
    const struct {
        const char* name;
        CardsRoad road;
    } cases[] = {
        {"from the vault's card", CardsRoad::VaultCard},
        {"from the device", CardsRoad::FromDevice},
    };
    const QString walk = QStringLiteral("walk"), walk3 = QStringLiteral("walk3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetAll();
        StartRun();
        NewProjectSavedAs(walk);

        StartRun();
        OpenSaved(c.road, walk);
        if (c.road == CardsRoad::FromDevice) {
            AddShape();
            SaveAnswering(walk);
        }
        const QByteArray first = storetest::ReadFile(DesignPath(walk));
        AddShape();
        picker->answer = DesignPath(walk3);
        ASSERT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
        const QByteArray second = storetest::ReadFile(DesignPath(walk3));
        ASSERT_FALSE(first == second);

        StartRun();
        EXPECT_EQ(CardsAtHome(2), "walk, walk3");
        const QList<QByteArray> walks = LiveCopies(walk), walks3 = LiveCopies(walk3);
        EXPECT_EQ(walks.size(), 1);
        EXPECT_EQ(walks3.size(), 1);
        EXPECT_TRUE(walks.value(0) == first) << "walk keeps its own content";
        EXPECT_TRUE(walks3.value(0) == second);
        EXPECT_EQ(StoreEntries(walk), 1);
        EXPECT_EQ(StoreEntries(walk3), 1);
    }
}

// A project never saved, its run killed: the next run reopens the work, and
// saved as r.kyx it is one card and one vault copy; its working pair went with
// the save, so no "Untitled" comes at the start after.
TEST_F(ProjectCards, ARecoveredProjectSavedLeavesOneCard) {
    ForgetAll();
    StartRun();
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Untitled"));
    parameters.Add(QStringLiteral("NewProjectSize"), QVariant::fromValue(editor::NewProjectSize{300, 300}));
    ASSERT_TRUE(run->harness->Navigate(kEditor, parameters).Success);
    ASSERT_TRUE(WaitForEditor());
    for (int i = 0; i < 3; ++i)
        AddShape();
    Editor()->Files()->FlushAutoSave();
    ASSERT_EQ(WorkingPairs().size(), 1);

    StartRun();
    OpenSaved(CardsRoad::Autosave, QString());
    ASSERT_EQ(Objects(), 3) << "the work is back";
    picker->answer = DesignPath(QStringLiteral("r"));
    ASSERT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
    EXPECT_EQ(WorkingPairs(), QStringList()) << "the recovered pair went with the save";

    StartRun();
    EXPECT_EQ(CardsAtHome(1), "r");
    EXPECT_EQ(LiveCopies(QStringLiteral("r")).size(), 1);
    EXPECT_TRUE(LiveCopies(QStringLiteral("Untitled")).isEmpty());
    EXPECT_EQ(StoreEntries(QStringLiteral("Untitled")), 0);
}

// Two files of the same name in two folders, each with its card and vault
// copy. Each card opens its own file: the first Save offers that file in its
// folder (not the folder used last, the other file's), and saving there
// updates only that file's copy; the other file keeps its design, card and copy.
TEST_F(ProjectCards, SameNamedFilesInTwoFoldersEachSaveFromTheirOwnCardIntoTheirOwnFileAndCopy) {
    const struct {
        const char* name;
        int opened; // 0: the file in Designs, 1: the one in Others
    } cases[] = {
        {"the card of the file in the first folder", 0},
        {"the card of the file in the second folder", 1},
    };
    const QString c = QStringLiteral("c");
    const QDir* dirs[] = {&designs, &others};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ForgetAll();
        StartRun();
        NewProjectSavedAsFile(designs.filePath("c.kyx"), 1);
        StartRun();
        NewProjectSavedAsFile(others.filePath("c.kyx"), 2);
        const QDir& own = *dirs[k.opened];
        const QDir& other = *dirs[1 - k.opened];
        const QString ownCopy = CopiesOfFile(own, c).value(0), otherCopy = CopiesOfFile(other, c).value(0);
        ASSERT_FALSE(ownCopy.isEmpty());
        ASSERT_FALSE(otherCopy.isEmpty());
        ASSERT_NE(ownCopy, otherCopy);
        const QByteArray otherDesign = storetest::ReadFile(other.filePath("c.kyx"));

        StartRun();
        LastFolderUsed(other);
        OpenCardOf(ownCopy);
        EXPECT_EQ(Objects(), k.opened + 1) << "the card opens its own file's design";
        run->harness->Screenshot(QStringLiteral("project-cards-opened-%1").arg(k.opened));
        AddShape();
        picker->asked = 0;
        SaveTakingTheOffer();
        EXPECT_EQ(picker->asked, 1);
        EXPECT_EQ(picker->suggested, own.filePath("c.kyx"));
        EXPECT_EQ(StartFolder(), own.absolutePath()) << "the dialog starts in the card's folder";
        const QByteArray saved = storetest::ReadFile(own.filePath("c.kyx"));
        EXPECT_EQ(storetest::ReadFile(other.filePath("c.kyx")), otherDesign) << "the other file keeps its design";

        StartRun();
        EXPECT_EQ(CardsAtHome(2), "c, c");
        run->harness->Screenshot(QStringLiteral("project-cards-two-folders-%1").arg(k.opened));
        EXPECT_EQ(CopiesOfFile(own, c), QStringList{ownCopy}) << "the copy was updated in place";
        EXPECT_EQ(CopiesOfFile(other, c), QStringList{otherCopy});
        EXPECT_EQ(VaultContent(ownCopy), saved);
        EXPECT_EQ(VaultContent(otherCopy), otherDesign);
        EXPECT_EQ(LiveCopies(c).size(), 2);
    }
}

// A card's design saved to a file of its own (by Save, whose first pick
// answers with a new file, or by Save As), then saved twice more: the new
// file gets its card and copy with the newest design; the card's file keeps
// its card and copy with its own design.
TEST_F(ProjectCards, ACardSavedToANewFileLeavesBothFilesTheirCardsAndCopies) {
    const struct {
        const char* name;
        bool saveAs;
    } cases[] = {
        {"Save answered with a new file", false},
        {"Save As", true},
    };
    const QString a = QStringLiteral("a");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ForgetAll();
        StartRun();
        NewProjectSavedAsFile(designs.filePath("a.kyx"));
        StartRun();
        NewProjectSavedAsFile(others.filePath("b.kyx"), 2);
        const QByteArray first = storetest::ReadFile(designs.filePath("a.kyx"));
        const QString copy = CopiesOfFile(designs, a).value(0);
        ASSERT_FALSE(copy.isEmpty());

        StartRun();
        OpenCardOf(copy);
        AddShape();
        picker->answer = others.filePath("a.kyx");
        ASSERT_TRUE(Wait(k.saveAs ? Editor()->Files()->OnFileSaveAs() : Editor()->Files()->OnFileSave()));
        for (int i = 0; i < 2; ++i) {
            AddShape();
            picker->asked = 0;
            SaveAnswering(QStringLiteral("unasked"));
            EXPECT_EQ(picker->asked, 0) << "Save writes over the new file";
        }
        const QByteArray newest = storetest::ReadFile(others.filePath("a.kyx"));
        EXPECT_EQ(storetest::ReadFile(designs.filePath("a.kyx")), first);

        StartRun();
        EXPECT_EQ(CardsAtHome(3), "a, a, b");
        EXPECT_EQ(CopiesOfFile(designs, a), QStringList{copy});
        EXPECT_EQ(VaultContent(copy), first) << "the card's file keeps its own design in its copy";
        const QStringList newCopies = CopiesOfFile(others, a);
        ASSERT_EQ(newCopies.size(), 1);
        EXPECT_EQ(VaultContent(newCopies.value(0)), newest);
        EXPECT_EQ(LiveCopies(a).size(), 2);
    }
}

// Rename, then Save. The editor's Rename names the project anew: its Save
// offers the new name in the file's folder and makes that file its own card
// and copy, and the first file keeps its own. A card's Rename names the
// file's project here anew with its copy: the Save updates that copy, and the
// first file, opened from the device and saved later, gets a card and copy
// of its own without taking the renamed one's.
TEST_F(ProjectCards, RenameThenSaveLeavesOneCardAndOneCopyPerFile) {
    const struct {
        const char* name;
        bool onTheCard;
    } cases[] = {
        {"the editor's Rename", false},
        {"the card's Rename", true},
    };
    const QString r = QStringLiteral("r"), rnew = QStringLiteral("rnew");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ForgetAll();
        StartRun();
        NewProjectSavedAs(r);
        const QByteArray first = storetest::ReadFile(DesignPath(r));
        const QString copy = CopiesOfFile(designs, r).value(0);
        ASSERT_FALSE(copy.isEmpty());

        StartRun();
        LastFolderUsed(others);
        if (k.onTheCard) {
            ASSERT_NE(run->OpenHome(), nullptr);
            cloud::FileCardViewModel* card = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (card = CardOf(copy)) != nullptr; }, 10000));
            Panel()->SelectItem(card);
            Panel()->RenameCommand();
            AnswerPrompt(rnew);
            ASSERT_TRUE(QTest::qWaitFor([&] { return card->Title() == rnew; }, 5000));
            run->harness->Settle();
            OpenCardOf(copy);
        } else {
            OpenCardOf(copy);
            auto renaming = Editor()->Files()->OnFileRename();
            AnswerPrompt(rnew);
            ASSERT_TRUE(Wait(std::move(renaming)));
        }
        AddShape();
        SaveTakingTheOffer();
        EXPECT_EQ(picker->suggested, DesignPath(rnew)) << "the new name in the file's folder";
        const QByteArray renamed = storetest::ReadFile(DesignPath(rnew));
        EXPECT_EQ(storetest::ReadFile(DesignPath(r)), first);

        StartRun();
        if (k.onTheCard) {
            EXPECT_EQ(CardsAtHome(1), "rnew");
            EXPECT_EQ(CopiesOfFile(designs, rnew), QStringList{copy}) << "the renamed copy was updated in place";
            EXPECT_EQ(CopiesOfFile(designs, r), QStringList());
            EXPECT_EQ(VaultContent(copy), renamed);
            // The first file again, from the device.
            OpenSaved(CardsRoad::FromDevice, r);
            AddShape();
            SaveTakingTheOffer();
            EXPECT_EQ(picker->suggested, DesignPath(r));
            const QByteArray again = storetest::ReadFile(DesignPath(r));
            StartRun();
            EXPECT_EQ(CardsAtHome(2), "r, rnew");
            EXPECT_EQ(VaultContent(copy), renamed) << "the renamed file keeps its copy";
            EXPECT_EQ(LiveCopies(r), QList<QByteArray>{again});
        } else {
            EXPECT_EQ(CardsAtHome(2), "r, rnew");
            EXPECT_EQ(CopiesOfFile(designs, r), QStringList{copy});
            EXPECT_EQ(VaultContent(copy), first) << "the first file keeps its copy";
            EXPECT_EQ(LiveCopies(rnew), QList<QByteArray>{renamed});
        }
        EXPECT_EQ(LiveCopies(rnew), QList<QByteArray>{renamed});
    }
}

// The vault page's card of a file saved here, after signing out and in
// again, opens as that file: the first Save offers it in its folder and
// updates its copy in place.
TEST_F(ProjectCards, AVaultPageCardAfterSigningOutAndInSavesIntoItsOwnFile) {
    ForgetAll();
    StartRun();
    NewProjectSavedAsFile(others.filePath("f.kyx"));
    const QString copy = CopiesOfFile(others, QStringLiteral("f")).value(0);
    ASSERT_FALSE(copy.isEmpty());
    EndRun();
    Wait(api->Logout());
    ASSERT_TRUE(SignIn());

    StartRun();
    LastFolderUsed(designs);
    ASSERT_NE(run->OpenHome(), nullptr);
    ASSERT_TRUE(run->harness->Navigate(QStringLiteral("CraftingMachineVaultPage")).Success);
    auto* page = qobject_cast<pages::CraftingMachineVaultPageViewModel*>(run->harness->Navigation().TopViewModel());
    ASSERT_NE(page, nullptr);
    // The user picks the album "Recent" in the page's tree.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->AlbumTreeNode() != nullptr; }, 10000));
    controls::AppTreeNode* recentAlbum = nullptr;
    for (auto* child : page->AlbumTreeNode()->Children()) {
        if (auto* node = dynamic_cast<controls::AppTreeNode*>(child); node && node->ItemClassId() == "RECENT")
            recentAlbum = node;
    }
    ASSERT_NE(recentAlbum, nullptr);
    Wait(page->OnSelectedAlbumCommand(recentAlbum));
    cloud::FileCardViewModel* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int i = 0; i < page->VaultFiles()->Count() && !card; ++i)
                card = page->VaultFiles()->At(i)->FileId() == copy ? page->VaultFiles()->At(i) : nullptr;
            return card != nullptr;
        },
        10000));
    run->harness->Settle();
    run->harness->Screenshot("project-cards-vault-page-card");
    page->OnSelectItemCommand(card);
    Wait(page->OnOpenInCanvasCommand());
    ASSERT_TRUE(WaitForEditor());
    AddShape();
    SaveTakingTheOffer();
    EXPECT_EQ(picker->suggested, others.filePath("f.kyx"));
    EXPECT_EQ(StartFolder(), others.absolutePath());
    const QByteArray saved = storetest::ReadFile(others.filePath("f.kyx"));
    EXPECT_FALSE(QFileInfo::exists(designs.filePath("f.kyx")));

    StartRun();
    EXPECT_EQ(CardsAtHome(1), "f");
    EXPECT_EQ(CopiesOfFile(others, QStringLiteral("f")), QStringList{copy});
    EXPECT_EQ(VaultContent(copy), saved);
}

// Work autosaved after the last save (or after opening the card, before any
// save) whose run ended, and which is not reopened: the home page takes it up
// as work of its own, or, left behind by a new project, the next start does.
// The file's copy keeps the saved design; the work reaches the vault as a
// copy of its own.
TEST_F(ProjectCards, AnAutosaveThatIsNotReopenedIsNeverSentOverTheSavedCopy) {
    const struct {
        const char* name;
        bool openedFromTheCard;
        bool leftForANewProject;
    } cases[] = {
        {"edited after its save", false, false},
        {"opened from its card and edited", true, false},
        {"opened from its card, edited and left for a new project", true, true},
    };
    const QString w = QStringLiteral("w");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ForgetAll();
        StartRun();
        NewProjectSavedAs(w);
        const QByteArray saved = storetest::ReadFile(DesignPath(w));
        const QString copy = CopiesOfFile(designs, w).value(0);
        ASSERT_FALSE(copy.isEmpty());
        if (k.openedFromTheCard) {
            StartRun();
            OpenCardOf(copy);
        }
        AddShape();
        Editor()->Files()->FlushAutoSave();
        ASSERT_EQ(WorkingPairs().size(), 1);
        const QByteArray work = storetest::ReadFile(files.root + u'/' + WorkingPairs().value(0));
        if (k.leftForANewProject) {
            shell::NavigationParameters parameters;
            parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Untitled"));
            parameters.Add(QStringLiteral("NewProjectSize"), QVariant::fromValue(editor::NewProjectSize{300, 300}));
            ASSERT_TRUE(run->harness->Navigate(kEditor, parameters).Success);
            ASSERT_TRUE(WaitForEditor());
        }

        StartRun();
        EXPECT_EQ(CardsAtHome(2), "w, w");
        // Taken up by the home page, the work is said to be the newest card.
        testing_support::AlertAnswering answering;
        answering.expected = k.leftForANewProject ? 0 : 1;
        answering.waitMs = 5000;
        const QStringList said = testing_support::AnswerAlerts(*run->harness, answering);
        EXPECT_EQ(said, k.leftForANewProject ? QStringList()
                                             : QStringList{"|The unsaved work of your last session is now a card of "
                                                           "its own: the newest \"w\".|OK"});
        EXPECT_EQ(WorkingPairs(), QStringList());
        EXPECT_EQ(VaultContent(copy), saved) << "the saved copy keeps the saved design";
        const QList<QByteArray> copies = LiveCopies(w);
        EXPECT_EQ(copies.size(), 2);
        EXPECT_TRUE(copies.contains(work)) << "the work has a copy of its own";
        EXPECT_TRUE(CopiesOfFile(designs, w).contains(copy));
    }
}

// A file with a card, saved once from a start straight into the editor:
// its card and its vault copy are updated (no second of either) and the entry
// names the account it was saved under.
TEST_F(ProjectCards, ADoubleClickedFileWithACardSavedOnceUpdatesItsCardAndCopy) {
    const QString walk = QStringLiteral("walk");
    ForgetAll();
    StartRun();
    NewProjectSavedAs(walk);
    const QString copy = CopiesOfFile(designs, walk).value(0);
    ASSERT_FALSE(copy.isEmpty());

    StartFromADoubleClick(walk);
    AddShape();
    SaveAnswering(walk);
    const QByteArray saved = storetest::ReadFile(DesignPath(walk));
    EXPECT_EQ(StoreEntries(walk), 1);
    EXPECT_EQ(OwnersOfFile(designs, walk), QStringList{account});
    EXPECT_TRUE(QTest::qWaitFor([&] { return VaultContent(copy) == saved; }, 10000)) << "its copy is updated";
    EXPECT_EQ(CopiesOfFile(designs, walk), QStringList{copy});
    EXPECT_EQ(LiveCopies(walk).size(), 1);

    StartRun();
    EXPECT_EQ(CardsAtHome(1), "walk");
    EXPECT_EQ(StoreEntries(walk), 1);
}

// Work saved twice from a start straight into the editor while the cloud is
// away, then the other account signs in over the same data folder: nothing of
// it reaches that account's vault or shows on its Home; back, its own account
// gets its newest design. Both ways round.
TEST_F(ProjectCards, WorkSavedFromADoubleClickStaysWithItsAccountBothWays) {
    const QString bea = QStringLiteral("bea@example.test");
    ASSERT_TRUE(server->Accounts().Register("Bea", "Baker", bea, kPassword, kPassword).isEmpty());
    const QString x = QStringLiteral("x");
    const struct {
        const char* name;
        QString first;
        QString second;
    } cases[] = {{"Ada, then Bea", kEmail, bea}, {"Bea, then Ada", bea, kEmail}};
    const auto signInAs = [&](const QString& email) {
        EndRun();
        Wait(api->Logout());
        ASSERT_TRUE(Wait(api->Login(email, kPassword)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetAll();
        server->Vault().Forget(bea);
        signInAs(c.first);
        StartRun();
        NewProjectSavedAs(x);
        ASSERT_EQ(server->Vault().LiveContents(c.first, x).size(), 1);

        StartFromADoubleClick(x, false);
        AddShape();
        SaveAnswering(x);
        AddShape();
        SaveAnswering(x);
        const QByteArray newest = storetest::ReadFile(DesignPath(x));
        signInAs(c.second);
        StartRun();
        EXPECT_EQ(CardsAtHome(0), "") << "nothing of it on the other account's Home";
        (void)QTest::qWaitFor([&] { return !synchronizer->IsSynchronizationInProgress(); }, 10000);
        EXPECT_TRUE(server->Vault().Files(c.second).empty()) << "nor in its vault";

        signInAs(c.first);
        StartRun();
        EXPECT_EQ(CardsAtHome(1), "x");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return server->Vault().LiveContents(c.first, x) == QList<QByteArray>{newest}; }, 10000))
            << "its own account gets the newest design, as one copy";
    }
}

// Recovered work cut on disk (a kill during its write): the start's reopening
// says in the window which work does not open, why, and where it is kept; it
// is kept there, not taken up as a card or sent to the vault.
TEST_F(ProjectCards, RecoveredWorkThatDoesNotOpenIsKeptAsideAndSaid) {
    const QString w = QStringLiteral("w");
    const QByteArray cut = LastRunsWork(w, true);
    ASSERT_FALSE(cut.isEmpty());

    StartRun();
    const QString id = preferences->Get(QStringLiteral("CraftingProjectID"), QString());
    ASSERT_TRUE(recent->HasAutoSaveFile(id));
    const cloud::ProjectInformation info = recent->GetAutoSaveFileInfo(id);
    // The application's store speaks through the window's dialogs.
    const auto store = std::make_shared<cloud::RecentFilesService>(
        run->harness->Registry().resolve<shell::IPageDialogService>(), nullptr, files.i18n, files.Context());
    QCoro::Task<> opening = store->OpenInCanvas(
        run->harness->Registry().resolve<shell::INavigationService>(),
        QStringLiteral("/NavigationPage/CraftingMachineHomePage/CraftingMachineCanvasPage"), recent->GetAutoSaveFilePath(id),
        info.Name.value_or(QString()), info.FolderPath.value_or(QString()));
    const QString kept = files.root + QStringLiteral("/work-that-did-not-open/w.kyx");
    QString shot = QStringLiteral("project-cards-recovered-work-does-not-open");
    testing_support::AlertAnswering answering;
    answering.expected = 1;
    answering.waitMs = 5000;
    answering.screenshot = &shot;
    const QStringList said = testing_support::AnswerAlerts(*run->harness, answering);
    EXPECT_EQ(said, QStringList{"Open KYX Error|The work of your last session, \"w\", does not open: File is not in "
                                "the KYX file format. It is kept at " + kept + "|OK"});
    Wait(std::move(opening));
    EXPECT_EQ(storetest::ReadFile(kept), cut);
    EXPECT_EQ(WorkingPairs(), QStringList());

    StartRun();
    EXPECT_EQ(CardsAtHome(1), "w");
    (void)QTest::qWaitFor([&] { return !synchronizer->IsSynchronizationInProgress(); }, 10000);
    EXPECT_EQ(LiveCopies(w).size(), 1) << "the cut work is not sent";
    EXPECT_EQ(StoreEntries(w), 1);
}

// Work of the last run that no editor reopens (its project id lost, so the
// start's repair takes it up, or Home takes it up): cut on disk, it is kept
// aside and the window says where, and it never reaches the vault; whole, the
// window says which card is the work.
TEST_F(ProjectCards, WorkTakenUpAtTheStartIsSaidAndKeptAsideWhenItDoesNotRead) {
    const QString w = QStringLiteral("w");
    const QString kept = files.root + QStringLiteral("/work-that-did-not-open/w.kyx");
    const QString keptSaid = "Open KYX Error|The work of your last session, \"w\", does not open: File is not in the "
                             "KYX file format. It is kept at " + kept + "|OK";
    const QString cardSaid = "|The unsaved work of your last session is now a card of its own: the newest \"w\".|OK";
    const struct {
        const char* name;
        bool byRepair;
        bool cut;
        QString said;
        QString cards;
        int copies;
    } cases[] = {{"the repair, cut", true, true, keptSaid, "w", 1},
                 {"Home, cut", false, true, keptSaid, "w", 1},
                 {"the repair, whole", true, false, cardSaid, "w, w", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray work = LastRunsWork(w, c.cut);
        ASSERT_FALSE(work.isEmpty());
        if (c.byRepair)
            preferences->Remove(QStringLiteral("CraftingProjectID"));

        StartRun();
        // As the application does once its first page shows.
        shell::FireAndForgetSafeAsync(
            cloud::TellOfWork(run->harness->Registry().resolve<shell::IPageDialogService>(), recent->TakeWorkNotices()));
        EXPECT_EQ(CardsAtHome(1), c.cards);
        QString shot = QStringLiteral("project-cards-taken-up-work-") + (c.byRepair ? "repair" : "home") +
                       (c.cut ? "-cut" : "-whole");
        testing_support::AlertAnswering answering;
        answering.expected = 1;
        answering.waitMs = 5000;
        answering.screenshot = &shot;
        EXPECT_EQ(testing_support::AnswerAlerts(*run->harness, answering), QStringList{c.said});
        EXPECT_EQ(WorkingPairs(), QStringList());
        if (c.cut) {
            EXPECT_EQ(storetest::ReadFile(kept), work);
        }
        (void)QTest::qWaitFor([&] { return LiveCopies(w).size() == c.copies; }, 5000);
        (void)QTest::qWaitFor([&] { return !synchronizer->IsSynchronizationInProgress(); }, 10000);
        EXPECT_EQ(LiveCopies(w).size(), c.copies) << "cut work is never sent";
    }
}

} // namespace
