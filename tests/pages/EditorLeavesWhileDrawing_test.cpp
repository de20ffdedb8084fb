// Leaving the editor while its canvas still draws or decodes, on a real
// offscreen window with the application's editor page and a recording home
// page: Home is clicked with the drawing under way, and the window is home,
// the editor page gone and the window answering within a couple of seconds,
// however long the drawing would have taken.
#include "AppTableSupport.h"
#include "EditorPageFixture.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "TestPaths.h"

#include "document/CraftingDocument.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/navigation/NavigationService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sstream>

namespace {

const QString kLeavingHome = QStringLiteral("CraftingMachineHomePage");

std::shared_ptr<document::ICraftingDocument> HeavyDesign(const char* file) {
    QFile in(testing_support::TestDataPath(QStringLiteral("/editor/heavy/") + QLatin1String(file)));
    if (!in.open(QIODevice::ReadOnly))
        return nullptr;
    std::istringstream stream(in.readAll().toStdString());
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

class EditorLeavesWhileDrawing : public ::testing::Test {
protected:
    static shell::NavigationTable Table(QStringList& log) {
        shell::NavigationTable table = AppTableWithout({kLeavingHome});
        table.page(kLeavingHome, QStringLiteral("Stitchwork.TestPages"), QStringLiteral("ProbePage"),
                   [&log](shell::ServiceRegistry&) { return std::make_unique<testpages::ProbeViewModel>("Home", log); });
        return table;
    }
    editor::EditorCanvasItem* Canvas() { return qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView")); }

    QStringList log;
    testing_support::QuickHarness harness{
        Table(log), [](shell::ServiceRegistry& r, const QString& data) { testing_support::RegisterEditorServices(r, data); }};
};

TEST_F(EditorLeavesWhileDrawing, HomeIsReachedAtOnceWhateverTheCanvasStillDraws) {
    const struct {
        const char* file;
        const char* what;
    } cases[] = {
        {"tall-png-1x100000000.kyx", "a picture of 100 million rows decoding"},
        {"closed-path-300000-segments.kyx", "a path of 300,000 segments filling its tiles"},
    };
    // The editor's first arrival would show the help information once per installation.
    harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<document::ICraftingDocument> design = HeavyDesign(c.file);
        ASSERT_NE(design, nullptr);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(std::move(design)));
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/CraftingMachineCanvasPage"), parameters).Success);
        QPointer<editor::EditorCanvasItem> canvas;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (canvas = Canvas()) != nullptr; }, 10000));
        // The drawing under way, and far from done.
        QTest::qWait(1500);
        ASSERT_FALSE(canvas->Renderer().Idle()) << "the design was drawn already";
        harness.Screenshot(QStringLiteral("leaving-while-drawing-") + QLatin1String(c.file).chopped(4));

        QElapsedTimer leaving;
        leaving.start();
        harness.Click(harness.Find("homeButton"));
        // Home on screen, the editor page gone, and a timer of the window's thread served.
        bool answered = false;
        const bool left = QTest::qWaitFor(
            [&] {
                if (canvas || harness.Navigation().CurrentPageName() != kLeavingHome)
                    return false;
                QTimer::singleShot(0, [&answered] { answered = true; });
                return QTest::qWaitFor([&answered] { return answered; }, 100);
            },
            20000);
        EXPECT_TRUE(left);
        EXPECT_LT(leaving.elapsed(), 3000) << "leaving waited for the drawing";
        harness.Settle();
    }
}

} // namespace
