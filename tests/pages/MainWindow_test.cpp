// The main window's close request and title on a real offscreen window: the
// close-project prompt decides, a failing prompt keeps the window and its
// unsaved work, and a second close while asking asks nothing more.
#include "QuickHarness.h"

#include "core/CompletionSource.h"
#include "shell/ICloseProjectPrompt.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/crash/LocalCrashReporter.h"
#include "shell/platform/CloseRequestHandler.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using shell::SelectedActionForCloseProject;
using testing_support::QuickHarness;

// Stands in for the files service's prompt: the test answers while it is open.
class AnsweringPrompt : public shell::ICloseProjectPrompt {
public:
    QCoro::Task<SelectedActionForCloseProject> ShowClosePopup() override {
        ++asked;
        if (fails)
            throw std::runtime_error("the save-changes dialog could not be made");
        answer = std::make_unique<core::CompletionSource<SelectedActionForCloseProject>>();
        const std::optional<SelectedActionForCloseProject> chosen = co_await answer->Wait();
        co_return chosen.value_or(SelectedActionForCloseProject::None);
    }
    int asked = 0;
    bool fails = false;
    std::unique_ptr<core::CompletionSource<SelectedActionForCloseProject>> answer;
};

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() { harness.Settle(); }

    std::shared_ptr<AnsweringPrompt> prompt = std::make_shared<AnsweringPrompt>();
    QuickHarness harness{shell::NavigationTable(), [this](shell::ServiceRegistry& r, const QString&) {
                             r.addInstance<shell::ICloseProjectPrompt>(prompt);
                         }};
    int closes = 0;
    shell::CloseRequestHandler handler{harness.Registry(), harness.Window(), [this] { ++closes; }};
};

TEST_F(MainWindowTest, ThePromptsAnswerDecidesWhetherTheWindowCloses) {
    struct Row {
        const char* what;
        SelectedActionForCloseProject answer;
        bool closes;
    };
    for (const Row& row : {Row{"None keeps it open", SelectedActionForCloseProject::None, false},
                           Row{"Save", SelectedActionForCloseProject::Save, true},
                           Row{"CloseWithoutSaving", SelectedActionForCloseProject::CloseWithoutSaving, true},
                           Row{"Close", SelectedActionForCloseProject::Close, true}}) {
        harness.Window().show();
        harness.Settle();
        prompt->asked = 0;
        closes = 0;
        harness.Window().close();
        EXPECT_TRUE(harness.Window().isVisible()) << row.what << ": open while asking";
        EXPECT_TRUE(handler.IsAsking()) << row.what;
        // Closing again while the prompt is open asks nothing more.
        harness.Window().close();
        EXPECT_EQ(prompt->asked, 1) << row.what;
        prompt->answer->TrySetResult(row.answer);
        QTest::qWait(20);
        EXPECT_FALSE(handler.IsAsking()) << row.what;
        EXPECT_EQ(!harness.Window().isVisible(), row.closes) << row.what;
        EXPECT_EQ(closes, row.closes ? 1 : 0) << row.what;
    }
}

TEST_F(MainWindowTest, AFailingPromptKeepsTheWindowOpenAndIsReported) {
    shell::LocalCrashReporter reporter(harness.DataFolder());
    shell::ICrashReporter::SetCurrent(&reporter);
    prompt->fails = true;
    harness.Window().close();
    QTest::qWait(20);
    shell::ICrashReporter::SetCurrent(nullptr);
    EXPECT_TRUE(harness.Window().isVisible());
    EXPECT_FALSE(handler.IsAsking());
    EXPECT_EQ(closes, 0);
    const QStringList reports = QDir(reporter.ReportsFolder()).entryList(QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    QFile report(QDir(reporter.ReportsFolder()).filePath(reports[0]));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("the save-changes dialog could not be made"));

    // The next close asks again.
    prompt->fails = false;
    harness.Window().close();
    EXPECT_EQ(prompt->asked, 2);
    prompt->answer->TrySetResult(SelectedActionForCloseProject::Close);
    QTest::qWait(20);
    EXPECT_FALSE(harness.Window().isVisible());
}

TEST_F(MainWindowTest, TheTitleServiceSetsTheWindowTitle) {
    harness.Registry().resolve<shell::IWindowsToolbarTitleService>()->SetTitle("Project 7 - Stitchwork");
    EXPECT_EQ(harness.Window().title(), "Project 7 - Stitchwork");
}

} // namespace
