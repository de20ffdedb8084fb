// Saving from the save-changes question asked outside the editor (the
// window's close, Sign Out) and saving under a new name, signed in to the
// local cloud on 127.9.196: the application's editor and settings pages, the
// real file service over real files (only the system's save dialog is
// scripted), project store, synchroniser and vault client, and the window's
// close question wired as the application wires it.
#include "SettingsPagesSupport.h"
#include "../cloud/StoreTestSupport.h"
#include "AlertAnswers.h"
#include "ScriptedSavePicker.h"
#include "SmallDisk.h"
#include "WaitTask.h"

#include "cloud/config/VaultApiSetup.h"
#include "cloud/files/FilesCommonActionsService.h"
#include "cloud/files/OpenFileService.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/sync/VaultSynchronizeService.h"
#include "cloud/vault/Vault2API.h"
#include "core/SystemClock.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/filmstrip/FilmStripCollection.h"
#include "editor/viewmodel/CraftingFilmstripRegion.h"
#include "editor/viewmodel/CraftingProjectFiles.h"
#include "shell/IOpenProjectSaving.h"
#include "shell/events/EventAggregator.h"
#include "shell/platform/AppFileService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QFile>

#include <sstream>

namespace {

using CloseAnswer = shell::SelectedActionForCloseProject;
using storetest::ReadFile;
using storetest::WriteFile;
using testing_support::Wait;

const QByteArray kSaveDesign =
    "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
    "xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" "
    "stroke-width=\"1\" material-color=\"#ffffff\" d=\"M60 60 L140 60 L140 140 L60 140 Z\" /></kyx>";

class SaveQuestions : public settings_pages::SettingsPagesTest {
public:
    SaveQuestions()
        : SettingsPagesTest([this](shell::ServiceRegistry& r, const QString&) {
              r.addSingleton<shell::IAppFileService>([this](shell::ServiceRegistry& s) {
                  return std::make_shared<shell::AppFileService>(picker, s.resolve<core::IPreferences>());
              });
              r.addSingleton<cloud::IRecentFilesService>([this](shell::ServiceRegistry&) { return recent; });
              r.addSingleton<cloud::IVault2API>([this](shell::ServiceRegistry&) { return vault; });
              r.addSingleton<cloud::IVaultSynchronizeService>([this](shell::ServiceRegistry&) { return synchronizer; });
              r.addSingleton<shell::EventAggregator>([this](shell::ServiceRegistry&) { return events; });
          }) {
        serverBlock = QStringLiteral("127.9.196");
    }

    void SetUp() override {
        SettingsPagesTest::SetUp();
        if (IsSkipped())
            return;
        // The editor's first arrival would show the help information once per installation.
        preferences->Set(QStringLiteral("HelpInfoPopupShown"), true);
        vault = std::make_shared<cloud::Vault2API>(store, std::make_shared<cloud::VaultApiSetup>(preferences),
                                                   VaultAndLibraryServices());
        cloud::RecentFilesContext stored;
        stored.rootFolder = folder.filePath(QStringLiteral("store"));
        stored.clock = core::SystemClock::shared();
        stored.signedInAccount = [session = session]() -> std::optional<QString> {
            return session->AccountId().isEmpty() ? std::nullopt : std::optional<QString>(session->AccountId());
        };
        recent = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, i18n, stored);
        cloud::VaultSynchronizeContext synchronizing;
        synchronizing.session = session;
        synchronizing.fetchAccount = [api = api]() -> QCoro::Task<> {
            auto fetching = api->GetUserAsync();
            co_await std::move(fetching);
        };
        synchronizing.crashReporter = &reporter;
        synchronizer = std::make_shared<cloud::VaultSynchronizeService>(recent, vault, events, synchronizing);
        // The window's question, found as the application finds it.
        makeClosePrompt = [this](shell::ServiceRegistry& r) {
            cloud::FilesCommonActionsContext context;
            context.appFileService = r.resolve<shell::IAppFileService>();
            context.clock = core::SystemClock::shared();
            context.shownPage = [this] {
                return cloud::ShownPage{harness.Navigation().TopName(), harness.Navigation().TopViewModel()};
            };
            context.openProject = [this] {
                return harness.Navigation().FindViewModel(
                    [](QObject* vm) { return qobject_cast<shell::IOpenProjectSaving*>(vm) != nullptr; });
            };
            return std::make_shared<cloud::FilesCommonActionsService>(
                r.resolve<shell::II18n>(), r.resolve<shell::IPageDialogService>(), r.resolve<shell::IDialogService>(),
                nullptr, preferences, recent, context);
        };
        ASSERT_TRUE(designs.mkpath(QStringLiteral(".")));
    }

    editor::CraftingMachineCanvasPageViewModel* Editor() {
        auto* canvas = qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView"));
        return canvas ? canvas->ViewModel() : nullptr;
    }
    // The home page, then the design opened over it as From Device (or a vault card) opens one.
    void OpenOverHome(const QByteArray& kyx, const QString& name, const QString& folderPath,
                      const QString& vaultFileId = {}) {
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/") + settings_pages::kHome).Success);
        cloud::OpenFileService opener(Navigation(), harness.Registry().resolve<shell::IPageDialogService>(), nullptr,
                                      Texts());
        std::istringstream stream(kyx.toStdString());
        Wait(opener.OpenKYXInCanvas(stream, name, folderPath, vaultFileId));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Editor() != nullptr; }, 10000));
        harness.Settle();
    }
    void Edit() {
        Editor()->CraftingDocument()->SetSelectedAll();
        ASSERT_TRUE(Editor()->EditDocument([](document::ICraftingDocument& doc) {
            return document::CraftingExtensions::TranslateElement(doc.SelectedObjects().toVector().front(), 5, 0);
        }));
    }
    QByteArray EditorKyx() {
        return QByteArray::fromStdString(
            document::ICraftingDocumentExtensions::SaveKYX(*Editor()->CraftingDocument(), false));
    }
    // The window's close question as the window asks it, answered with a click.
    CloseAnswer CloseWindowAnswering(const char* button) {
        std::optional<CloseAnswer> answer;
        harness.Registry().resolve<shell::ICloseProjectPrompt>()->ShowClosePopup().then(
            [&](CloseAnswer action) { answer = action; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return Item("closeDocumentMessage") != nullptr; }, 5000));
        ClickItem(button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
        return answer.value_or(CloseAnswer::None);
    }
    void SignOutAnswering(const char* button) {
        ASSERT_TRUE(harness.Navigate(QStringLiteral("SettingsPage")).Success);
        ClickItem("userSettingsRow");
        ASSERT_TRUE(WaitForPage(QStringLiteral("UserSettingsPage")));
        ClickItem("signOutButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Item("closeDocumentMessage") != nullptr; }, 5000));
        ClickItem(button);
        ASSERT_TRUE(WaitForPage(QStringLiteral("LoginPage"), 20000));
        // The login page shows before the sign-out has emptied the keyring: the
        // test's end must not cut it half-way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !api->LoggedIn(); }, 20000));
    }
    // Runs a save road started by `start`, which sets `done` when it ends,
    // answering each alert on the way: "title|message|button" of each.
    QStringList RunAnsweringAlerts(const std::function<void(bool& done)>& start) {
        bool done = false;
        start(done);
        testing_support::AlertAnswering how;
        how.answers = {QStringLiteral("alertAccept"), QStringLiteral("alertAccept")};
        how.expected = 1;
        how.waitMs = 10000;
        how.laterMs = 500;
        const QStringList alerts = testing_support::AnswerAlerts(harness, how);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000)) << "the road ended";
        return alerts;
    }
    // The window's close question answered with Save; its answer to the window lands in closeAnswer.
    void CloseWindowSaving(bool& done) {
        auto answer = std::make_shared<CloseAnswer>(CloseAnswer::Close);
        harness.Registry().resolve<shell::ICloseProjectPrompt>()->ShowClosePopup().then(
            [answer, &done](CloseAnswer action) {
                *answer = action;
                done = true;
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return Item("closeDocumentMessage") != nullptr; }, 5000));
        ClickItem("closeDocumentSave");
        closeAnswer = answer;
    }
    // Save answered on the sign-out question.
    void SignOutSaving(bool& done) {
        ASSERT_TRUE(harness.Navigate(QStringLiteral("SettingsPage")).Success);
        ClickItem("userSettingsRow");
        ASSERT_TRUE(WaitForPage(QStringLiteral("UserSettingsPage")));
        ClickItem("signOutButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Item("closeDocumentMessage") != nullptr; }, 5000));
        ClickItem("closeDocumentSave");
        done = true; // the question's end shows as the page it leaves
    }
    // The recent projects saved as folder/name.
    int Cards(const QString& folderPath, const QString& name) {
        return int(recent->ProjectsSavedAs(folderPath, name).size());
    }

    // The account's vault files of that name not in the trash, their contents.
    QList<QByteArray> InVault(const QString& name) const { return server->Vault().LiveContents(kEmail, name); }
    // The names of the account's vault files not in the trash, sorted.
    std::string VaultNames() const {
        QStringList names;
        for (const auto& file : server->Vault().Files(kEmail)) {
            if (!file.inTrash)
                names << file.name;
        }
        names.sort();
        return names.join(", ").toStdString();
    }

    std::shared_ptr<testing_support::ScriptedSavePicker> picker = std::make_shared<testing_support::ScriptedSavePicker>();
    std::shared_ptr<CloseAnswer> closeAnswer;
    std::shared_ptr<shell::EventAggregator> events = std::make_shared<shell::EventAggregator>();
    std::shared_ptr<cloud::Vault2API> vault;
    std::shared_ptr<cloud::RecentFilesService> recent;
    std::shared_ptr<cloud::VaultSynchronizeService> synchronizer;
    QDir designs{folder.filePath(QStringLiteral("Designs"))};
};

// A file from the device, saved once with Save (which asks where, the first
// time), changed again and saved from the question: the change is in the
// file, without asking again, and the vault holds one copy, the file's.
TEST_F(SaveQuestions, SaveInTheWindowsAndTheSignOutQuestionWritesTheDeviceFileAndKeepsOneVaultCopy) {
    const struct {
        const char* road;
        const char* name;
        std::function<void()> save;
    } roads[] = {
        {"closing the window", "walk1", [&] { EXPECT_EQ(CloseWindowAnswering("closeDocumentSave"), CloseAnswer::Save); }},
        {"signing out", "walk2", [&] { SignOutAnswering("closeDocumentSave"); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        SignInAs(kEmail, kPassword);
        const QString name = QString::fromLatin1(road.name);
        const QString path = designs.filePath(name + ".kyx");
        WriteFile(path, kSaveDesign);
        OpenOverHome(kSaveDesign, name, designs.absolutePath());
        Edit();
        picker->asked = 0;
        picker->answer = path;
        ASSERT_TRUE(Wait(Editor()->Files()->OnFileSave()));
        ASSERT_EQ(picker->asked, 1) << "the first Save asks where";
        ASSERT_TRUE(ReadFile(path) == EditorKyx());
        Edit();
        const QByteArray changed = EditorKyx();
        ASSERT_FALSE(ReadFile(path) == changed);

        road.save();
        EXPECT_TRUE(ReadFile(path) == changed) << "the file holds the change";
        EXPECT_EQ(picker->asked, 1) << "Save wrote over the file without asking";
        const QList<QByteArray> copies = InVault(name);
        EXPECT_EQ(copies.size(), 1) << "one vault copy";
        EXPECT_TRUE(copies.value(0) == changed) << "the file's";
    }
}

// Closing a project never saved: Save asks where (a cancel keeps the window
// open and writes nothing), then writes the file under the name chosen.
TEST_F(SaveQuestions, SaveOnClosingAnUntitledProjectAsksWhereFirst) {
    SignInAs(kEmail, kPassword);
    ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/") + settings_pages::kHome).Success);
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Untitled"));
    auto design = std::make_shared<document::CraftingDocument>();
    std::istringstream stream(kSaveDesign.toStdString());
    design->OpenKYX(stream);
    parameters.Add(QStringLiteral("CraftingDocument"),
                   QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(design)));
    ASSERT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor() != nullptr; }, 10000));
    Edit();

    picker->answer.reset();
    EXPECT_EQ(CloseWindowAnswering("closeDocumentSave"), CloseAnswer::None) << "cancelled: the window stays";
    EXPECT_EQ(picker->asked, 1);
    EXPECT_TRUE(designs.entryList(QDir::Files).isEmpty());
    EXPECT_EQ(VaultNames(), "");

    const QString path = designs.filePath(QStringLiteral("Harbour.kyx"));
    picker->answer = path;
    const QByteArray changed = EditorKyx();
    EXPECT_EQ(CloseWindowAnswering("closeDocumentSave"), CloseAnswer::Save);
    EXPECT_EQ(picker->asked, 2);
    EXPECT_TRUE(ReadFile(path) == changed);
    EXPECT_EQ(Editor()->ProjectName().toStdString(), "Harbour");
    EXPECT_EQ(VaultNames(), "Harbour");
}

// A project opened from the vault and saved under a new name, from the
// question or with Save As: a second file, with a vault copy of its own; the
// copy it was opened from stays as it was.
TEST_F(SaveQuestions, SaveWithANewNameOnAVaultProjectKeepsItsCopyAndAddsOneUnderTheNewName) {
    const struct {
        const char* road;
        const char* from;
        const char* to;
        std::function<void()> save;
    } roads[] = {
        {"the question's Save with a new name", "Garden", "Meadow",
         [&] { EXPECT_EQ(CloseWindowAnswering("closeDocumentSaveWithNewName"), CloseAnswer::SaveWithNewName); }},
        {"Save As", "Orchard", "Field",
         [&] { EXPECT_TRUE(Wait(Editor()->Files()->OnFileSaveAs())); }},
    };
    SignInAs(kEmail, kPassword);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const QString from = QString::fromLatin1(road.from), to = QString::fromLatin1(road.to);
        const std::optional<cloud::models::vault::FileDetails> stored =
            Wait(vault->UploadFile(from + ".kyx", kSaveDesign));
        ASSERT_TRUE(stored);
        OpenOverHome(kSaveDesign, from, QString(), stored->id);
        Edit();
        picker->answer = designs.filePath(to + ".kyx");
        const QByteArray changed = EditorKyx();

        road.save();
        EXPECT_TRUE(ReadFile(*picker->answer) == changed);
        const QList<QByteArray> kept = InVault(from);
        EXPECT_EQ(kept.size(), 1) << "the copy it was opened from stays";
        EXPECT_TRUE(kept.value(0) == kSaveDesign);
        const QList<QByteArray> copies = InVault(to);
        EXPECT_EQ(copies.size(), 1);
        EXPECT_TRUE(copies.value(0) == changed);
    }
    EXPECT_EQ(VaultNames(), "Field, Garden, Meadow, Orchard");

    // A design of the device opened next replaces nothing of theirs.
    OpenOverHome(kSaveDesign, QStringLiteral("Pond"), designs.absolutePath());
    Edit();
    picker->answer = designs.filePath(QStringLiteral("Pond.kyx"));
    EXPECT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
    EXPECT_EQ(VaultNames(), "Field, Garden, Meadow, Orchard, Pond");
}

// Every save road ends a failed write with the save error naming the file and
// why, and the work stays unsaved: the file as it was, the working pair kept,
// the window open, the account signed in. The failures are real: a small
// tmpfs made read-only or full, a folder removed.
TEST_F(SaveQuestions, AFailedWriteOnEverySaveRoadIsSaidAndTheWorkStaysUnsaved) {
    testing_support::SmallDisk disk(folder.filePath(QStringLiteral("small")));
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Why().toStdString();
    enum class Road { Save, SaveAs, CloseQuestion, SignOutQuestion };
    enum class Failure { Unwritable, Full, FolderGone };
    const struct {
        const char* name;
        Road road;
        bool savedBefore; // Save writes over the file a Save As chose
    } roads[] = {
        {"Save", Road::Save, true},
        {"Save As", Road::SaveAs, false},
        {"the close question's Save", Road::CloseQuestion, false},
        {"the sign-out question's Save", Road::SignOutQuestion, true},
    };
    const struct {
        const char* name;
        Failure failure;
        const char* reason;
    } failures[] = {
        {"a folder that cannot be written", Failure::Unwritable, "the folder cannot be written"},
        {"a full disk", Failure::Full, "the disk is full"},
        {"a folder that is gone", Failure::FolderGone, "the folder is gone"},
    };
    SignInAs(kEmail, kPassword);
    int n = 0;
    for (const auto& road : roads) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(road.name) + " on " + failure.name);
            const QString name = QStringLiteral("fail%1").arg(++n);
            const QString place = failure.failure == Failure::FolderGone
                                      ? designs.filePath(QStringLiteral("stick%1").arg(n))
                                      : disk.Folder();
            ASSERT_TRUE(QDir().mkpath(place));
            const QString target = QDir(place).filePath(name + ".kyx");
            OpenOverHome(kSaveDesign, name, designs.absolutePath());
            Edit();
            if (road.savedBefore) {
                picker->answer = target;
                ASSERT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
                Edit();
            }
            const QByteArray before = road.savedBefore ? ReadFile(target) : QByteArray();
            switch (failure.failure) {
            case Failure::Unwritable:
                ASSERT_TRUE(disk.SetReadOnly(true));
                break;
            case Failure::Full:
                ASSERT_TRUE(disk.Fill());
                break;
            case Failure::FolderGone:
                ASSERT_TRUE(QDir(place).removeRecursively());
                break;
            }
            picker->answer = target;
            const QStringList alerts = RunAnsweringAlerts([&](bool& done) {
                switch (road.road) {
                case Road::Save:
                case Road::SaveAs: {
                    auto saving = road.road == Road::Save ? Editor()->Files()->OnFileSave()
                                                          : Editor()->Files()->OnFileSaveAs();
                    saving.then([&done](bool saved) {
                        EXPECT_FALSE(saved);
                        done = true;
                    });
                    break;
                }
                case Road::CloseQuestion:
                    CloseWindowSaving(done);
                    break;
                case Road::SignOutQuestion:
                    SignOutSaving(done);
                    break;
                }
            });
            EXPECT_EQ(alerts.join(" / ").toStdString(),
                      "Save KYX Error|" + target.toStdString() + " could not be saved: " + failure.reason +
                          ". Your changes are not saved.|OK");
            if (road.road == Road::CloseQuestion && closeAnswer) {
                EXPECT_EQ(*closeAnswer, CloseAnswer::None) << "the window stays open";
            }
            if (road.road == Road::SignOutQuestion) {
                harness.Settle();
                EXPECT_EQ(CurrentPage().toStdString(), "UserSettingsPage") << "still signed in";
            }
            ASSERT_NE(Editor(), nullptr);
            Editor()->Files()->FlushAutoSave();
            EXPECT_TRUE(recent->HasAutoSaveFile(Editor()->Files()->CraftingProjectID())) << "the working pair stays";
            if (failure.failure != Failure::FolderGone) {
                EXPECT_TRUE(ReadFile(target) == (road.savedBefore ? before : QByteArray())) << "the file as it was";
            }
            EXPECT_TRUE(QDir(disk.Folder()).entryList({QStringLiteral("*.stitchwork-save")}, QDir::Files).isEmpty());
            if (failure.failure != Failure::FolderGone) {
                ASSERT_TRUE(disk.SetReadOnly(false));
            }
        }
    }
    harness.Settle();
    harness.Screenshot(QStringLiteral("save-failed-editor"));
}

// A Recent card whose folder is gone (a stick unplugged, a folder renamed):
// its first Save says which folder is gone and offers a place that holds no
// file of that name, never the same-named file of another card, whose file,
// card and vault copy stay as they were: the nearest folder above the gone
// one, and where that holds one too (the other card's, in the picker's last
// folder), a free name beside it.
TEST_F(SaveQuestions, TheFirstSaveOfACardWhoseFolderIsGoneNeverOffersAnotherCardsFile) {
    const struct {
        const char* what;
        const char* root;
        const char* theirFolder; // under root; "" for root itself
        const char* goneFolder;
        const char* offered;     // in root
    } cases[] = {
        {"the other card's file in a sibling folder", "beside", "w3", "w5", "c.kyx"},
        {"the other card's file in the nearest folder", "above", "", "w6", "c (2).kyx"},
    };
    SignInAs(kEmail, kPassword);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDir root(designs.filePath(QString::fromLatin1(c.root)));
        const QDir their(root.filePath(QString::fromLatin1(c.theirFolder)));
        const QDir gone(root.filePath(QString::fromLatin1(c.goneFolder)));
        ASSERT_TRUE(their.mkpath(QStringLiteral(".")) && gone.mkpath(QStringLiteral(".")));
        const QString theirs = their.filePath(QStringLiteral("c.kyx"));
        OpenOverHome(kSaveDesign, QStringLiteral("c"), their.absolutePath());
        Edit();
        picker->answer = theirs;
        ASSERT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
        const QByteArray theirDesign = ReadFile(theirs);
        const QString theirCopy = Editor()->Files()->FileUploadId();
        ASSERT_FALSE(theirCopy.isEmpty());
        OpenOverHome(kSaveDesign, QStringLiteral("c"), gone.absolutePath());
        Edit();
        Edit();
        picker->answer = gone.filePath(QStringLiteral("c.kyx"));
        ASSERT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
        const QByteArray ours = ReadFile(gone.filePath(QStringLiteral("c.kyx")));
        ASSERT_EQ(Cards(their.absolutePath(), QStringLiteral("c")), 1);
        ASSERT_TRUE(QDir(gone).removeRecursively());
        // The picker was last in the other card's folder, as after its save.
        preferences->Set(QStringLiteral("FileDialogFolder.Projects"), their.absolutePath());

        // The card of the gone folder opens in the editor, as Open in Canvas opens it.
        OpenOverHome(ours, QStringLiteral("c"), gone.absolutePath());
        Edit();
        const QByteArray changed = EditorKyx();
        picker->asked = 0;
        picker->answer.reset();
        // Enter on what the picker offers; with no folder offered it starts in
        // its last one on the name given.
        picker->whileAsked = [&] {
            picker->answer = QFileInfo(picker->suggested).isAbsolute()
                                 ? picker->suggested
                                 : their.filePath(picker->suggested + ".kyx");
        };
        const QStringList alerts = RunAnsweringAlerts([&](bool& done) {
            Editor()->Files()->OnFileSave().then([&done](bool saved) {
                EXPECT_TRUE(saved);
                done = true;
            });
        });
        picker->whileAsked = nullptr;
        EXPECT_EQ(alerts.join(" / ").toStdString(),
                  "Save KYX Error|The folder " + gone.absolutePath().toStdString() + " is gone. Choose where to save c.|OK");
        EXPECT_EQ(picker->asked, 1);
        const QString offered = root.filePath(QString::fromLatin1(c.offered));
        EXPECT_EQ(picker->suggested.toStdString(), offered.toStdString()) << "a place that holds no file of that name";
        EXPECT_TRUE(ReadFile(theirs) == theirDesign) << "the other card's file stays";
        EXPECT_EQ(Cards(their.absolutePath(), QStringLiteral("c")), 1) << "and its card";
        const auto content = [&](const QString& id) {
            for (const auto& file : server->Vault().Files(kEmail)) {
                if (file.id == id && !file.inTrash)
                    return file.content;
            }
            return QByteArray("<none>");
        };
        EXPECT_TRUE(content(theirCopy) == theirDesign) << "and its vault copy";
        EXPECT_TRUE(ReadFile(offered) == changed);
    }
}

// A vault copy no project here holds, opened under its name and saved over
// another card's same-named file: the save is that file's (its copy takes
// the design), and the copy it was opened from stays as it was.
TEST_F(SaveQuestions, ASaveOverAnotherCardsFileIsThatFilesSaveNotTheOpenedCopys) {
    SignInAs(kEmail, kPassword);
    const QString theirs = designs.filePath(QStringLiteral("Kite.kyx"));
    OpenOverHome(kSaveDesign, QStringLiteral("Kite"), designs.absolutePath());
    Edit();
    picker->answer = theirs;
    ASSERT_TRUE(Wait(Editor()->Files()->OnFileSaveAs()));
    const QString theirCopy = Editor()->Files()->FileUploadId();
    ASSERT_FALSE(theirCopy.isEmpty());
    const std::optional<cloud::models::vault::FileDetails> opened =
        Wait(vault->UploadFile(QStringLiteral("Kite.kyx"), kSaveDesign));
    ASSERT_TRUE(opened);

    OpenOverHome(kSaveDesign, QStringLiteral("Kite"), QString(), opened->id);
    Edit();
    Edit();
    const QByteArray changed = EditorKyx();
    picker->answer = theirs;
    ASSERT_TRUE(Wait(Editor()->Files()->OnFileSave()));
    ASSERT_TRUE(ReadFile(theirs) == changed);
    EXPECT_EQ(Editor()->Files()->FileUploadId().toStdString(), theirCopy.toStdString()) << "the file's own copy";
    const auto content = [&](const QString& id) {
        for (const auto& file : server->Vault().Files(kEmail)) {
            if (file.id == id && !file.inTrash)
                return file.content;
        }
        return QByteArray("<none>");
    };
    EXPECT_TRUE(content(opened->id) == kSaveDesign) << "the opened copy stays as it was";
    EXPECT_TRUE(content(theirCopy) == changed) << "the file's copy has the design";
    EXPECT_EQ(Cards(designs.absolutePath(), QStringLiteral("Kite")), 1);
}

} // namespace

// Signed in, a new canvas with a lettering saved with Ctrl+S (Save As, whose
// upload hands the project its vault copy), then the film strip opened and
// folded with its own buttons: no edit, so Ctrl+W goes home unasked and no
// working pair is written.
TEST_F(SaveQuestions, AfterASaveTheFilmStripOpenedAndFoldedWritesNothingAndCtrlWAsksNothing) {
    SignInAs(kEmail, kPassword);
    ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/") + settings_pages::kHome).Success);
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Untitled"));
    parameters.Add(QStringLiteral("CraftingDocument"),
                   QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(
                       std::make_shared<document::CraftingDocument>())));
    ASSERT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor() != nullptr; }, 10000));
    harness.Settle();
    const auto guard = [] { QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50); };
    Editor()->OnAddLettering();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor()->CraftingDocument()->Elements().toVector().size() == 1u; }, 5000));
    harness.Settle();

    const QString path = designs.filePath(QStringLiteral("film.kyx"));
    picker->answer = path;
    guard();
    QTest::keyClick(&harness.Window(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor()->Files()->HasDocumentBeenSaved() && !Editor()->Files()->IsSaving(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return VaultNames() == "film"; }, 20000)) << VaultNames();
    harness.Settle();
    const QString id = Editor()->Files()->CraftingProjectID();
    const QString pair = folder.filePath(QStringLiteral("store/") + id + QStringLiteral(".kyx"));
    ASSERT_FALSE(QFile::exists(pair));

    guard();
    ClickItem("showFilmStrip");
    // The strip fills 250 ms after it shows: the start, the lettering and the end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Editor()->Filmstrip()->FilmStrip()->count() == 3; }, 3000))
        << Editor()->Filmstrip()->FilmStrip()->count();
    ASSERT_TRUE(Item("hideFilmStrip"));
    guard();
    ClickItem("hideFilmStrip");
    QTest::qWait(editor::CraftingProjectFiles::AutoSaveDebounceMs + 300);
    EXPECT_FALSE(QFile::exists(pair)) << "no edit, no working pair";

    guard();
    QTest::keyClick(&harness.Window(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(WaitForPage(settings_pages::kHome)) << "nothing to ask about";
    EXPECT_EQ(Item("closeDocumentMessage"), nullptr);
    EXPECT_FALSE(QFile::exists(pair));
}
