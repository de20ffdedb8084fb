// A design double-clicked while the program runs: a later start (the real
// program, over the real socket) hands the file to the running window, which
// opens it in the editor as a new project on that file; what it cannot open
// is said in the window, naming the file and the reason, and the window keeps
// its page.
#include "AppStart.h"
#include "PrivateBus.h"
#include "ProgramStarts.h"
#include "app/HandedOverFiles.h"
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
    }

    // The later start, run to its end while this window answers; what it wrote.
    QString LaterStart(const QString& file) {
        QProcess& later = Start({file});
        EXPECT_TRUE(WaitFor([&] { return later.state() == QProcess::NotRunning; }, 30000)) << "it hangs";
        return Output(later);
    }
    shell::NavigationService& Navigation() { return application->Services().Navigation(); }
    shell::PageDialogService& Alerts() { return application->Services().PageDialogs(); }
    // The text of the named item on the top alert.
    QString AlertText(const QString& name) {
        const auto found = Alerts().TopView()->findChild<QQuickItem*>(name);
        return found ? found->property("text").toString() : QString();
    }

    testing_support::PrivateBus bus;
    QByteArray runtimeBefore;
    std::unique_ptr<app::SingleInstance> instance;
    std::unique_ptr<app::App> application;
    std::unique_ptr<app::HandedOverFiles> files;
    QTemporaryDir folder;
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
        QTest::mouseClick(application->Window(), Qt::LeftButton, {},
                          ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint());
        ASSERT_TRUE(WaitFor([&] { return Alerts().OpenCount() == 0; }, 5000));
        EXPECT_EQ(Navigation().TopName(), kRunningPage) << "the window keeps its page";
    }
}

} // namespace
