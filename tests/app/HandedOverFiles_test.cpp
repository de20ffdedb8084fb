// A design double-clicked while the program runs: a later start (the real
// program, over the real socket) hands the file to the running window, which
// opens it in the editor as a new project on that file; what it cannot open
// is said in the window, naming the file and the reason, and the window keeps
// its page.
#include "AppStart.h"
#include "CloudTestServer.h"
#include "OpenFaults.h"
#include "PrivateBus.h"
#include "ProgramStarts.h"
#include "WaitTask.h"
#include "app/HandedOverFiles.h"
#include "cloud/config/CloudEndpoints.h"
#include "editor/viewmodel/CraftingInsert.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "gfx/DetachedWork.h"
#include "pages/home/CraftingMachineHomePageViewModel.h"
#include "shell/dialogs/DialogService.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/NavigationService.h"
#include "shell/navigation/WindowServices.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <sys/stat.h>

namespace {

const QString kRunningPage = QStringLiteral("AboutPage");
const QString kEditorPage = QStringLiteral("CraftingMachineCanvasPage");

// The running program is this process: its window, its single-instance socket and what it opens.
class HandedOverFilesTest : public ProgramStarts {
protected:
    void SetUp() override {
        // Home asks the download service for packages: the local cloud answers, no name is looked up.
        ASSERT_TRUE(localCloud.IsRunning());
        const QString endpoints = QDir(folder.path()).filePath(QStringLiteral("endpoints.json"));
        ASSERT_TRUE(localCloud.WriteEndpointsFile(endpoints));
        qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toUtf8());
        ASSERT_TRUE(QDir().mkpath(DataFolder()));
        ASSERT_TRUE(QDir().mkpath(RuntimeFolder()));
        QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(RuntimeFolder()));
        instance = std::make_unique<app::SingleInstance>(DataFolder());
        ASSERT_EQ(instance->Take(1000), app::SingleInstance::Claim::Own);
        StartedApp started = StartApp(DataFolder(), bus.Connection(), kRunningPage);
        application = std::move(started.app);
        ASSERT_EQ(started.shown, true);
        files = std::make_unique<app::HandedOverFiles>(application->Registry());
        QObject::connect(instance.get(), &app::SingleInstance::activationRequested, application.get(),
                         [this] { application->Activate(); });
        QObject::connect(instance.get(), &app::SingleInstance::openRequested, files.get(), &app::HandedOverFiles::Open);
    }
    void TearDown() override {
        ProgramStarts::TearDown();
        files.reset();
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        instance.reset();
        qputenv("XDG_RUNTIME_DIR", runtimeBefore);
        qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
    }

    // The later start, run to its end while this window answers; what it wrote.
    QString LaterStart(const QString& file) {
        QProcess& later = Start({file});
        EXPECT_TRUE(WaitFor([&] { return later.state() == QProcess::NotRunning; }, 30000)) << "it hangs";
        return Output(later);
    }
    shell::NavigationService& Navigation() { return application->Services().Navigation(); }
    // The later start's file, run while this window goes on answering.
    void HandOver(const QString& file) { Start({file}); }
    // The named item of the dialog on top (the close question).
    QQuickItem* DialogItem(const QString& name) {
        QQuickItem* view = application->Services().Dialogs().TopView();
        return view ? view->findChild<QQuickItem*>(name) : nullptr;
    }
    void ClickItem(QQuickItem* item) {
        QTest::mouseClick(application->Window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    shell::PageDialogService& Alerts() { return application->Services().PageDialogs(); }
    // The text of the named item on the top alert.
    QString AlertText(const QString& name) {
        QQuickItem* view = Alerts().TopView();
        const auto found = view ? view->findChild<QQuickItem*>(name) : nullptr;
        return found ? found->property("text").toString() : QString();
    }

    static cloudtest::ServerOptions CloudOptions() {
        cloudtest::ServerOptions options;
        options.addressBlock = QStringLiteral("127.9.174");
        return options;
    }

    QTemporaryDir folder;
    cloudtest::CloudTestServer localCloud{CloudOptions()};
    testing_support::PrivateBus bus;
    QByteArray runtimeBefore;
    std::unique_ptr<app::SingleInstance> instance;
    std::unique_ptr<app::App> application;
    std::unique_ptr<app::HandedOverFiles> files;
};

TEST_F(HandedOverFilesTest, TheRunningWindowOpensTheFileALaterStartHandsIt) {
    const QString design = QDir(folder.path()).filePath(QStringLiteral("handed.kyx"));
    ASSERT_TRUE(QFile::copy(testing_support::TestDataPath("/editor/canvas-fixture.kyx"), design));
    EXPECT_EQ(LaterStart(design).toStdString(),
              (QString::fromLatin1(kBroughtToFront) + "stitchwork: " + design + " was handed to the running window\n").toStdString());
    ASSERT_TRUE(WaitFor([&] { return Navigation().TopName() == kEditorPage; }, 20000)) << Navigation().TopName().toStdString();
    EXPECT_EQ(Navigation().TopViewModel()->property("ProjectName").toString(), QStringLiteral("handed"));
    EXPECT_EQ(Alerts().OpenCount(), 0);
    application->Window()->grabWindow().save(testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-file.png")));
}

struct UnopenedFile {
    const char* name;
    std::function<QString(const QDir& folder)> make;
    const char* message; // %1: the path
};

const UnopenedFile kUnopenedFiles[] = {
    {"a picture, not a design",
     [](const QDir& folder) {
         const QString picture = folder.filePath(QStringLiteral("picture.kyx"));
         EXPECT_TRUE(QFile::copy(testing_support::TestDataPath("/document/images/dot-8x8.png"), picture));
         return picture;
     },
     "%1 cannot be opened: it is not a kyx file"},
    {"a folder",
     [](const QDir& folder) {
         const QString inner = folder.filePath(QStringLiteral("folder.kyx"));
         EXPECT_TRUE(QDir().mkpath(inner));
         return inner;
     },
     "%1 cannot be opened: it is a folder"},
    {"a file that is gone",
     [](const QDir& folder) { return folder.filePath(QStringLiteral("gone.kyx")); },
     "%1 cannot be opened: No such file or directory"},
    // The longest path a later start hands over, named once.
    {"a path of 4096 bytes",
     [](const QDir& folder) {
         QString path = folder.filePath(QStringLiteral("long"));
         while (path.size() < app::SingleInstance::MaxPathBytes - 10)
             path += QStringLiteral("/folder-of");
         path += QString(app::SingleInstance::MaxPathBytes - 4 - path.size(), QLatin1Char('n')) + QStringLiteral(".kyx");
         EXPECT_EQ(QFile::encodeName(path).size(), app::SingleInstance::MaxPathBytes);
         return path;
     },
     "%1 cannot be opened: File name too long"},
};

TEST_F(HandedOverFilesTest, WhatTheRunningWindowCannotOpenItSaysNamingTheFileAndWhy) {
    // Files that are no design, then kyx files that do not open, said as every other road says them.
    struct Refused {
        std::string name;
        QString path;
        QString message;
    };
    std::vector<Refused> refused;
    for (const UnopenedFile& unopened : kUnopenedFiles) {
        const QString path = unopened.make(QDir(folder.path()));
        refused.push_back({unopened.name, path, QString::fromLatin1(unopened.message).arg(path)});
    }
    int n = 0;
    for (const testing_support::OpenFault& fault : testing_support::OpenFaults()) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("fault-%1.kyx").arg(++n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(fault.bytes) == fault.bytes.size());
        file.close();
        refused.push_back({fault.fault, path, path + QStringLiteral(" cannot be opened: ") + QString::fromUtf8(fault.why)});
    }
    for (const Refused& unopened : refused) {
        SCOPED_TRACE(unopened.name);
        const QString& path = unopened.path;
        LaterStart(path);
        ASSERT_TRUE(WaitFor([&] { return Alerts().OpenCount() == 1; }, 20000));
        QTest::qWait(200);
        EXPECT_EQ(AlertText(QStringLiteral("alertTitle")), QStringLiteral("Open KYX Error"));
        EXPECT_EQ(AlertText(QStringLiteral("alertMessage")).toStdString(), unopened.message.toStdString());
        if (&unopened == &refused.front())
            application->Window()->grabWindow().save(testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-refused.png")));
        if (unopened.name == kUnopenedFiles[std::size(kUnopenedFiles) - 1].name)
            application->Window()->grabWindow().save(
                testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-refused-longest-path.png")));
        auto* ok = Alerts().TopView()->findChild<QQuickItem*>(QStringLiteral("alertCancel"));
        ASSERT_TRUE(ok);
        ClickItem(ok);
        ASSERT_TRUE(WaitFor([&] { return Alerts().OpenCount() == 0; }, 5000));
        EXPECT_EQ(Navigation().TopName(), kRunningPage) << "the window keeps its page";
    }
}

// The editor on a first handed file, with an unsaved edit: everything selected
// and duplicated, as Ctrl+A and Ctrl+D do.
struct UnsavedWork {
    QPointer<editor::CraftingMachineCanvasPageViewModel> editor;
    int opened = 0; // elements as the file opened
    int Elements() const {
        int n = 0;
        for (auto* element : editor->CraftingDocument()->Elements())
            n += element ? 1 : 0;
        return n;
    }
};

class UnsavedWorkTest : public HandedOverFilesTest {
protected:
    void SetUp() override {
        HandedOverFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString first = QDir(folder.path()).filePath(QStringLiteral("first.kyx"));
        ASSERT_TRUE(QFile::copy(testing_support::TestDataPath("/editor/canvas-fixture.kyx"), first));
        LaterStart(first);
        ASSERT_TRUE(WaitFor([&] { return Navigation().TopName() == kEditorPage; }, 20000));
        work.editor = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(Navigation().TopViewModel());
        ASSERT_TRUE(work.editor);
        ASSERT_TRUE(WaitFor([&] { return !work.editor->Insert()->IsReadingFile(); }, 20000)) << "first drawn";
        // The editor's first-use help comes first; its OK lets the keys reach the editor.
        ASSERT_TRUE(WaitFor([&] { return DialogItem(QStringLiteral("helpInfoTitle")) != nullptr; }, 10000));
        QTest::qWait(200);
        ClickItem(DialogItem(QStringLiteral("ok")));
        ASSERT_TRUE(WaitFor([&] { return application->Services().Dialogs().TopView() == nullptr; }, 5000));
        work.opened = work.Elements();
        ASSERT_GT(work.opened, 0);
        work.editor->OnSelectAll();
        work.editor->OnDuplicateSelected();
        ASSERT_EQ(work.Elements(), 2 * work.opened);
    }
    // The close question on screen, asked about the unsaved work.
    void ExpectCloseQuestion() {
        ASSERT_TRUE(WaitFor([&] { return DialogItem(QStringLiteral("closeDocumentMessage")) != nullptr; }, 20000))
            << "the close question";
        QTest::qWait(200);
        EXPECT_EQ(DialogItem(QStringLiteral("closeDocumentMessage"))->property("text").toString(),
                  QStringLiteral("Do you want to save your changes?"));
    }
    // Answers the close question by the named button.
    void Answer(const char* name, const char* text) {
        QQuickItem* button = DialogItem(QString::fromLatin1(name));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->property("text").toString(), QString::fromLatin1(text));
        ClickItem(button);
        ASSERT_TRUE(WaitFor([&] { return DialogItem(QStringLiteral("closeDocumentMessage")) == nullptr; }, 5000));
    }
    // The work as it was before the hand-over: the same editor, project and edit.
    void ExpectWorkKept() {
        ASSERT_EQ(Navigation().TopViewModel(), work.editor.data()) << "the editor was left";
        EXPECT_EQ(work.editor->property("ProjectName").toString(), QStringLiteral("first"));
        EXPECT_EQ(work.Elements(), 2 * work.opened) << "the edit is kept";
        EXPECT_FALSE(work.editor->Insert()->IsReadingFile());
    }

    UnsavedWork work;
};

// A file that cannot be opened is said without a question about the work,
// which stays as it was: leaving the editor (Ctrl+W) still asks about it.
TEST_F(UnsavedWorkTest, AFileThatDoesNotOpenIsSaidWithoutAskingAndTheWorkStays) {
    const QString notes = QDir(folder.path()).filePath(QStringLiteral("notes.kyx"));
    {
        QFile text(notes);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("shopping: thread, vinyl, a new blade\n");
    }
    HandOver(notes);
    ASSERT_TRUE(WaitFor(
        [&] { return Alerts().OpenCount() == 1 || DialogItem(QStringLiteral("closeDocumentMessage")) != nullptr; },
        20000));
    ASSERT_EQ(DialogItem(QStringLiteral("closeDocumentMessage")), nullptr) << "asked about the work first";
    QTest::qWait(200);
    EXPECT_EQ(AlertText(QStringLiteral("alertTitle")), QStringLiteral("Open KYX Error"));
    EXPECT_EQ(AlertText(QStringLiteral("alertMessage")).toStdString(), (notes + " cannot be opened: it is not a kyx file").toStdString());
    application->Window()->grabWindow().save(
        testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-refused-over-work.png")));
    ClickItem(Alerts().TopView()->findChild<QQuickItem*>(QStringLiteral("alertCancel")));
    ASSERT_TRUE(WaitFor([&] { return Alerts().OpenCount() == 0; }, 5000));
    ExpectWorkKept();
    // Past the editor's rule against keys that come right after a dialog.
    QTest::qWait(300);
    QTest::keyClick(application->Window(), Qt::Key_W, Qt::ControlModifier);
    ExpectCloseQuestion();
    Answer("closeDocumentCancel", "Cancel");
    ExpectWorkKept();
}

// A file that opens is read first, under the editor's busy sign (the read
// slowed by the tests' own hook), and only then is the work asked about:
// Cancel keeps the work and drops the file read; "Close without saving" opens it.
TEST_F(UnsavedWorkTest, AFileThatOpensIsReadFirstThenTheWorkIsAskedAbout) {
    const QString second = QDir(folder.path()).filePath(QStringLiteral("second.kyx"));
    ASSERT_TRUE(QFile::copy(testing_support::TestDataPath("/editor/canvas-fixture.kyx"), second));
    qputenv("STITCHWORK_TEST_SLOW_READ_MS", "2500");
    const auto unset = qScopeGuard([] { qunsetenv("STITCHWORK_TEST_SLOW_READ_MS"); });
    const auto handOver = [&](const QString& shot) {
        HandOver(second);
        ASSERT_TRUE(WaitFor([&] { return work.editor->Insert()->IsReadingFile(); }, 20000))
            << "the editor's busy sign while the file is read";
        QQuickItem* veil = application->Window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("savingIndicator"));
        ASSERT_TRUE(veil);
        EXPECT_TRUE(veil->isVisible());
        EXPECT_EQ(DialogItem(QStringLiteral("closeDocumentMessage")), nullptr) << "asked before the file was read";
        application->Window()->grabWindow().save(testing_support::ArtifactsPath(shot));
        ExpectCloseQuestion();
        EXPECT_FALSE(work.editor->Insert()->IsReadingFile()) << "the busy sign is gone once the file is read";
    };

    handOver(QStringLiteral("/app/handed-over-reading.png"));
    application->Window()->grabWindow().save(
        testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-close-question.png")));
    Answer("closeDocumentCancel", "Cancel");
    QTest::qWait(500);
    ExpectWorkKept();
    EXPECT_EQ(Alerts().OpenCount(), 0);

    handOver(QStringLiteral("/app/handed-over-reading-again.png"));
    Answer("closeDocumentWithoutSaving", "Close without saving");
    ASSERT_TRUE(WaitFor([&] { return Navigation().TopViewModel() != work.editor.data(); }, 20000));
    EXPECT_EQ(Navigation().TopName(), kEditorPage);
    EXPECT_EQ(Navigation().TopViewModel()->property("ProjectName").toString(), QStringLiteral("second"));
    EXPECT_EQ(Alerts().OpenCount(), 0);
    application->Window()->grabWindow().save(testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-closed.png")));
}

// On Home the file is read under Home's busy sign: its Cancel gives the read
// up at once, and what the read brings later opens nothing.
TEST_F(HandedOverFilesTest, OnHomeTheBusySignsCancelGivesTheReadUp) {
    ASSERT_TRUE(testing_support::Wait(Navigation().NavigateAsync(QStringLiteral("/CraftingMachineHomePage"))).Success);
    const QPointer<editor::CraftingMachineHomePageViewModel> home =
        qobject_cast<editor::CraftingMachineHomePageViewModel*>(Navigation().TopViewModel());
    ASSERT_TRUE(home);
    // The first start's units question goes first.
    ASSERT_TRUE(WaitFor([&] { return DialogItem(QStringLiteral("requestDefaultsOk")) != nullptr; }, 10000));
    QTest::qWait(200);
    ClickItem(DialogItem(QStringLiteral("requestDefaultsOk")));
    ASSERT_TRUE(WaitFor([&] { return application->Services().Dialogs().TopView() == nullptr; }, 5000));
    const QString design = QDir(folder.path()).filePath(QStringLiteral("slow.kyx"));
    ASSERT_TRUE(QFile::copy(testing_support::TestDataPath("/editor/canvas-fixture.kyx"), design));
    qputenv("STITCHWORK_TEST_SLOW_READ_MS", "2500");
    const auto unset = qScopeGuard([] { qunsetenv("STITCHWORK_TEST_SLOW_READ_MS"); });
    HandOver(design);
    QQuickItem* cancel = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            cancel = application->Window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("loadingCancel"));
            return cancel && cancel->isVisible();
        },
        20000));
    QTest::qWait(200);
    EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Cancel"));
    application->Window()->grabWindow().save(
        testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-home-busy.png")));
    ClickItem(cancel);
    EXPECT_FALSE(home->LoadingCanvasPage()) << "given up at once, not when the read ends";
    ASSERT_TRUE(WaitFor([] { return gfx::DetachedWork::Running() == 0; }, 15000));
    QTest::qWait(300);
    EXPECT_EQ(Navigation().TopViewModel(), home.data()) << "nothing opened on what was read";
    // Home's own word on missing samples may show; nothing is said about the file.
    EXPECT_NE(AlertText(QStringLiteral("alertTitle")), QStringLiteral("Open KYX Error"));
}

} // namespace
