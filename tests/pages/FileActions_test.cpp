// The vault-card actions and the window's close question on a real offscreen
// window: the real dialog and alert services, the application's close dialogs
// (the delete question on a stand-in layout), the window's real close
// handling, the real vault client against the local cloud, the real
// project store and the real file-saving service (only the system's save
// dialog is scripted), the real editor view model and window pointer listener.
#include "GatedClock.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "SmallDisk.h"

#include "CloudTestServer.h"
#include "app/AppNavigationTable.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/files/FileCardCollection.h"
#include "cloud/files/FilesCommonActionsService.h"
#include "cloud/files/VaultFileService.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/vault/Vault2API.h"
#include "core/CompletionSource.h"
#include "core/IClock.h"
#include "core/IPreferences.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/crash/ICrashReporter.h"
#include "app/AppNavigationTable.h"
#include "shell/II18n.h"
#include "shell/events/EventAggregator.h"
#include "shell/helpers/CutAndMonitorPause.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/CloseRequestHandler.h"
#include "shell/platform/ISaveFilePicker.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>

#include "TestPagesPlugin.h"

using cloud::FileCardViewModel;
using shell::SelectedActionForCloseProject;
using testing_support::GatedClock;
using testing_support::QuickHarness;

namespace {

const QString probes = QStringLiteral("Stitchwork.TestPages");
const QString kFilesEmail = QStringLiteral("ada@example.test");
const QString kFilesPassword = QStringLiteral("Engine#1843");
const QString kProjectId = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");

// The system's save dialog, which an offscreen test cannot drive.
struct ScriptedSavePicker final : shell::ISaveFilePicker {
    std::optional<QString> answer;
    bool raises = false;
    QStringList asked; // suggested name | choice name | extensions
    std::optional<QString> PickSaveFile(const QString& suggested, const QString& choice,
                                        const QStringList& extensions) override {
        asked << suggested + "|" + choice + "|" + extensions.join(',');
        if (raises)
            throw std::runtime_error("the save dialog went away");
        return answer;
    }
};

struct RecordingReporter final : shell::ICrashReporter {
    QStringList errors;
    void TrackError(const QString& error, const Properties&, const std::vector<shell::ErrorAttachment>&) override {
        errors << error;
    }
    void SetAttachmentsCallback(AttachmentsCallback) override {}
};

std::string Joined(const QStringList& texts) { return texts.join(" | ").toStdString(); }

cloudtest::ServerOptions LocalCloud() {
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.141");
    return options;
}

class FileActionsTest : public ::testing::Test {
protected:
    FileActionsTest() {
        shell::ServiceRegistry& r = harness.Registry();
        preferences = r.resolve<core::IPreferences>();
        for (const char* prefix : {"LIVE_", "QA_"})
            preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                                 QLatin1String("VAULT_BASE_URL"),
                             server.Origin(cloudtest::Service::Vault) + "/api/v1/");
        server.Accounts().Register("Ada", "Lovelace", kFilesEmail, kFilesPassword, kFilesPassword);
        session->SetToken(server.Accounts().Login(kFilesEmail, kFilesPassword).value().token);

        cloud::RestClientServices rest;
        rest.session = session;
        rest.crashReporter = &clientReports;
        vault = std::make_shared<cloud::Vault2API>(std::make_shared<cloud::KeychainSecureStorage>("file-actions-test"),
                                                   std::make_shared<cloud::VaultApiSetup>(preferences), std::move(rest));
        cloud::VaultFileServiceContext files;
        files.clock = clock;
        files.downloadFolder = DownloadFolder();
        files.reporter = &reporter;
        vaultFiles = std::make_shared<cloud::VaultFileService>(preferences, vault, r.resolve<shell::II18n>(), files);

        cloud::RecentFilesContext stored;
        stored.rootFolder = StoreFolder();
        stored.clock = clock;
        stored.localZone = QTimeZone::utc();
        store = std::make_shared<cloud::RecentFilesService>(r.resolve<shell::IPageDialogService>(), nullptr,
                                                            r.resolve<shell::II18n>(), stored);

        cloud::FilesCommonActionsContext context;
        context.appFileService = std::make_shared<shell::AppFileService>(picker);
        context.clock = clock;
        context.localZone = QTimeZone::utc();
        context.shownPage = [this] {
            return cloud::ShownPage{harness.Navigation().TopName(), harness.Navigation().TopViewModel()};
        };
        context.reporter = &reporter;
        actions = std::make_shared<cloud::FilesCommonActionsService>(
            r.resolve<shell::II18n>(), r.resolve<shell::IPageDialogService>(), r.resolve<shell::IDialogService>(),
            vaultFiles, preferences, store, context);
        harness.SetLanguage("en");
    }
    ~FileActionsTest() override {
        clock->Expire();
        QCoreApplication::processEvents();
    }

    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Plain", probes, "PlainPage");
        table.page("CraftingMachineCanvasPage", probes, "TestHostPage", [this](shell::ServiceRegistry& r) {
            editor::EditorServices services;
            services.pointer = r.resolve<shell::IWindowPointerListenerService>();
            // Right clicks reach the editor through the event aggregator.
            services.events = r.resolve<shell::EventAggregator>();
            auto vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
            editorVm = vm.get();
            return vm;
        });
        table.page("CraftingProject", probes, "ProbePage",
                   [this](shell::ServiceRegistry&) { return std::make_unique<testpages::ProbeViewModel>("project", log); });
        table.popup("SendToCutterPopupPage", probes, "ProbePopup", [this](shell::ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("send dialog", log);
            sendDialog = vm.get();
            return vm;
        });
        // The application's own question.
        const shell::NavigationTable app = app::MakeNavigationTable();
        if (const auto* question = app.findDialog(QStringLiteral("CommonDialogView")))
            table.dialog(question->name, question->module, question->type, question->makeViewModel);
        for (const char* name : {"CloseDocumentModal", "CraftProjectCloseModal"}) {
            const auto* row = app.findDialog(QString::fromLatin1(name));
            EXPECT_NE(row, nullptr) << name;
            if (!row)
                continue;
            table.dialog(row->name, row->module, row->type, [this, make = row->makeViewModel](shell::ServiceRegistry& r) {
                ++modalsShown;
                return make(r);
            });
        }
        table.navigationContainer();
        return table;
    }
    void Register(shell::ServiceRegistry& r, const QString&) {
        r.addSingleton<shell::EventAggregator>([](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
        // The window's close asks the files service, made once the harness stands.
        r.addSingleton<shell::ICloseProjectPrompt>(
            [this](shell::ServiceRegistry&) -> std::shared_ptr<shell::ICloseProjectPrompt> { return actions; });
    }

    QString DownloadFolder() const { return harness.DataFolder() + "/cache/vault-download"; }
    QString StoreFolder() const { return harness.DataFolder() + "/store"; }

    QString Upload(const QString& name, const QByteArray& bytes) {
        const auto file = QCoro::waitFor(vault->UploadFile(name, bytes));
        EXPECT_TRUE(file);
        return file ? file->id : QString();
    }
    std::unique_ptr<FileCardViewModel> Card(const QString& id, const QString& title, const QString& type) {
        auto card = std::make_unique<FileCardViewModel>();
        card->SetFileId(id);
        card->SetTitle(title);
        card->SetType(type);
        card->SetFileName(title + "." + type);
        card->SetFileType("Crafting Project");
        card->SetSource(cloud::Source::Remote);
        return card;
    }
    std::vector<QByteArray> Requests(const QByteArray& method) const {
        std::vector<QByteArray> targets;
        for (const auto& request : server.Requests(cloudtest::Service::Vault)) {
            if (request.method == method)
                targets.push_back(request.target.toUtf8() + " " + request.body);
        }
        return targets;
    }

    // The open alert's texts, or empty when none shows up.
    QStringList WaitForAlert() {
        if (!QTest::qWaitFor([&] { return harness.Find("alertAccept") || harness.Find("alertCancel"); }, 5000))
            return {};
        harness.Settle();
        QStringList texts;
        for (const char* name : {"alertTitle", "alertMessage", "alertCancel", "alertAccept"}) {
            QQuickItem* item = harness.Find(name);
            texts << (item && item->isVisible() ? item->property("text").toString() : QString());
        }
        return texts;
    }
    void Press(const char* name) {
        QQuickItem* item = harness.Find(name);
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
    bool NoAlertOpen() { return harness.Services().PageDialogs().OpenCount() == 0; }
    bool WaitForDialog(const char* name) {
        return QTest::qWaitFor([&] { return harness.Find(name) != nullptr; }, 5000);
    }
    template <class T>
    std::optional<T> Run(QCoro::Task<T>&& task) {
        auto result = std::make_shared<std::optional<T>>();
        task.then([result](T value) { *result = std::move(value); });
        return WaitFor(result);
    }
    template <class T>
    std::optional<T> WaitFor(const std::shared_ptr<std::optional<T>>& result) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 10000));
        return *result;
    }

    // A working pair of the open project in the store.
    void MakeWorkingProject(const QString& name) {
        cloud::ProjectInformation info;
        info.Name = name;
        info.Type = "kyx";
        info.modifiedDate = cloud::SidecarDateTime::FromMoment(clock->utcNow().addDays(-1), QTimeZone::utc());
        store->WriteWorkingPair(kProjectId, "<kyx working/>", info);
        preferences->Set("CraftingProjectID", kProjectId);
        preferences->Set("ProjectName", name);
    }
    QString WorkingDocument() const { return StoreFolder() + "/" + kProjectId + ".kyx"; }
    QStringList RecentProjects() const {
        return QDir(StoreFolder() + "/ready-to-sync").entryList({"*.json"}, QDir::Files);
    }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool RightClickListened() const { return editorVm && editorVm->Toolbars()->IsRightClickSubscribed(); }

    cloudtest::CloudTestServer server{LocalCloud()};
    std::shared_ptr<cloud::SessionTokenHolder> session = std::make_shared<cloud::SessionTokenHolder>();
    std::shared_ptr<GatedClock> clock = std::make_shared<GatedClock>();
    std::shared_ptr<ScriptedSavePicker> picker = std::make_shared<ScriptedSavePicker>();
    RecordingReporter reporter;      // the file services' own reports
    RecordingReporter clientReports; // the vault client's
    QStringList log;
    int modalsShown = 0;
    editor::CraftingMachineCanvasPageViewModel* editorVm = nullptr;
    testpages::ProbeViewModel* sendDialog = nullptr;
    QuickHarness harness{MakeTable(), [this](shell::ServiceRegistry& r, const QString& d) { Register(r, d); }};
    std::shared_ptr<core::IPreferences> preferences;
    std::shared_ptr<cloud::Vault2API> vault;
    std::shared_ptr<cloud::VaultFileService> vaultFiles;
    std::shared_ptr<cloud::RecentFilesService> store;
    std::shared_ptr<cloud::FilesCommonActionsService> actions;
};

TEST_F(FileActionsTest, RenameAsksForTheNameAndReportsARefusal) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    const QString id = Upload("rose.kyx", "kyx");
    auto card = Card(id, "rose", "kyx");
    cloud::FileCardCollection files;
    server.ClearLog();

    // Cancelled: nothing is asked of the vault.
    actions->RenameRemote(card.get(), &files);
    EXPECT_EQ(Joined(WaitForAlert()), Joined({"Rename", "Enter below...", "Cancel", "OK"}));
    EXPECT_EQ(harness.Find("alertInput")->property("text").toString(), "rose");
    harness.Screenshot("file-actions-rename-prompt");
    Press("alertCancel");
    QTest::qWait(50);
    EXPECT_TRUE(Requests("PUT").empty());
    EXPECT_TRUE(NoAlertOpen());

    // A new name, typed over the old one.
    actions->RenameRemote(card.get(), &files);
    ASSERT_FALSE(WaitForAlert().isEmpty());
    harness.Find("alertInput")->setProperty("text", QString());
    harness.Click(harness.Find("alertInput"));
    harness.Type("tulip");
    Press("alertAccept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->Title() == "tulip"; }, 5000));
    EXPECT_EQ(card->FileName(), "tulip.kyx");
    EXPECT_EQ(Requests("PUT"), (std::vector<QByteArray>{"/api/v1/files/" + id.toUtf8() + "/rename \"tulip\""}));

    // The empty name goes to the vault as it stands.
    server.ClearLog();
    actions->RenameRemote(card.get(), &files);
    ASSERT_FALSE(WaitForAlert().isEmpty());
    harness.Find("alertInput")->setProperty("text", QString());
    Press("alertAccept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Requests("PUT").empty(); }, 5000));
    EXPECT_EQ(Requests("PUT").front(), "/api/v1/files/" + id.toUtf8() + "/rename \"\"");

    // Refused: the error alert, and the card stays as it was.
    auto gone = Card("no-such-file", "lily", "svg");
    actions->RenameRemote(gone.get(), &files);
    ASSERT_FALSE(WaitForAlert().isEmpty());
    Press("alertAccept");
    EXPECT_EQ(Joined(WaitForAlert()), Joined({"Open KYX Error", "Cannot change file name", "OK", ""}));
    harness.Screenshot("file-actions-rename-failed");
    Press("alertCancel");
    EXPECT_EQ(gone->Title(), "lily");
    EXPECT_TRUE(QTest::qWaitFor([&] { return NoAlertOpen(); }, 2000));
}

TEST_F(FileActionsTest, DeleteAsksFirstAndRemovesOnlyTheCardItDeleted) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    cloud::FileCardCollection files;
    const QString kept = Upload("kept.kyx", "1");
    const QString doomed = Upload("doomed.kyx", "2");
    files.Add(Card(kept, "kept", "kyx"));
    files.Add(Card(doomed, "doomed", "kyx"));
    server.ClearLog();
    const auto remove = [&](FileCardViewModel* card, const char* answer) {
        auto result = std::make_shared<std::optional<bool>>();
        actions->DeleteRemote(card, &files).then([result](bool removed) { *result = removed; });
        EXPECT_TRUE(WaitForDialog("message"));
        EXPECT_EQ(harness.Find("message")->property("text").toString(), "Are you sure you want to delete this file?");
        if (QString(answer) == "rightButton")
            harness.Screenshot("file-actions-delete-question");
        if (QString(answer) == "beside")
            harness.ClickAt({5, 5});
        else
            Press(answer);
        return result;
    };

    // Declined, or closed by a tap beside it: nothing asked of the vault.
    EXPECT_EQ(WaitFor(remove(files.At(1), "rightButton")), false);
    EXPECT_EQ(WaitFor(remove(files.At(1), "beside")), false);
    EXPECT_TRUE(Requests("DELETE").empty());
    EXPECT_EQ(files.Count(), 2);

    // Refused by the vault: the error alert, and false.
    auto unknown = Card("no-such-file", "ghost", "kyx");
    auto refused = remove(unknown.get(), "leftButton");
    EXPECT_EQ(Joined(WaitForAlert()), Joined({"Open KYX Error", "Cannot delete file", "OK", ""}));
    Press("alertCancel");
    EXPECT_EQ(WaitFor(refused), false);

    // Done: the card with that file id leaves the list.
    QPointer<FileCardViewModel> removedCard = files.At(1);
    EXPECT_EQ(WaitFor(remove(files.At(1), "leftButton")), true);
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files.At(0)->FileId(), kept);
    EXPECT_TRUE(QTest::qWaitFor([&] { return removedCard.isNull(); }, 2000)) << "freed once the caller is done";

    // Done for a card the list does not hold: false, yet the vault file is gone.
    auto outside = Card(kept, "kept elsewhere", "kyx");
    cloud::FileCardCollection other;
    auto result = std::make_shared<std::optional<bool>>();
    actions->DeleteRemote(outside.get(), &other).then([result](bool removed) { *result = removed; });
    ASSERT_TRUE(WaitForDialog("leftButton"));
    Press("leftButton");
    EXPECT_EQ(WaitFor(result), false);
    EXPECT_EQ(Requests("DELETE").size(), 3u) << "the refused one, the removed card's and this one";
    const auto search = QCoro::waitFor(vault->PerformSearch(0, cloud::models::vault::SortBy::LastModified,
                                                            cloud::models::vault::SortDirection::Descending, false, {},
                                                            {}, {}, false));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->results.empty());
}

TEST_F(FileActionsTest, DownloadOffersTheFileForSavingAndNamesEachFailure) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    const QString id = Upload("rose.kyx", "kyx bytes");
    const QString target = harness.DataFolder() + "/Documents/saved.kyx";
    ASSERT_TRUE(QDir().mkpath(harness.DataFolder() + "/Documents"));
    const auto download = [&](FileCardViewModel* card) {
        auto done = std::make_shared<std::optional<bool>>();
        actions->DownloadRemoteAsync(card).then([done] { *done = true; });
        return done;
    };

    // Saved where the user picked, with the card's name, kind and extension.
    auto card = Card(id, "a/b:c", "kyx");
    picker->answer = target;
    EXPECT_TRUE(WaitFor(download(card.get())));
    EXPECT_EQ(Joined(picker->asked), "abc.kyx|Crafting Project|.kyx");
    EXPECT_EQ(Read(target).toStdString(), "kyx bytes");
    EXPECT_TRUE(NoAlertOpen());

    // Cancelled in the save dialog: quietly nothing.
    picker->answer.reset();
    EXPECT_TRUE(WaitFor(download(card.get())));
    EXPECT_TRUE(NoAlertOpen());

    // No file id: nothing at all.
    server.ClearLog();
    auto blank = Card("", "blank", "kyx");
    EXPECT_TRUE(WaitFor(download(blank.get())));
    EXPECT_TRUE(server.Requests(cloudtest::Service::Vault).empty());

    struct Row {
        const char* name;
        std::function<void()> arrange;
        QString fileId;
        const char* message;
        bool reported;
    };
    const QString blocker = harness.DataFolder() + "/cache";
    const Row rows[] = {
        {"not downloaded", [] {}, "no-such-file", "Downloading file failed. Please try again later.", false},
        {"not saved", [&] { picker->answer = harness.DataFolder() + "/no such folder/x.kyx"; }, id,
         "Saving file failed. Please try again later.", false},
        {"the save dialog raises", [&] { picker->raises = true; }, id, "Unknown exception. Please try again later.",
         true},
        {"not cached",
         [&] {
             QDir(blocker).removeRecursively();
             QFile file(blocker);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         id, "Caching file failed. Please try again later.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        picker->asked.clear();
        picker->raises = false;
        reporter.errors.clear();
        row.arrange();
        card = Card(row.fileId, "rose", "kyx");
        auto done = download(card.get());
        EXPECT_EQ(Joined(WaitForAlert()), Joined({"Saving file failed. Please try again later.", row.message, "OK", ""}));
        if (QString(row.name) == "not downloaded")
            harness.Screenshot("file-actions-download-failed");
        EXPECT_EQ(!picker->asked.isEmpty(), QString(row.name) == "not saved" || QString(row.name) == "the save dialog raises");
        Press("alertCancel");
        EXPECT_TRUE(WaitFor(done));
        EXPECT_EQ(!reporter.errors.isEmpty(), row.reported);
    }
}

TEST_F(FileActionsTest, WithoutAWorkingDocumentTheWindowClosesWithoutAQuestion) {
    ASSERT_TRUE(harness.Navigate("/CraftingMachineCanvasPage").Success);
    ASSERT_NE(editorVm, nullptr);
    editorVm->Toolbars()->SubscribeRightClick();
    ASSERT_TRUE(RightClickListened());
    for (const char* id : {"", "not-a-project", "3f2504e0-4f89-41d3-9a0c-0305e82c3399"}) {
        preferences->Set("CraftingProjectID", id);
        EXPECT_EQ(Run(actions->ShowClosePopup()), SelectedActionForCloseProject::Close) << id;
    }
    preferences->Remove("CraftingProjectID");
    EXPECT_EQ(Run(actions->ShowClosePopup()), SelectedActionForCloseProject::Close);
    EXPECT_EQ(modalsShown, 0);
    EXPECT_FALSE(RightClickListened()) << "the window is closing: the editor stays switched off";
}

TEST_F(FileActionsTest, TheCloseQuestionCarriesOutEachAnswerOnTheStore) {
    ASSERT_TRUE(harness.Navigate("/CraftingMachineCanvasPage").Success);
    ASSERT_NE(editorVm, nullptr);
    editorVm->Toolbars()->SubscribeRightClick();
    const QString saved = harness.DataFolder() + "/Documents/a copy.kyx";
    ASSERT_TRUE(QDir().mkpath(harness.DataFolder() + "/Documents"));
    // Real write failures: a small disk made read-only or full.
    testing_support::SmallDisk disk(harness.DataFolder() + "/small");
    const QString onDisk = disk.Folder() + "/x.kyx";
    const QString gone = harness.DataFolder() + "/missing/x.kyx";
    const auto notSaved = [](const QString& path, const char* why) {
        return path.toStdString() + " could not be saved: " + why + ". Your changes are not saved.";
    };

    struct Row {
        const char* answer;
        std::function<void()> arrange;
        SelectedActionForCloseProject reported;
        bool workingPairStays;
        int recentProjects;
        std::string alert; // the save error's message on the way; empty: none
        bool onSmallDisk = false;
    };
    // Buttons: Cancel, Save, Close without saving, Save with a new name.
    const Row rows[] = {
        {"Cancel", [] {}, SelectedActionForCloseProject::None, true, 0, ""},
        {"WithoutSaving", [] {}, SelectedActionForCloseProject::CloseWithoutSaving, false, 0, ""},
        {"Save", [] {}, SelectedActionForCloseProject::Save, false, 1, ""},
        {"SaveWithNewName", [&] { picker->answer.reset(); }, SelectedActionForCloseProject::None, true, 0, ""},
        {"SaveWithNewName", [&] { picker->answer = gone; }, SelectedActionForCloseProject::None, true, 0,
         notSaved(gone, "the folder is gone")},
        {"SaveWithNewName",
         [&] {
             ASSERT_TRUE(disk.SetReadOnly(true));
             picker->answer = onDisk;
         },
         SelectedActionForCloseProject::None, true, 0, notSaved(onDisk, "the folder cannot be written"), true},
        {"SaveWithNewName",
         [&] {
             ASSERT_TRUE(disk.Fill());
             picker->answer = onDisk;
         },
         SelectedActionForCloseProject::None, true, 0, notSaved(onDisk, "the disk is full"), true},
        {"SaveWithNewName", [&] { picker->answer = saved; }, SelectedActionForCloseProject::SaveWithNewName, false, 1,
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer + std::string(" ") + std::to_string(int(row.reported)) + " " + row.alert);
        if (row.onSmallDisk && !disk.Mounted()) {
            ADD_FAILURE() << "no small disk: " << disk.Why().toStdString();
            continue;
        }
        QDir(StoreFolder()).removeRecursively();
        MakeWorkingProject("a/b:c");
        picker->asked.clear();
        row.arrange();
        modalsShown = 0;
        auto result = std::make_shared<std::optional<SelectedActionForCloseProject>>();
        actions->ShowClosePopup().then([result](SelectedActionForCloseProject action) { *result = action; });
        ASSERT_TRUE(WaitForDialog("closeDocumentMessage"));
        EXPECT_EQ(harness.Find("closeDocumentMessage")->property("text").toString(), "Do you want to save your changes?");
        EXPECT_FALSE(RightClickListened()) << "no right click reaches the editor while asking";
        if (QString(row.answer) == "Cancel")
            harness.Screenshot("file-actions-close-question");
        clock->utc = clock->utc.addSecs(60); // the time of the question is what is kept
        Press((QByteArray("closeDocument") + row.answer).constData());
        if (!row.alert.empty()) {
            EXPECT_EQ(Joined(WaitForAlert()), Joined({"Save KYX Error", QString::fromStdString(row.alert), "OK", ""}));
            Press("alertCancel");
        }
        EXPECT_EQ(WaitFor(result), row.reported);
        EXPECT_EQ(modalsShown, 1);
        EXPECT_TRUE(RightClickListened()) << "switched on again after the answer";
        EXPECT_EQ(QFile::exists(WorkingDocument()), row.workingPairStays);
        EXPECT_EQ(QFile::exists(StoreFolder() + "/" + kProjectId + ".json"), row.workingPairStays);
        const QStringList recent = RecentProjects();
        ASSERT_EQ(recent.size(), row.recentProjects);
        if (row.recentProjects) {
            const QByteArray sidecar = Read(StoreFolder() + "/ready-to-sync/" + recent[0]);
            EXPECT_TRUE(sidecar.contains("\"name\": \"a/b:c\"")) << sidecar.toStdString();
            EXPECT_TRUE(sidecar.contains("2026-03-02T09:30:00")) << "the time the question was asked";
            EXPECT_NE(recent[0], kProjectId + ".json") << "saved under a new id";
        }
        if (QString(row.answer) == "SaveWithNewName") {
            EXPECT_EQ(Joined(picker->asked), "abc|KYX File|.kyx");
            if (row.reported == SelectedActionForCloseProject::SaveWithNewName) {
                EXPECT_EQ(Read(saved).toStdString(), "<kyx working/>");
            }
        }
        clock->utc = clock->utc.addSecs(-60);
        if (row.onSmallDisk) {
            EXPECT_FALSE(QFile::exists(onDisk)) << "nothing half written";
            ASSERT_TRUE(disk.SetReadOnly(false));
        }
    }

    // A name of forbidden characters only suggests "Untitled".
    QDir(StoreFolder()).removeRecursively();
    MakeWorkingProject("<>:*");
    picker->asked.clear();
    picker->answer.reset();
    auto result = std::make_shared<std::optional<SelectedActionForCloseProject>>();
    actions->ShowClosePopup().then([result](SelectedActionForCloseProject action) { *result = action; });
    ASSERT_TRUE(WaitForDialog("closeDocumentSaveWithNewName"));
    Press("closeDocumentSaveWithNewName");
    EXPECT_EQ(WaitFor(result), SelectedActionForCloseProject::None);
    EXPECT_EQ(Joined(picker->asked), "Untitled|KYX File|.kyx");
}

TEST_F(FileActionsTest, TheWindowsCloseOverTheSendDialogOrTheProjectPageAsksWhetherToQuit) {
    ASSERT_TRUE(harness.Navigate("/CraftingProject").Success);
    ASSERT_TRUE(harness.Navigate("SendToCutterPopupPage").Success);
    ASSERT_NE(sendDialog, nullptr);
    MakeWorkingProject("rose");
    int closes = 0;
    shell::CloseRequestHandler handler{harness.Registry(), harness.Window(), [&] { ++closes; }};
    const std::int32_t before = shell::CutAndMonitorPause::Value();
    const auto closeWindow = [&] {
        harness.Window().close();
        EXPECT_TRUE(WaitForDialog("closeProjectTitle"));
        harness.Settle();
        EXPECT_EQ(harness.Find("closeProjectTitle")->property("text").toString(), "Warning");
        EXPECT_EQ(harness.Find("closeProjectMessage")->property("text").toString(),
                  "Your project is currently in progress.\r\nAre you sure you want to quit?");
    };
    const auto asked = [&] { return QTest::qWaitFor([&] { return !handler.IsAsking(); }, 5000); };

    // No: the window stays; the pause is held while asking and released once.
    closeWindow();
    EXPECT_TRUE(handler.IsAsking());
    EXPECT_EQ(shell::CutAndMonitorPause::Value(), before + 1);
    harness.Screenshot("file-actions-send-dialog-question");
    Press("closeProjectNo");
    ASSERT_TRUE(asked());
    EXPECT_EQ(shell::CutAndMonitorPause::Value(), before);
    EXPECT_TRUE(harness.Window().isVisible());
    EXPECT_EQ(closes, 0);

    // Thirty seconds without an answer: the warning goes, the window stays, the pause is released.
    closeWindow();
    clock->Expire();
    ASSERT_TRUE(asked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Find("closeProjectTitle") == nullptr; }, 5000))
        << "the warning leaves with its question";
    EXPECT_EQ(shell::CutAndMonitorPause::Value(), before);
    EXPECT_TRUE(harness.Window().isVisible());
    EXPECT_EQ(closes, 0);

    // Yes: the window closes, nothing is saved or deleted.
    closeWindow();
    Press("closeProjectYes");
    ASSERT_TRUE(asked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 5000)) << "the close went through";
    EXPECT_EQ(shell::CutAndMonitorPause::Value(), before);
    EXPECT_TRUE(QFile::exists(WorkingDocument())) << "nothing is saved or deleted on this road";
    harness.Window().show();
    harness.Settle();

    // The send dialog closes while asking: the question still releases the pause.
    auto orphaned = std::make_shared<std::optional<SelectedActionForCloseProject>>();
    actions->ShowClosePopup().then([orphaned](SelectedActionForCloseProject action) { *orphaned = action; });
    ASSERT_TRUE(WaitForDialog("closeProjectNo"));
    EXPECT_EQ(shell::CutAndMonitorPause::Value(), before + 1);
    QPointer<QObject> dialog(sendDialog);
    harness.Navigation().GoBackAsync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
    Press("closeProjectNo");
    EXPECT_EQ(WaitFor(orphaned), SelectedActionForCloseProject::None);
    EXPECT_EQ(shell::CutAndMonitorPause::Value(), before);

    // Over the project page: the same warning without a pause.
    closeWindow();
    EXPECT_EQ(shell::CutAndMonitorPause::Value(), before);
    Press("closeProjectNo");
    ASSERT_TRUE(asked());
    EXPECT_TRUE(harness.Window().isVisible());
    EXPECT_TRUE(log.contains("project built"));
}

} // namespace
