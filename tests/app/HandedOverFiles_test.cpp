// A design double-clicked while the program runs: a later start (the real
// program, over the real socket) hands the file to the running window, which
// opens it in the editor as a new project on that file; what it cannot open
// is said in the window, naming the file and the reason, and the window keeps
// its page.
#include "AppStart.h"
#include "CloudTestServer.h"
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
     "%1 is not a kyx file"},
    {"a folder",
     [](const QDir& folder) {
         const QString inner = folder.filePath(QStringLiteral("folder.kyx"));
         EXPECT_TRUE(QDir().mkpath(inner));
         return inner;
     },
     "Cannot read %1: it is a folder"},
    {"a file that is gone",
     [](const QDir& folder) { return folder.filePath(QStringLiteral("gone.kyx")); },
     "Cannot read %1: No such file or directory"},
};

TEST_F(HandedOverFilesTest, WhatTheRunningWindowCannotOpenItSaysNamingTheFileAndWhy) {
    for (const UnopenedFile& unopened : kUnopenedFiles) {
        SCOPED_TRACE(unopened.name);
        const QString path = unopened.make(QDir(folder.path()));
        LaterStart(path);
        ASSERT_TRUE(WaitFor([&] { return Alerts().OpenCount() == 1; }, 20000));
        QTest::qWait(200);
        EXPECT_EQ(AlertText(QStringLiteral("alertTitle")), QStringLiteral("Open KYX Error"));
        EXPECT_EQ(AlertText(QStringLiteral("alertMessage")).toStdString(),
                  QString::fromLatin1(unopened.message).arg(path).toStdString());
        if (&unopened == &kUnopenedFiles[0])
            application->Window()->grabWindow().save(testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-refused.png")));
        auto* ok = Alerts().TopView()->findChild<QQuickItem*>(QStringLiteral("alertCancel"));
        ASSERT_TRUE(ok);
        ClickItem(ok);
        ASSERT_TRUE(WaitFor([&] { return Alerts().OpenCount() == 0; }, 5000));
        EXPECT_EQ(Navigation().TopName(), kRunningPage) << "the window keeps its page";
    }
}

// Unsaved work in the editor: the handed file waits for the close question.
// Cancel keeps the work and opens nothing; "Close without saving" reads the
// file under the editor's busy sign (the read slowed by the tests' own hook)
// and opens it.
TEST_F(HandedOverFilesTest, UnsavedWorkIsAskedAboutFirstAndTheFileIsReadUnderTheEditorsBusySign) {
    const QDir dir(folder.path());
    const QString first = dir.filePath(QStringLiteral("first.kyx"));
    const QString second = dir.filePath(QStringLiteral("second.kyx"));
    for (const QString& design : {first, second})
        ASSERT_TRUE(QFile::copy(testing_support::TestDataPath("/editor/canvas-fixture.kyx"), design));
    LaterStart(first);
    ASSERT_TRUE(WaitFor([&] { return Navigation().TopName() == kEditorPage; }, 20000));
    const QPointer<editor::CraftingMachineCanvasPageViewModel> editor =
        qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(Navigation().TopViewModel());
    ASSERT_TRUE(editor);
    const auto elements = [&] {
        int n = 0;
        for (auto* element : editor->CraftingDocument()->Elements())
            n += element ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return !editor->Insert()->IsReadingFile(); }, 20000)) << "first drawn";
    const int opened = elements();
    ASSERT_GT(opened, 0);
    // The unsaved edit: everything selected and duplicated, as Ctrl+A and Ctrl+D do.
    editor->OnSelectAll();
    editor->OnDuplicateSelected();
    ASSERT_EQ(elements(), 2 * opened);

    qputenv("STITCHWORK_TEST_SLOW_READ_MS", "2500");
    const auto unset = qScopeGuard([] { qunsetenv("STITCHWORK_TEST_SLOW_READ_MS"); });
    // Hands the second file over and answers the close question by the named button.
    const auto answer = [&](const char* name, const char* text, const QString& shot) {
        HandOver(second);
        ASSERT_TRUE(WaitFor([&] { return DialogItem(QStringLiteral("closeDocumentMessage")) != nullptr; }, 20000))
            << "the close question comes first";
        QTest::qWait(200);
        EXPECT_EQ(DialogItem(QStringLiteral("closeDocumentMessage"))->property("text").toString(),
                  QStringLiteral("Do you want to save your changes?"));
        QQuickItem* button = DialogItem(QString::fromLatin1(name));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->property("text").toString(), QString::fromLatin1(text));
        EXPECT_FALSE(editor->Insert()->IsReadingFile()) << "nothing is read before the answer";
        application->Window()->grabWindow().save(testing_support::ArtifactsPath(shot));
        ClickItem(button);
        ASSERT_TRUE(WaitFor([&] { return DialogItem(QStringLiteral("closeDocumentMessage")) == nullptr; }, 5000));
    };

    answer("closeDocumentCancel", "Cancel", QStringLiteral("/app/handed-over-close-question.png"));
    QTest::qWait(3500);
    ASSERT_EQ(Navigation().TopViewModel(), editor.data()) << "the file was not opened";
    EXPECT_EQ(editor->property("ProjectName").toString(), QStringLiteral("first"));
    EXPECT_EQ(elements(), 2 * opened) << "the work is kept";
    EXPECT_FALSE(editor->Insert()->IsReadingFile());

    answer("closeDocumentWithoutSaving", "Close without saving", QStringLiteral("/app/handed-over-closed.png"));
    ASSERT_TRUE(WaitFor([&] { return editor && editor->Insert()->IsReadingFile(); }, 5000))
        << "the editor's busy sign while the file is read";
    QQuickItem* veil = application->Window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("savingIndicator"));
    ASSERT_TRUE(veil);
    EXPECT_TRUE(veil->isVisible());
    application->Window()->grabWindow().save(
        testing_support::ArtifactsPath(QStringLiteral("/app/handed-over-reading.png")));
    ASSERT_TRUE(WaitFor([&] { return Navigation().TopViewModel() != editor.data(); }, 20000));
    EXPECT_EQ(Navigation().TopName(), kEditorPage);
    EXPECT_EQ(Navigation().TopViewModel()->property("ProjectName").toString(), QStringLiteral("second"));
    EXPECT_EQ(Alerts().OpenCount(), 0);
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
