// The shared alert helpers and the popup counter in a real offscreen window.
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "shell/helpers/PageDialogServiceExtension.h"
#include "shell/helpers/PopupHandler.h"
#include "shell/helpers/ThreeButtonAlert.h"

#include <QTest>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <thread>

#include "TestPagesPlugin.h"

using shell::NavigationService;
using testing_support::QuickHarness;
using Layer = NavigationService::Layer;

namespace {

const QString probes = QStringLiteral("Stitchwork.TestPages");

class SharedAlertsTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("A", probes, "ProbePage", Probe("A"));
        table.popup("Pop", probes, "ProbePopup", Probe("Pop"));
        table.navigationContainer();
        return table;
    }
    shell::NavigationTable::ViewModelFactory Probe(const char* label) {
        return [this, label](shell::ServiceRegistry&) {
            return std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(label), log);
        };
    }
    std::shared_ptr<shell::IPageDialogService> Alerts() {
        return harness.Registry().resolve<shell::IPageDialogService>();
    }

    QStringList log;
    QuickHarness harness{MakeTable()};
};

TEST_F(SharedAlertsTest, ThreeButtonAlertAnswersThePressedButtonsText) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    shell::ThreeButtonAlert alert(Alerts());
    const char* expected[] = {"Save", "Discard", "Cancel"};
    for (int button = 0; button < 3; ++button) {
        std::optional<QString> answer;
        alert.Display("Unsaved changes", "Save", "Discard", "Cancel").then([&](QString text) { answer = text; });
        harness.Settle();
        ASSERT_EQ(harness.Find("alertCancel")->isVisible(), false) << "the sheet has no cancel button of its own";
        if (button == 0)
            harness.Screenshot("three-button-alert");
        harness.Click(harness.Find(QStringLiteral("alertButton_%1").arg(button)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        EXPECT_EQ(*answer, expected[button]);
    }

    std::optional<QString> dismissed;
    alert.Display("Unsaved changes", "Save", "Discard", "Cancel").then([&](QString text) { dismissed = text; });
    harness.Settle();
    harness.Window().close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissed.has_value(); }, 5000));
    EXPECT_EQ(*dismissed, "Cancel") << "a dismissed sheet answers its third text";
}

TEST_F(SharedAlertsTest, AlertsAskedForFromAWorkerThreadShowOnTheUiThread) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    auto alerts = Alerts();
    bool closed = false;
    QThread* continuedOn = nullptr;
    std::optional<QCoro::Task<>> fromWorker;
    std::thread worker([&] {
        fromWorker.emplace(shell::PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(
            *alerts, "Cutter", "The mat is not loaded.", "OK"));
    });
    worker.join();
    std::move(*fromWorker).then([&] {
        closed = true;
        continuedOn = QThread::currentThread();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, 5000));
    harness.Settle();
    harness.Screenshot("alert-from-worker");
    EXPECT_EQ(harness.Find("alertMessage")->property("text").toString(), "The mat is not loaded.");
    EXPECT_FALSE(closed) << "the caller waits for the alert to close";
    harness.Click(harness.Find("alertCancel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    EXPECT_EQ(continuedOn, qApp->thread());

    bool closedOnUi = false;
    shell::PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(*alerts, "Title", "On the UI thread", "OK")
        .then([&] { closedOnUi = true; });
    harness.Settle();
    harness.Click(harness.Find("alertCancel"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedOnUi; }, 5000));
}

TEST_F(SharedAlertsTest, PopupHandlerClosesRecordedPopupsDownToTheTarget) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    shell::PopupHandler popups(harness.Registry().resolve<shell::INavigationService>());
    popups.CloseOne();
    harness.Settle();
    EXPECT_EQ(popups.OpenDialogCount(), 0);
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), QStringList{"A"}) << "nothing recorded: nothing closes";

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(harness.Navigate("Pop").Success);
        popups.DidOpen(nullptr);
    }
    EXPECT_EQ(harness.Navigation().Names(Layer::Popup).size(), 3);
    popups.CloseDialogs(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().Names(Layer::Popup).size() == 1; }, 5000));
    EXPECT_EQ(popups.OpenDialogCount(), 1);
    popups.CloseOne();
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().Names(Layer::Popup).isEmpty(); }, 5000));
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), QStringList{"A"});
}

} // namespace
