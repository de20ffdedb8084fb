// Leaving a send or a cut: Back, Cancel and the blade-error notice of the send
// dialog (the application's row on a stand-in layout) against a simulated
// cutter over loopback TCP (block 127.9.41), with the real navigation, alerts
// answered by clicking, and the application's blade-error notice.
#include "GatedClock.h"
#include "SendToCutterTestSupport.h"

#include "cloud/files/FilesCommonActionsService.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace editor;
using VM = SendToCutterPopupPageViewModel;
using Job = cuttersim::SimulatorEngine::Job;
using sendtest::Squares;

namespace {

constexpr int kLeavingGroup = 41;

using LeavingSimulator = sendtest::BlockSimulator<kLeavingGroup>;

// The dialog on its stand-in layout; the tests answer the alerts themselves.
struct LeavingDialog : sendtest::Dialog {
    explicit LeavingDialog(std::chrono::milliseconds afterFinishedPass = std::chrono::milliseconds(60),
                    std::chrono::milliseconds responding = std::chrono::milliseconds(2000))
        : sendtest::Dialog(StandIn(afterFinishedPass, responding)) {
        answerAlerts = false;
    }
    static sendtest::DialogOptions StandIn(std::chrono::milliseconds afterFinishedPass,
                                           std::chrono::milliseconds responding) {
        sendtest::DialogOptions options = sendtest::StandInLayout();
        options.afterFinishedPass = afterFinishedPass;
        options.responding = responding;
        return options;
    }
    bool HasResult() const { return opener->lastParameters.ContainsKey(QString::fromLatin1(VM::SendToCutterDialogResultKey)); }
};

TEST(SendToCutterLeaving, BackOnTheFirstPagesClosesAtOnceWithoutAResult) {
    const sendtest::FeedCase cases[] = {{"load mat", false, SendToCutterPage::LoadMat},
                          {"insert tools", true, SendToCutterPage::InsertTools}};
    int n = 1;
    for (const sendtest::FeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        LeavingSimulator sim(n++, sendtest::MatLoaded(c.matLoaded));
        LeavingDialog d;
        d.Open(sim, Squares(1));
        ASSERT_EQ(d.vm->VisiblePage(), c.page);
        ASSERT_EQ(sim.frontEnd.connectionsOpen(), 1);
        d.Click("backButton");
        ASSERT_TRUE(d.WaitFor([&] { return d.Closed(); }));
        EXPECT_EQ(d.OpenAlerts(), 0) << "no question";
        EXPECT_FALSE(d.HasResult());
        EXPECT_EQ(d.harness->Navigation().TopName(), QStringLiteral("Opener"));
        EXPECT_TRUE(d.WaitFor([&] { return sim.frontEnd.connectionsOpen() == 0; }, 3000)) << "the connection closed";
        EXPECT_FALSE(sim.Commands().contains(QStringLiteral("BD:100,6")));
    }
}

TEST(SendToCutterLeaving, BackWhileSendingOrCuttingAsksAndOffersThePassAgain) {
    struct Case {
        const char* what;
        SendToCutterPage page;
        cuttersim::MachineSettings machine;
    };
    cuttersim::MachineSettings slowReceiving;
    slowReceiving.receiveStep = 10;
    const Case cases[] = {{"sending", SendToCutterPage::SendToMachine, slowReceiving},
                          {"processing", SendToCutterPage::ProcessingCut, {}}};
    int n = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeavingSimulator sim(n++, c.machine);
        LeavingDialog d;
        d.Open(sim, Squares(40));
        d.SendUntil(c.page);

        // No: the question held the monitoring, which then goes on.
        d.Click("backButton");
        ASSERT_TRUE(d.WaitForAlert());
        EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 1);
        EXPECT_TRUE(d.QuietFor(sim, 300)) << "no pulls behind the question: " << sim.Commands().join(' ').toStdString();
        d.alertScreenshot = QStringLiteral("send-leaving-back-question-") + c.what;
        d.Answer("alertCancel");
        EXPECT_EQ(d.alerts, QStringList{d.Question()});
        EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
        EXPECT_TRUE(d.WaitFor([&] { return !sim.Commands().isEmpty(); })) << "pulls again";
        EXPECT_FALSE(sim.Commands().contains(QStringLiteral("BD:100,6")));
        EXPECT_FALSE(d.Closed());

        // Yes: the cancel command, the pass back on the insert-tools page.
        d.Click("backButton");
        ASSERT_TRUE(d.WaitForAlert());
        d.Answer("alertAccept");
        ASSERT_TRUE(d.WaitFor([&] { return sim.Commands().contains(QStringLiteral("BD:100,6")); }))
            << sim.Commands().join(' ').toStdString();
        EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
        EXPECT_EQ(d.vm->Manager()->CurrentMode(), VM::Mode::beforeSending_01);
        EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
        EXPECT_FALSE(d.Closed());
        d.harness->Screenshot(QStringLiteral("send-leaving-back-yes-") + c.what);

        // Continue sends the same pass again.
        ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterIsIdle(); })) << "the cutter dropped the job";
        sim.engine.clearLog();
        d.Click("continueButton");
        ASSERT_TRUE(d.WaitFor([&] { return sim.Commands().contains(QStringLiteral("BD:37,2")); }))
            << sim.Commands().join(' ').toStdString();
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::sending_to_cutter);
        EXPECT_EQ(d.alerts, (QStringList{d.Question(), d.Question()})) << "the No and the Yes, nothing after";
    }
}

TEST(SendToCutterLeaving, CancelWhileCuttingPausesAsksAndClosesWithTheResult) {
    cuttersim::MachineSettings slowCut;
    slowCut.cutStep = 1;
    LeavingSimulator sim(5, slowCut);
    LeavingDialog d;
    d.Open(sim, Squares(20));
    // Chosen on the page, stored only by Cancel.
    d.Click("startAfterSending");
    ASSERT_TRUE(d.vm->IsStartCuttingAfterSending());
    EXPECT_FALSE(d.StoredStartAfterSending());
    d.SendUntil(SendToCutterPage::ProcessingCut);
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterCanPause(); }));

    // Cancel while the cutter cuts: the pause goes out before the answer.
    sim.engine.clearLog();
    d.vm->CloseSendToCutterCommand()->execute();
    ASSERT_TRUE(d.WaitForAlert());
    ASSERT_TRUE(d.WaitFor([&] { return sim.Commands().contains(QStringLiteral("BD:100,7")); }))
        << sim.Commands().join(' ').toStdString();
    d.alertScreenshot = QStringLiteral("send-leaving-cancel-question");
    d.Answer("alertCancel");
    EXPECT_EQ(d.alerts, QStringList{d.Question()});
    QTest::qWait(300);
    EXPECT_EQ(sim.engine.job(), Job::paused) << "No leaves the cutter paused";
    EXPECT_FALSE(d.Closed());
    EXPECT_FALSE(sim.Commands().contains(QStringLiteral("BD:100,6")));
    EXPECT_FALSE(d.StoredStartAfterSending());

    // The Cancel button, now enabled; Yes cancels and closes with the result.
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->IsCancelButtonEnabled(); }));
    d.Click("cancelButton");
    ASSERT_TRUE(d.WaitForAlert());
    d.Answer("alertAccept");
    ASSERT_TRUE(d.WaitFor([&] { return d.Closed(); }));
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:100,6"))) << sim.Commands().join(' ').toStdString();
    EXPECT_TRUE(d.HasResult());
    EXPECT_EQ(d.Result(), false) << "the pass was not completed";
    EXPECT_TRUE(d.StoredStartAfterSending());
    EXPECT_EQ(sim.engine.job(), Job::done);
    EXPECT_TRUE(d.WaitFor([&] { return sim.frontEnd.connectionsOpen() == 0; }, 3000));
}

TEST(SendToCutterLeaving, CancelWhoseCommandCannotBeWrittenKeepsTheDialog) {
    cuttersim::MachineSettings slowCut;
    slowCut.cutStep = 1;
    auto sim = std::make_unique<LeavingSimulator>(6, slowCut);
    LeavingDialog d;
    d.StartCuttingAfterSending(true);
    d.Open(*sim, Squares(20));
    d.Preferences()->Set(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey), false);
    d.SendUntil(SendToCutterPage::ProcessingCut);
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterCanPause(); }));
    sim.reset(); // the link is gone and nothing answers at the address any more

    d.vm->CloseSendToCutterCommand()->execute();
    ASSERT_TRUE(d.WaitForAlert());
    d.Answer("alertAccept");
    QTest::qWait(1000);
    EXPECT_FALSE(d.Closed());
    EXPECT_EQ(d.harness->Navigation().TopName(), QStringLiteral("SendToCutterPopupPage"));
    EXPECT_EQ(d.OpenAlerts(), 0);
    EXPECT_FALSE(d.StoredStartAfterSending()) << "stored only when the dialog closes";
    // Cancel can be pressed again.
    d.vm->CloseSendToCutterCommand()->execute();
    EXPECT_TRUE(d.WaitForAlert());
    d.Answer("alertCancel");
}

// Escape on the warning that the cutter no longer answers closes that warning
// alone: the page's own Escape, its Back question, is not asked under it.
TEST(SendToCutterLeaving, EscapeOnTheLostCutterWarningClosesOnlyTheWarning) {
    cuttersim::MachineSettings slowCut;
    slowCut.cutStep = 1;
    auto sim = std::make_unique<LeavingSimulator>(10, slowCut);
    sendtest::Dialog d; // the application's layout, whose Escape is the Back step
    d.answerAlerts = false;
    d.StartCuttingAfterSending(true);
    d.Open(*sim, Squares(20));
    d.SendUntil(SendToCutterPage::ProcessingCut);
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterCanPause(); }));
    sim.reset(); // nothing answers at the address any more
    ASSERT_TRUE(d.WaitForAlert(15000));
    d.harness->Settle();
    QQuickItem* warning = d.harness->Services().PageDialogs().TopView();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(d.harness->Find(QStringLiteral("alertMessage"), warning)->property("text").toString(),
              QStringLiteral("Cannot communicate with the Machine. Please check the connection and try again later."));
    d.harness->Screenshot(QStringLiteral("send-page-lost-cutter-warning"));
    QTest::keyClick(&d.harness->Window(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.OpenAlerts() == 0; }, 2000)) << "Escape closed the warning";
    EXPECT_FALSE(QTest::qWaitFor([&] { return d.OpenAlerts() > 0; }, 1000)) << "no Back question followed";
    EXPECT_TRUE(d.WaitFor([&] { return d.Closed(); }));
    EXPECT_EQ(d.Result(), false) << "the pass was not done";
}

TEST(SendToCutterLeaving, CancelAfterEveryPassFinishedAsksNothing) {
    LeavingSimulator sim(7);
    // Long enough to press Cancel between the last pass and the dialog's own close.
    const auto afterPass = std::chrono::milliseconds(1000);
    LeavingDialog d(afterPass);
    d.StartCuttingAfterSending(true);
    d.Open(sim, Squares(1));
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->Passes()[0].PathStatus == CuttingStatusEnum::completed; }));
    // The cutter still answers, so nothing is left to finish.
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterIsResponding(); }));
    d.Preferences()->Set(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey), false);
    d.vm->CloseSendToCutterCommand()->execute();
    ASSERT_TRUE(d.WaitFor([&] { return d.Closed(); }, 2000));
    EXPECT_EQ(d.OpenAlerts(), 0);
    EXPECT_TRUE(d.alerts.isEmpty());
    EXPECT_TRUE(d.HasResult());
    EXPECT_EQ(d.Result(), true);
    EXPECT_TRUE(d.StoredStartAfterSending());
    EXPECT_FALSE(sim.Commands().contains(QStringLiteral("BD:100,6")));
    // The dialog's wait after the pass runs out before the test ends, so nothing is left suspended.
    QTest::qWait(int(afterPass.count()));
}

TEST(SendToCutterLeaving, BladeErrorNoticeOncePerErrorClosedByTheCutterAndAgainAfterResume) {
    cuttersim::MachineSettings slowCut;
    slowCut.cutStep = 1;
    LeavingSimulator sim(8, slowCut);
    LeavingDialog d;
    d.StartCuttingAfterSending(true);
    d.Open(sim, Squares(40));
    d.SendUntil(SendToCutterPage::ProcessingCut);
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterCanPause(); }));

    // Shown once while the error lasts.
    sim.engine.settings().bladeError = true;
    ASSERT_TRUE(d.WaitFor([&] { return d.NoticeShown(); }))
        << d.bladeErrorNotices << " " << d.vm->IsBladeErrorDialogShown() << " "
        << int(d.vm->LastCutterStatus().MachineStatus.value_or(VM::MachineStatus(-1))) << " "
        << d.vm->StartButtonText().toStdString() << " " << int(d.vm->VisiblePage());
    EXPECT_TRUE(d.vm->IsBladeErrorDialogShown());
    EXPECT_EQ(d.vm->StartButtonText(), d.vm->LabelTextResume());
    d.harness->Screenshot(QStringLiteral("send-leaving-blade-error"));
    QTest::qWait(300);
    EXPECT_EQ(d.bladeErrorNotices, 1);

    // The cutter works again: the notice goes without a tap.
    sim.engine.settings().bladeError = false;
    ASSERT_TRUE(d.WaitFor([&] { return !d.NoticeShown(); }));
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->IsBladeErrorDialogAlreadyShown(); }));
    EXPECT_FALSE(d.vm->IsBladeErrorDialogShown());
    EXPECT_EQ(d.vm->StartButtonText(), d.vm->LabelTextPause());

    // A second error in the same cut is not told again.
    sim.engine.settings().bladeError = true;
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextResume(); }));
    QTest::qWait(300);
    EXPECT_EQ(d.bladeErrorNotices, 1);
    EXPECT_FALSE(d.NoticeShown());

    // Resume clears the mark: the error is told again, and OK closes it.
    d.Click("startPauseResume");
    ASSERT_TRUE(d.WaitFor([&] { return d.NoticeShown(); }));
    EXPECT_EQ(d.bladeErrorNotices, 2);
    d.Click("bladeErrorOk");
    EXPECT_TRUE(d.WaitFor([&] { return !d.NoticeShown() && d.vm->IsBladeErrorDialogAlreadyShown(); }));
    QTest::qWait(300);
    EXPECT_EQ(d.bladeErrorNotices, 2) << "the error lasts, told once";
    EXPECT_FALSE(d.Closed());
}

TEST(SendToCutterLeaving, NoPullsWhileTheWindowsCloseQuestionIsOpen) {
    LeavingSimulator sim(9);
    LeavingDialog d;
    d.Open(sim, Squares(1));
    auto& r = d.harness->Registry();
    auto clock = std::make_shared<testing_support::GatedClock>();
    cloud::FilesCommonActionsContext context;
    context.clock = clock;
    context.shownPage = [&] {
        return cloud::ShownPage{d.harness->Navigation().TopName(), d.harness->Navigation().TopViewModel()};
    };
    // The send dialog's close question needs neither the vault nor the store.
    auto actions = std::make_shared<cloud::FilesCommonActionsService>(
        r.resolve<shell::II18n>(), r.resolve<shell::IPageDialogService>(), r.resolve<shell::IDialogService>(), nullptr,
        d.Preferences(), nullptr, context);
    std::optional<shell::SelectedActionForCloseProject> answer;
    actions->ShowClosePopup().then([&](shell::SelectedActionForCloseProject a) { answer = a; });
    ASSERT_TRUE(d.WaitFor([&] { return d.harness->Find(QStringLiteral("closeProjectNo")) != nullptr; }));
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 1);
    EXPECT_TRUE(d.QuietFor(sim, 300)) << sim.Commands().join(' ').toStdString();
    d.Click("closeProjectNo");
    ASSERT_TRUE(d.WaitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, shell::SelectedActionForCloseProject::None);
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
    EXPECT_TRUE(d.WaitFor([&] { return !sim.Commands().isEmpty(); })) << "pulls again";
    clock->Expire(); // the question's give-up wait
    QCoreApplication::processEvents();
}

} // namespace
