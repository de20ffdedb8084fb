// Damaged designs named on the command line (`stitchwork FILE.kyx`), read as
// main() reads them and opened in the application started as main() starts
// it: each is refused with the reader's message, or the editor opens on it,
// its canvas draws it on the drawing threads and the program carries on.
#include "AppStart.h"
#include "DamagedDesigns.h"
#include "OpenFaults.h"
#include "PrivateBus.h"
#include "TestPaths.h"

#include "app/CommandLineFile.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/navigation/NavigationService.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

editor::EditorCanvasItem* CommandLineCanvas(app::App& application) {
    return qobject_cast<editor::EditorCanvasItem*>(Shown(application.Window()->contentItem(), "CanvasView"));
}

TEST(CommandLineDesigns, EachDamagedDesignIsRefusedWithTheReadersMessageOrOpensAndIsDrawn) {
    EXPECT_EQ(testing_support::DamagedDesignsMissingFromTheTable(), QStringList());
    const QString shots = testing_support::ArtifactsPath(QStringLiteral("/app/damaged-designs"));
    QDir().mkpath(shots);
    testing_support::PrivateBus bus;
    for (const testing_support::DamagedDesign& design : testing_support::DamagedDesigns()) {
        SCOPED_TRACE(design.file);
        const QString path = testing_support::DamagedDesignPath(design);
        app::CommandLineFile read = app::ReadCommandLineFile(path);
        if (design.refusal) {
            EXPECT_EQ(read.document, nullptr);
            EXPECT_EQ(read.failure, "stitchwork: cannot open " + path.toStdString() + ": " + design.refusal + "\n");
            continue;
        }
        ASSERT_NE(read.document, nullptr) << read.failure;
        const std::size_t elements = read.document->Elements().toVector().size();
        QTemporaryDir dir;
        app::App::Options options = TestAppOptions(dir.path(), bus.Connection(), QStringLiteral("LoadingPage"));
        // The editor's first arrival would show the help information once per installation.
        shell::SettingsPreferences(options.settingsFile).Set(QStringLiteral("HelpInfoPopupShown"), true);
        ASSERT_TRUE(app::OpenCommandLineFile(path, std::move(read), options));
        StartedApp started = StartAppWith(options);
        ASSERT_EQ(started.shown, true);
        app::App& application = *started.app;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(application.Window()));
        EXPECT_EQ(application.Services().Navigation().TopName(), QStringLiteral("CraftingMachineCanvasPage"));
        editor::EditorCanvasItem* canvas = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (canvas = CommandLineCanvas(application)) != nullptr; }, 10000));
        // Every visible tile drawn and shown, nothing left to draw.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle(); }, 30000));
        EXPECT_TRUE(application.Window()->grabWindow().save(
            QDir(shots).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".png"))));
        // Still the editor on the whole design, and the window answers.
        EXPECT_EQ(canvas->ViewModel()->CraftingDocument()->Elements().toVector().size(), elements);
        QTest::qWait(50);
        EXPECT_TRUE(application.Window()->isVisible());
        EXPECT_EQ(application.Services().Navigation().TopName(), QStringLiteral("CraftingMachineCanvasPage"));
        started.app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A file named on the command line that does not open is refused with the
// words every road that opens a design says after its name.
TEST(CommandLineDesigns, ADesignThatDoesNotOpenIsRefusedWithWhy) {
    QTemporaryDir dir;
    std::vector<std::pair<QString, QString>> rows; // path, why
    for (const testing_support::OpenFault& fault : testing_support::OpenFaults()) {
        const QString path = dir.filePath(QString::fromLatin1(fault.fault).replace(u' ', u'-') + ".kyx");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(fault.bytes) == fault.bytes.size());
        rows.emplace_back(path, QString::fromLatin1(fault.why));
    }
    rows.emplace_back(dir.path(), QStringLiteral("it is a folder"));
    for (const auto& [path, why] : rows) {
        SCOPED_TRACE(path.toStdString());
        const app::CommandLineFile read = app::ReadCommandLineFile(path);
        EXPECT_EQ(read.document, nullptr);
        EXPECT_EQ(read.reason, why);
    }
}

} // namespace
