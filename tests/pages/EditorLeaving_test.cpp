// Leaving the editor on a real offscreen window: the application's editor page
// and save-changes question, a recording home page and help page, the real
// project store, file service (only the system's save dialog is scripted),
// alert service and window title.
#include "ProbeViewModel.h"
#include "AlertAnswers.h"
#include "AppTableSupport.h"
#include "EditorPageFixture.h"
#include "QuickHarness.h"
#include "ScriptedSavePicker.h"
#include "SlowPictures.h"
#include "TestPaths.h"
#include "WaitTask.h"

#include "app/AppNavigationTable.h"
#include "cloud/store/RecentFilesService.h"
#include "core/IPreferences.h"
#include "core/SystemClock.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/UndoRedoManager.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/CraftingProjectFiles.h"
#include "shell/II18n.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/navigation/NavigationService.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/platform/MenuService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

#include "TestPagesPlugin.h"

using testing_support::QuickHarness;

namespace {

const QString probes = QStringLiteral("Stitchwork.TestPages");
const QString kHome = QStringLiteral("CraftingMachineHomePage");

using testing_support::ScriptedSavePicker;

struct ScriptedOpenPicker final : shell::IOpenFilePicker {
    QString answer;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return answer; }
};

std::shared_ptr<document::ICraftingDocument> LeavingDesign() {
    std::istringstream stream(
        "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
        "xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" "
        "stroke-width=\"1\" material-color=\"#ffffff\" d=\"M60 60 L140 60 L140 140 L60 140 Z\" /></kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

class EditorLeaving : public ::testing::Test {
protected:
    shell::NavigationTable Table() {
        shell::NavigationTable table = AppTableWithout({kHome, QStringLiteral("HelpButtonDialog")});
        table.page(kHome, probes, "ProbePage",
                   [this](shell::ServiceRegistry&) { return std::make_unique<testpages::ProbeViewModel>("Home", log); });
        table.page("HelpButtonDialog", probes, "ProbePage", [this](shell::ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("Help", log);
            help = vm.get();
            return vm;
        });
        return table;
    }
    static void Register(shell::ServiceRegistry& r, const QString& dataFolder,
                         std::shared_ptr<ScriptedSavePicker> picker, std::shared_ptr<ScriptedOpenPicker> opener) {
        r.addInstance<shell::IOpenFilePicker>(std::move(opener));
        testing_support::RegisterEditorServices(r, dataFolder, std::move(picker));
    }

    void Open() {
        // The editor's first arrival would show the help information once per installation.
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(LeavingDesign()));
        parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Kite"));
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/CraftingMachineCanvasPage"), parameters).Success);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Vm() != nullptr; }, 10000));
        harness.Settle();
    }
    editor::CraftingMachineCanvasPageViewModel* Vm() {
        auto* canvas = qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView"));
        return canvas ? canvas->ViewModel() : nullptr;
    }
    void Edit() {
        Vm()->CraftingDocument()->SetSelectedAll();
        ASSERT_TRUE(Vm()->EditDocument([](document::ICraftingDocument& doc) {
            return document::CraftingExtensions::TranslateElement(doc.SelectedObjects().toVector().front(), 5, 0);
        }));
    }
    QString StoreFile(const QString& name) const { return harness.DataFolder() + "/store/" + name; }
    bool AtHome() { return harness.Navigation().CurrentPageName() == kHome; }
    bool WaitForHome() { return QTest::qWaitFor([&] { return AtHome(); }, 10000); }
    bool WaitForQuestion() { return QTest::qWaitFor([&] { return harness.Find("closeDocumentMessage") != nullptr; }, 5000); }
    void Press(const char* name) {
        QQuickItem* item = harness.Find(name);
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
    // The application-wide double-tap guard is shared by the tests of this process.
    static void WaitOutTheGuard() { QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50); }
    QString Preference(const char* key) {
        return harness.Registry().resolve<core::IPreferences>()->Get(QLatin1String(key), QString());
    }

    QStringList log;
    testpages::ProbeViewModel* help = nullptr;
    std::shared_ptr<ScriptedSavePicker> picker = std::make_shared<ScriptedSavePicker>();
    std::shared_ptr<ScriptedOpenPicker> opener = std::make_shared<ScriptedOpenPicker>();
    QuickHarness harness{Table(), [picker = picker, opener = opener](shell::ServiceRegistry& r, const QString& data) {
                             Register(r, data, picker, opener);
                         }};
};

TEST_F(EditorLeaving, ANeverEditedDesignGoesHomeUnaskedAndTheEditorIsCleanedUp) {
    Open();
    EXPECT_EQ(harness.Window().title().contains("Kite"), true) << harness.Window().title().toStdString();
    Press("homeButton");
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(harness.Find("closeDocumentMessage"), nullptr) << "nothing to ask about";
    EXPECT_EQ(Preference("ProjectName"), QStringLiteral("Untitled"));
    EXPECT_FALSE(harness.Window().title().contains("Kite")) << harness.Window().title().toStdString();
    EXPECT_TRUE(log.contains("Home OnNavigatedTo"));
}

// After Ctrl+S, showing and folding the film strip is no edit: nothing is
// autosaved, and Home comes unasked.
TEST_F(EditorLeaving, AfterASaveTheFilmStripShownAndFoldedLeavesNothingToAskAbout) {
    Open();
    WaitOutTheGuard();
    Edit();
    picker->answer = harness.DataFolder() + QStringLiteral("/Strip.kyx");
    QTest::keyClick(&harness.Window(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->Files()->HasDocumentBeenSaved(); }, 5000)) << "Ctrl+S saved";
    const QString id = Vm()->Files()->CraftingProjectID();
    ASSERT_FALSE(QFile::exists(StoreFile(id + ".kyx")));

    Press("showFilmStrip");
    QTest::qWait(400); // the strip's refresh, 250 ms after it shows
    Press("hideFilmStrip");
    QTest::qWait(editor::CraftingProjectFiles::AutoSaveDebounceMs + 200);
    WaitOutTheGuard();
    Press("homeButton");
    ASSERT_TRUE(WaitForHome()) << "nothing to ask about";
    EXPECT_EQ(harness.Find("closeDocumentMessage"), nullptr);
    EXPECT_FALSE(QFile::exists(StoreFile(id + ".kyx"))) << "no edit, no autosave";
}

// Ctrl+S on a file that has become write-protected, or that something other
// than a file has taken the place of (a named pipe, which a write would wait
// on for ever), says why Save As opens, before it opens, and the work goes
// where the user then picks.
TEST_F(EditorLeaving, CtrlSOnAFileThatCannotBeReplacedSaysWhySaveAsOpensBeforeItOpens) {
    const struct {
        const char* name;
        bool pipe; // else write-protected
        const char* why;
    } cases[] = {
        {"Locked", false, " is write-protected and cannot be replaced. Choose where to save your changes.|OK"},
        {"Piped", true, " is not a regular file and cannot be replaced. Choose where to save your changes.|OK"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WaitOutTheGuard();
        Edit();
        const QDir designs(harness.DataFolder());
        const QString path = designs.filePath(QString::fromLatin1(c.name) + ".kyx");
        picker->answer = path;
        ASSERT_TRUE(testing_support::Wait(Vm()->Files()->OnFileSaveAs()));
        QByteArray locked;
        if (c.pipe) {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        } else {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            QFile lockedFile(path);
            ASSERT_TRUE(lockedFile.open(QIODevice::ReadOnly));
            locked = lockedFile.readAll();
        }
        Edit();
        const std::string changed = document::ICraftingDocumentExtensions::SaveKYX(*Vm()->CraftingDocument(), false);
        const QString elsewhere = designs.filePath(QString::fromLatin1(c.name) + " elsewhere.kyx");
        picker->answer = elsewhere;
        picker->asked = 0;
        WaitOutTheGuard();
        QTest::keyClick(&harness.Window(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().PageDialogs().OpenCount() > 0; }, 10000));
        EXPECT_EQ(picker->asked, 0) << "said before the picker opens";
        harness.Settle();
        harness.Screenshot(c.pipe ? "save-not-a-regular-file" : "save-write-protected");
        testing_support::AlertAnswering how;
        how.answers = {QStringLiteral("alertAccept")};
        EXPECT_EQ(testing_support::AnswerAlerts(harness, how).join(" / ").toStdString(),
                  "Save KYX Error|" + path.toStdString() + c.why);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->Files()->SavedFilePath() == elsewhere; }, 10000));
        EXPECT_EQ(picker->asked, 1);
        QFile unlocked(elsewhere);
        ASSERT_TRUE(unlocked.open(QIODevice::ReadOnly));
        EXPECT_EQ(unlocked.readAll().toStdString(), changed);
        if (c.pipe) {
            struct stat status {};
            EXPECT_TRUE(::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        } else {
            QFile again(path);
            ASSERT_TRUE(again.open(QIODevice::ReadOnly));
            EXPECT_TRUE(again.readAll() == locked);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

// Save As onto a named pipe is refused, saying so: the pipe is never opened
// (a write would wait for a reader for ever), stays a pipe, and the work stays
// in the editor and in the store's working pair, unsaved.
TEST_F(EditorLeaving, SaveAsOntoANamedPipeIsRefusedAndTheWorkIsKept) {
    Open();
    WaitOutTheGuard();
    Edit();
    const QString fifo = QDir(harness.DataFolder()).filePath(QStringLiteral("fifo.kyx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const std::string work = document::ICraftingDocumentExtensions::SaveKYX(*Vm()->CraftingDocument(), false);
    picker->answer = fifo;
    bool done = false;
    bool saved = true;
    Vm()->Files()->OnFileSaveAs().then([&](bool result) {
        saved = result;
        done = true;
    });
    testing_support::AlertAnswering how;
    how.expected = 1;
    how.waitMs = 10000;
    QString shot = QStringLiteral("save-as-named-pipe");
    how.screenshot = &shot;
    EXPECT_EQ(testing_support::AnswerAlerts(harness, how).join(" / ").toStdString(),
              "Save KYX Error|" + fifo.toStdString() +
                  " could not be saved: it is not a regular file. Your changes are not saved.|OK");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << "nothing waits on the pipe";
    EXPECT_FALSE(saved);
    EXPECT_FALSE(Vm()->Files()->HasDocumentBeenSaved());
    struct stat status {};
    EXPECT_TRUE(::stat(QFile::encodeName(fifo).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
    EXPECT_EQ(document::ICraftingDocumentExtensions::SaveKYX(*Vm()->CraftingDocument(), false), work);
    Vm()->Files()->FlushAutoSave();
    const QString id = Vm()->Files()->CraftingProjectID();
    QFile pair(StoreFile(id + ".kyx"));
    ASSERT_TRUE(pair.open(QIODevice::ReadOnly)) << "the working pair stays";
    EXPECT_EQ(pair.readAll().toStdString(), work);
}

// The editor's Warning that a picture is shown as a grey box, on a design it
// opens, takes the keys from the canvas: Return presses its OK.
TEST_F(EditorLeaving, ReturnPressesTheOkOfTheGreyBoxWarning) {
    const QByteArray svg = testing_support::SlowGradientSvg();
    std::istringstream stream(
        "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
        "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        "<image name=\"Sunset\" width=\"100\" height=\"50\" xlink:href=\"data:image/svg+xml;base64," +
        document::Base64::Encode({reinterpret_cast<const std::uint8_t*>(svg.constData()), std::size_t(svg.size())}) +
        "\"/></kyx>");
    auto design = std::make_shared<document::CraftingDocument>();
    design->OpenKYX(stream);
    harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("CraftingDocument"),
                   QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(design)));
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Sunset"));
    ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/CraftingMachineCanvasPage"), parameters).Success);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().PageDialogs().OpenCount() > 0; }, 10000));
    harness.Settle();
    QQuickItem* view = harness.Services().PageDialogs().TopView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(harness.Find("alertTitle", view)->property("text").toString().toStdString(), "Warning");
    harness.Screenshot("grey-box-warning");
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Services().PageDialogs().OpenCount() == 0; }, 5000))
        << "Return pressed OK";
}

TEST_F(EditorLeaving, AnEditJustBeforeHomeIsAskedAboutAndEachAnswerActs) {
    Open();
    WaitOutTheGuard();
    Edit();
    QTest::qWait(100);
    Press("homeButton");
    ASSERT_TRUE(WaitForQuestion());
    const QString id = Vm()->Files()->CraftingProjectID();
    EXPECT_TRUE(QFile::exists(StoreFile(id + ".kyx"))) << "the pending autosave was written before asking";
    harness.Settle();
    harness.Screenshot("leaving-01-question");
    // The heading's 32 below it, then the rows' spacing of 6, then the answers.
    QQuickItem* heading = harness.Find("closeDocumentMessage");
    EXPECT_EQ(harness.Find("closeDocumentWithoutSaving")->mapToScene({}).y() -
                  heading->mapToScene({0, heading->height()}).y(), 6);

    // Cancel: the editor stays with its work, help mode off.
    Press("closeDocumentCancel");
    QTest::qWait(editor::CraftingProjectFiles::LeavingPauseMs + 300);
    EXPECT_FALSE(AtHome());
    EXPECT_FALSE(Vm()->Toolbars()->IsHelpModeActivated());
    EXPECT_TRUE(QFile::exists(StoreFile(id + ".kyx")));

    // A second tap within a second of the one that asked is no tap.
    WaitOutTheGuard();
    Vm()->HomeButtonClickCommand();
    ASSERT_TRUE(WaitForQuestion());
    EXPECT_EQ(testing_support::Wait(Vm()->Files()->ShowClosePopup()), shell::SelectedActionForCloseProject::None);

    // Save with a new name, through the save picker, then home.
    const QString target = QDir(harness.DataFolder()).filePath("Garden.kyx");
    picker->answer = target;
    Press("closeDocumentSaveWithNewName");
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(picker->asked, 1);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(StoreFile(id + ".kyx")));
    harness.Settle();
    harness.Screenshot("leaving-02-home");
}

TEST_F(EditorLeaving, OpeningAnotherDesignOverUnsavedWorkAsksFirst) {
    Open();
    WaitOutTheGuard();
    Edit();
    opener->answer = testing_support::TestDataPath(QStringLiteral("/document/kyx/nested-groups.kyx"));
    Vm()->Files()->OpenClickCommand();
    ASSERT_TRUE(WaitForQuestion()) << "the edited design would be replaced unasked";

    // Cancel: the edited design stays.
    Press("closeDocumentCancel");
    QTest::qWait(editor::CraftingProjectFiles::LeavingPauseMs + 300);
    EXPECT_EQ(Vm()->ProjectName(), QStringLiteral("Kite"));
    EXPECT_TRUE(Vm()->UndoIsAvailable());

    // Without saving: the other design opens and the working pair goes.
    const QString id = Vm()->Files()->CraftingProjectID();
    WaitOutTheGuard();
    Vm()->Files()->OpenClickCommand();
    ASSERT_TRUE(WaitForQuestion());
    Press("closeDocumentWithoutSaving");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm() && Vm()->ProjectName() == QStringLiteral("nested-groups"); }, 10000));
    EXPECT_FALSE(QFile::exists(StoreFile(id + ".kyx")));
}

// A file that opens as no design is refused with its reason, and the design
// on the page stays, edits and all.
TEST_F(EditorLeaving, AFileThatIsNoDesignIsRefusedWithItsReasonAndTheDesignStays) {
    Open();
    Edit();
    const auto* texts = harness.Registry().resolve<shell::II18n>().get();
    const QString title = texts->GetString("crafting_open_kyx_error");
    const QString notKyx = texts->GetString("crafting_file_is_not_kyx");
    const QString newer = texts->GetString("crafting_file_is_newer_kyx");
    const QString ok = texts->GetString("emb_btn_ok");
    auto written = [this](const char* name, const char* content) {
        const QString path = QDir(harness.DataFolder()).filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    const struct {
        const char* name;
        QString path;
        QString message;
    } rows[] = {
        {"a picture", testing_support::TestDataPath(QStringLiteral("/document/images/dot-8x8.png")), notKyx},
        {"a newer kyx", written("newer.kyx", R"(<kyx version="1.1" width="300mm" height="200mm" viewBox="0 0 300 200" xmlns="http://www.w3.org/2000/svg"></kyx>)"), newer},
        {"a broken kyx", written("broken.kyx", R"(<kyx version="1.0" width="300mm" height="x"></kyx>)"), notKyx},
        {"a cut-off kyx", written("cut.kyx", R"(<kyx version="1.0" width="300mm" height="200mm"><path d="M0 0 L)"), notKyx},
        {"no file", QDir(harness.DataFolder()).filePath(QStringLiteral("gone.kyx")), notKyx},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WaitOutTheGuard();
        opener->answer = row.path;
        Vm()->Files()->OpenClickCommand();
        const QStringList alerts =
            testing_support::AnswerAlerts(harness, {.answers = {QStringLiteral("alertAccept")}, .expected = 1, .waitMs = 5000});
        EXPECT_EQ(alerts, QStringList{title + u'|' + row.message + u'|' + ok});
        EXPECT_EQ(Vm()->ProjectName(), QStringLiteral("Kite"));
        EXPECT_TRUE(Vm()->UndoIsAvailable()) << "the edit stays";
    }
}

TEST_F(EditorLeaving, DiscardingRemovesTheWorkingPairAndAFailedSaveKeepsTheEditor) {
    Open();
    WaitOutTheGuard();
    Edit();
    Vm()->HomeButtonClickCommand();
    ASSERT_TRUE(WaitForQuestion());
    Press("closeDocumentSave"); // never saved before: the picker, cancelled
    QTest::qWait(editor::CraftingProjectFiles::LeavingPauseMs + 300);
    EXPECT_EQ(picker->asked, 1);
    EXPECT_FALSE(AtHome()) << "a cancelled save keeps the editor";
    const QString id = Vm()->Files()->CraftingProjectID();
    EXPECT_TRUE(QFile::exists(StoreFile(id + ".kyx")));

    WaitOutTheGuard();
    Vm()->HomeButtonClickCommand();
    ASSERT_TRUE(WaitForQuestion());
    Press("closeDocumentWithoutSaving");
    ASSERT_TRUE(WaitForHome());
    EXPECT_FALSE(QFile::exists(StoreFile(id + ".kyx")));
    EXPECT_FALSE(QFile::exists(StoreFile(id + ".json")));
}

TEST_F(EditorLeaving, HomeInHelpModeShowsItsTopicAndStays) {
    Open();
    WaitOutTheGuard();
    Press("bar_HelpButton");
    ASSERT_TRUE(Vm()->Toolbars()->IsHelpModeActivated());
    Press("homeButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return help != nullptr; }, 5000));
    EXPECT_EQ(help->lastParameters.GetValue<QString>("HelpButtonDialogIdUrlKey"),
              "helpid_crafting_machine_canvas_home_button");
    EXPECT_FALSE(Vm()->Toolbars()->IsHelpModeActivated());
    EXPECT_FALSE(log.contains("Home built"));
}

// The top-left bar is each editor's own: a save flyout left open by the
// editor that went home is not the next editor's.
TEST_F(EditorLeaving, TheNextEditorStartsWithHelpOffAndNoActiveTopLeftItem) {
    Open();
    WaitOutTheGuard();
    Press("bar_SaveButton");
    ASSERT_NE(Vm()->Toolbars()->SelectedToolbarItem(), nullptr);
    ASSERT_TRUE(
        editor::CraftingToolbars::FindItem(Vm()->Toolbars()->TopLeftBarItemSource(), QLatin1String("SaveButton"))
            ->IsActive());
    // The menu row stays above the flyout's catcher: File, Home.
    Press("FileMenu");
    QObject* file = harness.Services().Desktop().Menus().Flyout(shell::MenuService::Menu::File);
    ASSERT_NE(file, nullptr);
    harness.Click(qobject_cast<QQuickItem*>(file->findChild<QObject*>(QStringLiteral("menuItem_Home"))));
    ASSERT_TRUE(WaitForHome());
    Open();
    ASSERT_FALSE(AtHome());
    EXPECT_FALSE(Vm()->Toolbars()->IsHelpModeActivated());
    for (const auto& object : Vm()->Toolbars()->TopLeftBarItemSource()->items())
        EXPECT_FALSE(static_cast<editor::ToolbarItems*>(object.get())->IsActive())
            << static_cast<editor::ToolbarItems*>(object.get())->ItemClassID().toStdString();
    harness.Screenshot("leaving-05-next-editor");
}

TEST_F(EditorLeaving, ExitEndsTheApplicationsLoopOnlyAfterTheLastEditIsSaved) {
    Open();
    WaitOutTheGuard();
    Edit();
    const std::string design = document::ICraftingDocumentExtensions::SaveKYX(*Vm()->CraftingDocument(), false);
    const QString target = QDir(harness.DataFolder()).filePath("Orchard.kyx");
    picker->answer = target;
    QTimer::singleShot(0, Vm(), [&] { Vm()->Files()->OnHomeAction(); });
    QTimer::singleShot(0, Vm(), [&] {
        if (WaitForQuestion())
            Press("closeDocumentSaveWithNewName");
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safety.start(20000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "ended by the exit, not by the safety timer";
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), design);
}

TEST_F(EditorLeaving, RenameAsksAgainOnAnEmptyNameAndNamesTheWindow) {
    Open();
    Edit();
    const auto prompt = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertInput") != nullptr; }, 5000));
        harness.Settle();
    };
    Vm()->Files()->RenameClickCommand();
    prompt();
    EXPECT_EQ(harness.Find("alertTitle")->property("text").toString(), "Rename");
    EXPECT_EQ(harness.Find("alertMessage")->property("text").toString(), "Enter a project name");
    EXPECT_EQ(harness.Find("alertInput")->property("text").toString(), "Kite");
    harness.Screenshot("leaving-03-rename");
    harness.Find("alertInput")->setProperty("text", QString());
    Press("alertAccept");
    prompt();
    EXPECT_EQ(harness.Find("alertInput")->property("text").toString(), "Kite") << "asked again, as at first";
    Press("alertCancel");
    QTest::qWait(100);
    EXPECT_EQ(Vm()->ProjectName(), "Kite");
    EXPECT_FALSE(Vm()->Files()->HasDocumentBeenSaved());

    Vm()->Files()->RenameClickCommand();
    prompt();
    harness.Find("alertInput")->setProperty("text", QString());
    harness.Click(harness.Find("alertInput"));
    harness.Type("Meadow");
    Press("alertAccept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->ProjectName() == "Meadow"; }, 5000));
    EXPECT_TRUE(harness.Window().title().contains("Meadow")) << harness.Window().title().toStdString();
    EXPECT_TRUE(Vm()->Files()->HasDocumentBeenSaved());
    QFile sidecar(StoreFile(Vm()->Files()->CraftingProjectID() + ".json"));
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sidecar.readAll().contains("\"name\": \"Meadow\""));
}

TEST_F(EditorLeaving, SavingIntoAFolderThatWentShowsTheAlertAndChangesNothing) {
    Open();
    Edit();
    QDir folder(harness.DataFolder() + "/Designs");
    ASSERT_TRUE(folder.mkpath("."));
    picker->answer = folder.filePath("Garden.kyx");
    ASSERT_TRUE(testing_support::Wait(Vm()->Files()->OnFileSaveAs()));
    const QString id = Vm()->Files()->CraftingProjectID();
    ASSERT_TRUE(folder.removeRecursively());
    Edit();
    bool saved = true;
    auto saving = [](editor::CraftingMachineCanvasPageViewModel* vm, bool* result) -> QCoro::Task<> {
        *result = co_await vm->Files()->OnFileSave();
    }(Vm(), &saved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertCancel") != nullptr; }, 5000));
    harness.Settle();
    EXPECT_EQ(harness.Find("alertTitle")->property("text").toString(), "Save KYX Error");
    EXPECT_EQ(harness.Find("alertMessage")->property("text").toString(),
              folder.filePath("Garden.kyx") + " could not be saved: the folder is gone. Your changes are not saved.");
    harness.Screenshot("leaving-04-save-error");
    Press("alertCancel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Vm()->Files()->IsSaving(); }, 5000));
    EXPECT_FALSE(saved);
    EXPECT_EQ(picker->asked, 1) << "a failed write is no reason to ask where";
    EXPECT_EQ(Vm()->Files()->CraftingProjectID(), id);
    EXPECT_EQ(Vm()->ProjectName(), "Garden");
}

} // namespace
