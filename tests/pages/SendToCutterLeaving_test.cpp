// Leaving a send or a cut: Back, Cancel and the blade-error notice of the send
// dialog (the application's row on a stand-in layout) against a simulated
// cutter over loopback TCP (block 127.9.41), with the real navigation, alerts
// answered by clicking, and the real notice's view model on a stand-in layout.
#include "AlertAnswers.h"
#include "GatedClock.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "../editor/EditorTestSupport.h"
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "app/AppNavigationTable.h"
#include "cloud/files/FilesCommonActionsService.h"
#include "core/IPreferences.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/dialogs/BladeErrorModalViewModel.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/events/EventAggregator.h"

#include "CloseQuestionStandIn.h"

#include <QHostAddress>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_TestPagesPlugin)

using namespace editor;
using shell::NavigationParameters;
using shell::ServiceRegistry;
using testing_support::QuickHarness;
using VM = SendToCutterPopupPageViewModel;
using Job = cuttersim::SimulatorEngine::Job;

namespace {

constexpr int kGroup = 41;
const QString probes = QStringLiteral("Stitchwork.TestPages");

QString Loopback(int n) { return QStringLiteral("127.9.%1.%2").arg(kGroup).arg(n); }

struct Simulator {
    explicit Simulator(int n, cuttersim::MachineSettings settings = {})
        : address(Loopback(n)), engine(std::move(settings)), frontEnd(engine, QHostAddress(address)) {
        EXPECT_TRUE(frontEnd.listen());
    }
    QStringList Commands() const { return engine.commandTexts(); }
    QString address;
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd frontEnd;
};

// A material that takes a while to cut when the cutter cuts a byte a step.
std::string Squares(int count) {
    std::string elements;
    for (int i = 0; i < count; ++i) {
        const int x = 10 + i % 10 * 15, y = 10 + i / 10 * 15;
        elements += "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
                    "material-color=\"#ffffff\" d=\"M " +
                    std::to_string(x) + " " + std::to_string(y) + " l 10 0 l 0 10 l -10 0 Z\" />";
    }
    return elements;
}

struct Waits {
    std::chrono::milliseconds afterFinishedPass{60};
    std::chrono::milliseconds responding{2000};
};

// The window with a recording opener under the dialog.
struct Dialog {
    explicit Dialog(Waits waits = {}) {
        harness = std::make_unique<QuickHarness>(MakeTable(), [waits](ServiceRegistry& r, const QString&) {
            r.addSingleton<ICraftingMaterialsService, CraftingMaterialsService>([](ServiceRegistry& registry) {
                return std::make_shared<CraftingMaterialsService>(registry.resolve<shell::IRemoteConfig>(),
                                                                  registry.resolve<shell::II18n>());
            });
            r.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
                [](ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
            r.addSingleton<shell::EventAggregator>([](ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
            r.addSingleton<SendToCutterTimings>([waits](ServiceRegistry&) {
                auto t = std::make_shared<SendToCutterTimings>();
                t->Pull = std::chrono::milliseconds(40);
                t->AfterFinishedPass = waits.afterFinishedPass;
                t->Responding = waits.responding;
                t->ButtonDisable = std::chrono::milliseconds(300);
                t->CloseWaitStep = std::chrono::milliseconds(20);
                return t;
            });
        });
        EXPECT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        log.clear();
    }

    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Opener", probes, "ProbePage", [this](ServiceRegistry&) {
            auto made = std::make_unique<testpages::ProbeViewModel>("Opener", log);
            opener = made.get();
            return made;
        });
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* row = app.findPage(QStringLiteral("SendToCutterPopupPage"));
        table.popup("SendToCutterPopupPage", probes, "TestSendToCutterPopup", row ? row->makeViewModel : nullptr);
        table.dialog("BladeErrorModal", probes, "TestBladeErrorDialog", [this](ServiceRegistry& r) {
            ++bladeErrorNotices;
            return std::make_unique<shell::BladeErrorModalViewModel>(*r.resolve<shell::EventAggregator>());
        });
        table.dialog("CraftProjectCloseModal", probes, "TestCloseQuestion", [](ServiceRegistry&) {
            return std::make_unique<testpages::CloseQuestionStandIn>(QStringLiteral("CraftProjectCloseModal"));
        });
        table.navigationContainer();
        return table;
    }
    static SendToCutterSettings Settings() {
        SendToCutterSettings s;
        s.MaterialColor = QColor(255, 255, 255);
        s.BladeKey = QStringLiteral("cut60");
        s.CutForce = 300, s.CutSpeed = 200, s.MinForce = 100, s.MaxForce = 900, s.MinSpeed = 50, s.MaxSpeed = 400;
        s.AllowCut = s.AllowDeboss = s.AllowEngrave = QStringLiteral("yes");
        return s;
    }
    std::shared_ptr<core::IPreferences> Preferences() { return harness->Registry().resolve<core::IPreferences>(); }
    bool StoredStartAfterSending() {
        return Preferences()->Get(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey), false);
    }

    // Opens the dialog on a fresh connection to the simulator and waits for its first page.
    void Open(const Simulator& sim, const std::string& elements, bool startAfterSending = false) {
        Preferences()->Set(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey), startAfterSending);
        NavigationParameters p;
        p.Add(QString::fromLatin1(VM::CraftingDocumentKey), QVariant::fromValue(OpenKyx(elements)));
        p.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(Settings()));
        connection = QCoro::waitFor(cutter::CutterConnectionFactory::MakeTCPIPConnection(sim.address));
        p.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(connection));
        ASSERT_TRUE(harness->Navigate(QStringLiteral("SendToCutterPopupPage"), p).Success);
        vm = qobject_cast<VM*>(harness->Navigation().TopViewModel());
        ASSERT_TRUE(vm);
        ASSERT_TRUE(WaitFor([&] { return Closed() || vm->VisiblePage() != SendToCutterPage::None; }));
    }
    // Continue on the insert-tools page, then until the pass is on the page asked for.
    void SendUntil(SendToCutterPage page) {
        Click("continueButton");
        ASSERT_TRUE(WaitFor([&] { return vm && vm->VisiblePage() == page; }));
    }

    // The dialog has gone back to the opener (with or without a result).
    bool Closed() const { return log.contains(QStringLiteral("Opener OnNavigatedTo")); }
    bool HasResult() const { return opener->lastParameters.ContainsKey(QString::fromLatin1(VM::SendToCutterDialogResultKey)); }
    bool Result() const { return opener->lastParameters.GetValue<bool>(QString::fromLatin1(VM::SendToCutterDialogResultKey)); }

    int OpenAlerts() { return harness->Services().PageDialogs().OpenCount(); }
    bool WaitForAlert() { return QTest::qWaitFor([&] { return OpenAlerts() > 0; }, 8000); }
    // Answers the top alert with the button ("alertAccept" is Yes), keeping "title|message|accept|cancel".
    void Answer(const char* button) {
        if (!screenshot.isEmpty()) {
            harness->Settle();
            harness->Screenshot(std::exchange(screenshot, QString()));
        }
        alerts << testing_support::AnswerTopAlert(*harness, {"alertTitle", "alertMessage", "alertAccept", "alertCancel"},
                                                  QString::fromLatin1(button));
    }
    bool WaitFor(const std::function<bool()>& condition, int ms = 10000) {
        return QTest::qWaitFor(condition, ms);
    }
    // No command reaches the cutter for a while.
    bool QuietFor(Simulator& sim, int ms) {
        QTest::qWait(100); // a pull already under way may still finish
        sim.engine.clearLog();
        QTest::qWait(ms);
        return sim.Commands().isEmpty();
    }
    void Click(const char* objectName) {
        harness->Settle();
        harness->Click(harness->Find(QString::fromLatin1(objectName)));
    }
    QString Text(const char* key) const {
        return harness->Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
    }
    QString Question() const {
        return Text("common_dialog_title_warning") + "|" +
               Text("crafting_machine_send_to_cutter_popup_display_process_not_complete_cancel_question") + "|" +
               Text("common_btn_yes") + "|" + Text("common_btn_no");
    }
    bool NoticeShown() {
        QQuickItem* ok = harness->Find(QStringLiteral("ok"));
        return ok && ok->isVisible();
    }

    QStringList log;
    testpages::ProbeViewModel* opener = nullptr;
    std::unique_ptr<QuickHarness> harness;
    QPointer<VM> vm;
    std::shared_ptr<cutter::ICutterConnection> connection;
    QStringList alerts;
    QString screenshot;
    int bladeErrorNotices = 0;
};

TEST(SendToCutterLeaving, BackOnTheFirstPagesClosesAtOnceWithoutAResult) {
    struct Case {
        const char* what;
        bool matLoaded;
        SendToCutterPage page;
    };
    const Case cases[] = {{"load mat", false, SendToCutterPage::LoadMat},
                          {"insert tools", true, SendToCutterPage::InsertTools}};
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cuttersim::MachineSettings settings;
        settings.matLoaded = c.matLoaded;
        Simulator sim(n++, settings);
        Dialog d;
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
        Simulator sim(n++, c.machine);
        Dialog d;
        d.Open(sim, Squares(40));
        d.SendUntil(c.page);

        // No: the question held the monitoring, which then goes on.
        d.Click("backButton");
        ASSERT_TRUE(d.WaitForAlert());
        EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 1);
        EXPECT_TRUE(d.QuietFor(sim, 300)) << "no pulls behind the question: " << sim.Commands().join(' ').toStdString();
        d.screenshot = QStringLiteral("send-leaving-back-question-") + c.what;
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
    Simulator sim(5, slowCut);
    Dialog d;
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
    d.screenshot = QStringLiteral("send-leaving-cancel-question");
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
    EXPECT_FALSE(d.Result()) << "the pass was not completed";
    EXPECT_TRUE(d.StoredStartAfterSending());
    EXPECT_EQ(sim.engine.job(), Job::done);
    EXPECT_TRUE(d.WaitFor([&] { return sim.frontEnd.connectionsOpen() == 0; }, 3000));
}

TEST(SendToCutterLeaving, CancelWhoseCommandCannotBeWrittenKeepsTheDialog) {
    cuttersim::MachineSettings slowCut;
    slowCut.cutStep = 1;
    auto sim = std::make_unique<Simulator>(6, slowCut);
    Dialog d;
    d.Open(*sim, Squares(20), true);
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

TEST(SendToCutterLeaving, CancelAfterEveryPassFinishedAsksNothing) {
    Simulator sim(7);
    // Long enough to press Cancel between the last pass and the dialog's own close.
    Dialog d(Waits{std::chrono::milliseconds(3000), std::chrono::milliseconds(200)});
    d.Open(sim, Squares(1), true);
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->Passes()[0].PathStatus == CuttingStatusEnum::completed; }));
    // The cutter has had nothing to say for a while.
    VM::IncrementCycleCutAndMonitorIsPaused(1);
    QTest::qWait(400);
    d.Preferences()->Set(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey), false);
    d.vm->CloseSendToCutterCommand()->execute();
    const bool closed = d.WaitFor([&] { return d.Closed(); }, 2000);
    VM::IncrementCycleCutAndMonitorIsPaused(-1);
    ASSERT_TRUE(closed);
    EXPECT_EQ(d.OpenAlerts(), 0);
    EXPECT_TRUE(d.alerts.isEmpty());
    EXPECT_TRUE(d.HasResult());
    EXPECT_TRUE(d.Result());
    EXPECT_TRUE(d.StoredStartAfterSending());
    EXPECT_FALSE(sim.Commands().contains(QStringLiteral("BD:100,6")));
}

TEST(SendToCutterLeaving, BladeErrorNoticeOncePerErrorClosedByTheCutterAndAgainAfterResume) {
    cuttersim::MachineSettings slowCut;
    slowCut.cutStep = 1;
    Simulator sim(8, slowCut);
    Dialog d;
    d.Open(sim, Squares(40), true);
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
    d.Click("ok");
    EXPECT_TRUE(d.WaitFor([&] { return !d.NoticeShown() && d.vm->IsBladeErrorDialogAlreadyShown(); }));
    QTest::qWait(300);
    EXPECT_EQ(d.bladeErrorNotices, 2) << "the error lasts, told once";
    EXPECT_FALSE(d.Closed());
}

TEST(SendToCutterLeaving, NoPullsWhileTheWindowsCloseQuestionIsOpen) {
    Simulator sim(9);
    Dialog d;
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
    ASSERT_TRUE(d.WaitFor([&] { return d.harness->Find(QStringLiteral("answerNone")) != nullptr; }));
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 1);
    EXPECT_TRUE(d.QuietFor(sim, 300)) << sim.Commands().join(' ').toStdString();
    d.Click("answerNone");
    ASSERT_TRUE(d.WaitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, shell::SelectedActionForCloseProject::None);
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
    EXPECT_TRUE(d.WaitFor([&] { return !sim.Commands().isEmpty(); })) << "pulls again";
    clock->Expire(); // the question's give-up wait
    QCoreApplication::processEvents();
}

} // namespace
