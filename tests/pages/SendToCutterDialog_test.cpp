// The send dialog's view model as the application builds it (its navigation
// row and registered services), opened through the real navigation from a
// recording opener, on a stand-in layout in an offscreen window, against a
// simulated cutter over loopback TCP. Alerts are the real ones, answered by
// clicking their buttons.
#include "SendToCutterTestSupport.h"

#include "cutter/plot/PltGenerator.h"
#include "shell/theme/AppColors.h"

#include <QtQml/qqmlextensionplugin.h>

#include <regex>

#include "TestPagesPlugin.h"

using namespace editor;
using shell::NavigationParameters;
using VM = SendToCutterPopupPageViewModel;
using M = cutter::CutAndMonitorManager;
using sendtest::CutPathXml;
using sendtest::Pen;

namespace {

constexpr int kGroup = 51;

using GroupSimulator = sendtest::BlockSimulator<kGroup>;

// The dialog on its stand-in layout.
struct StandInDialog : sendtest::Dialog {
    explicit StandInDialog(bool withHelpPage = true) : sendtest::Dialog(StandIn(withHelpPage)) {}
    static sendtest::DialogOptions StandIn(bool withHelpPage) {
        sendtest::DialogOptions options = sendtest::StandInLayout();
        options.withHelpPage = withHelpPage;
        return options;
    }
};

// The reference for the one-pass white-space rule.
std::string RegexCollapse(const std::string& text) {
    static const std::regex rule("(;)?\\s+");
    return std::regex_replace(text, rule, " ");
}

// One tool's plot as the cutter layer makes it, for the wire reference.
struct Tool {
    cutter::CraftingParameters crafting;
    cutter::PltParameters plot;
};

Tool PenTool(const char* penType, cutter::PltParameters plot) {
    Tool t;
    t.crafting.MaterialColor = document::CraftingDocumentRGB{255, 255, 255};
    t.crafting.PathTypes = std::vector{document::CraftingPathType::pen};
    t.crafting.PenType = penType;
    t.crafting.StrokeColor = document::CraftingDocumentRGB{255, 0, 0};
    t.plot = plot;
    return t;
}

// The cut60 blade of sendtest::Dialog::Settings().
Tool BladeTool(int force, int speed, std::optional<QRectF> marker = std::nullopt, bool marginAdjusted = false) {
    Tool t;
    t.crafting.MaterialColor = document::CraftingDocumentRGB{255, 255, 255};
    t.crafting.PathTypes = std::vector{document::CraftingPathType::cut, document::CraftingPathType::perforated_cut};
    t.plot.SetForce(force);
    t.plot.Velocity = speed;
    t.plot.Head = 1;
    t.plot.BladeTipOffsetInMM = 0.35f;
    if (marker) {
        t.plot.PrintAndCutMarkerRectF =
            gfx::Rect::fromXYWH(float(marker->x()), float(marker->y()), float(marker->width()), float(marker->height()));
        t.plot.PrintCutPathOffsetInMM = {float(-marker->x()), float(-marker->y())};
    }
    t.plot.IsMatMarginAdjustmentRequired = marginAdjusted;
    return t;
}

// What goes on the wire for one pass: the tools' plots joined without the
// seam, white space folded by the regular expression, filtered for the cutter.
QByteArray Wire(const std::string& elements, const std::vector<Tool>& tools) {
    const auto doc = OpenKyx(elements);
    std::string joined;
    for (const auto& t : tools) joined += cutter::PltGenerator::CreatePlt(*doc, t.crafting, t.plot, cutter::EPltMode::kestrel, 0);
    if (tools.size() > 1)
        for (std::size_t at; (at = joined.find("@;;IN;")) != std::string::npos;) joined.erase(at, 6);
    return M::FilterPltForKestrel(QString::fromStdString(RegexCollapse(joined))).first;
}

TEST(SendToCutterDialog, OpensOnThePageTheFeedStateAsks) {
    const sendtest::FeedCase cases[] = {{"fed in", true, SendToCutterPage::InsertTools}, {"no mat", false, SendToCutterPage::LoadMat}};
    int n = 1;
    for (const sendtest::FeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        GroupSimulator sim(n++, sendtest::MatLoaded(c.matLoaded));
        StandInDialog d;
        d.Open(sim, CutPathXml());
        EXPECT_EQ(d.vm->VisiblePage(), c.page);
        EXPECT_EQ(d.vm->CutterIsFedIn(), c.matLoaded);
        EXPECT_FALSE(d.Result());
        EXPECT_TRUE(d.alerts.isEmpty());
        ASSERT_EQ(d.vm->Passes().size(), 1u);
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
        EXPECT_EQ(d.vm->CuttingForce(), 300);
        EXPECT_DOUBLE_EQ(d.vm->CuttingOffset(), 0.35);
        d.harness->Screenshot(QStringLiteral("send-dialog-opened-%1").arg(n - 1));
        if (!c.matLoaded) {
            // Continue without a mat stays and says why.
            d.Click("continueButton");
            EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::LoadMat);
            EXPECT_TRUE(d.vm->Pictures()->SendToCutterLoadMatText().endsWith(
                d.Text("crafting_machine_send_to_cutter_popup_error_no_mat_found")))
                << d.vm->Pictures()->SendToCutterLoadMatText().toStdString();
            // Once the mat is in, Continue moves on.
            sim.engine.settings().matLoaded = true;
            ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterIsFedIn() == true; }));
            d.Click("continueButton");
            EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        }
    }
}

TEST(SendToCutterDialog, NeverReportedFeedStateOpensOnInsertTools) {
    cuttersim::MachineSettings settings;
    settings.fixedReplies[QByteArray("BD:36")] = QByteArray("garbage");
    GroupSimulator sim(3, settings);
    StandInDialog d;
    d.Open(sim, CutPathXml(), std::nullopt);
    EXPECT_FALSE(d.vm->CutterIsFedIn().has_value());
    EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    // No settings record: the default one, no blade, so no pass.
    EXPECT_TRUE(d.vm->Passes().empty());
    EXPECT_EQ(d.vm->BladeKey(), QString());
}

TEST(SendToCutterDialog, NoCutterToTalkToClosesWithFalse) {
    StandInDialog d;
    d.screenshotAlerts = true;
    d.OpenWith({});
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }));
    EXPECT_EQ(d.alerts, QStringList{d.Warning("crafting_machine_send_to_cutter_popup_display_no_connection_error_message")});
    EXPECT_EQ(d.Result(), false);
    EXPECT_EQ(d.harness->Navigation().TopName(), QStringLiteral("Opener"));
}

TEST(SendToCutterDialog, CutterGoneBeforeTheProbeClosesWithFalse) {
    auto sim = std::make_unique<GroupSimulator>(4);
    auto connection = QCoro::waitFor(cutter::CutterConnectionFactory::MakeTCPIPConnection(sim->address));
    ASSERT_TRUE(connection);
    sim.reset(); // the cutter goes away with the connection open
    StandInDialog d;
    NavigationParameters p;
    p.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(connection));
    d.OpenWith(p);
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }));
    EXPECT_EQ(d.Result(), false);
    EXPECT_EQ(d.alerts.size(), 1);
    EXPECT_FALSE(connection->IsValidAndOpen());
}

TEST(SendToCutterDialog, SwatchIconColourByTheMaterialsAverageByte) {
    struct Case {
        QColor material;
        const char* icons;
    };
    // Whole-number average: 128 and below gets the dark text colour.
    const Case cases[] = {{QColor(128, 128, 128), "DarkPrimaryTextColor"},
                          {QColor(127, 128, 130), "DarkPrimaryTextColor"},
                          {QColor(129, 129, 129), "LightPrimaryTextColor"},
                          {QColor(255, 0, 133), "LightPrimaryTextColor"}};
    for (const auto& c : cases) {
        StandInDialog d;
        ASSERT_NE(shell::AppColors::GetColor(QStringLiteral("DarkPrimaryTextColor")),
                  shell::AppColors::GetColor(QStringLiteral("LightPrimaryTextColor")));
        auto settings = StandInDialog::Settings();
        settings.MaterialColor = c.material;
        NavigationParameters p;
        p.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(settings));
        d.OpenWith(p); // no connection: read before its alert is answered
        EXPECT_EQ(d.vm->MaterialIconColor(), shell::AppColors::GetColor(QString::fromLatin1(c.icons)))
            << c.material.name().toStdString();
        ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }));
    }
}

TEST(SendToCutterDialog, ContinueSendsOneJoinedPlotWithTheStartMode) {
    for (const bool startAfterSending : {false, true}) {
        SCOPED_TRACE(startAfterSending);
        GroupSimulator sim(startAfterSending ? 6 : 5);
        StandInDialog d;
        const std::string elements = Pen("fabric-pen") + CutPathXml();
        d.Open(sim, elements);
        ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        if (startAfterSending) d.Click("startAfterSending");
        EXPECT_EQ(d.vm->IsStartCuttingAfterSending(), startAfterSending);
        d.vm->SetCuttingForce(777);
        d.vm->SetForcePen(444);
        d.harness->Screenshot(QStringLiteral("send-dialog-insert-tools-%1").arg(int(startAfterSending)));
        sim.engine.clearLog();
        d.Click("continueButton");
        ASSERT_TRUE(d.WaitFor([&] { return !sim.PlotBytes().isEmpty() && d.vm->VisiblePage() != SendToCutterPage::InsertTools; }));
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::sending_to_cutter);
        EXPECT_EQ(d.lines.value(0), QStringLiteral("Sending to the machine…"));

        cutter::PltParameters penPlt;
        penPlt.SetForce(444);
        penPlt.Velocity = 500;
        const auto expected = Wire(elements, {PenTool("fabric-pen", penPlt), BladeTool(777, 200)});
        ASSERT_TRUE(d.WaitFor([&] { return sim.PlotBytes().size() >= expected.size(); }));
        EXPECT_EQ(sim.PlotBytes(), expected);
        const QString mode = startAfterSending ? QStringLiteral("BD:37,1") : QStringLiteral("BD:37,2");
        EXPECT_TRUE(sim.Commands().contains(mode)) << sim.Commands().join(' ').toStdString();
    }
}

TEST(SendToCutterDialog, TwoPassMaterialEndToEnd) {
    GroupSimulator sim(7);
    StandInDialog d;
    d.StartCuttingAfterSending(true);
    d.Open(sim, Pen("fabric-pen") + Pen("gel-pen") + CutPathXml());
    ASSERT_EQ(d.vm->Passes().size(), 2u);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::InsertTools; }));
        d.Click("continueButton");
        ASSERT_TRUE(d.WaitFor([&] {
            return d.Result().has_value() ||
                   (d.vm->Passes()[std::size_t(pass)].PathStatus == CuttingStatusEnum::completed &&
                    d.vm->VisiblePage() == SendToCutterPage::InsertTools);
        }));
    }
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }));
    EXPECT_EQ(d.Result(), true);
    EXPECT_TRUE(d.lines.contains(QStringLiteral("Sending Path Complete")));
    EXPECT_FALSE(d.connection->IsValidAndOpen());
    EXPECT_TRUE(d.alerts.isEmpty());
    // The dialog is gone with its window entry.
    EXPECT_TRUE(d.WaitFor([&] { return d.vm.isNull(); }));
}

TEST(SendToCutterDialog, NoPullsWhileThePauseIsHeld) {
    GroupSimulator sim(8);
    StandInDialog d;
    d.Open(sim, CutPathXml());
    VM::IncrementCycleCutAndMonitorIsPaused(1);
    QTest::qWait(100); // a pull already under way may still finish
    sim.engine.clearLog();
    QTest::qWait(300);
    EXPECT_TRUE(sim.Commands().isEmpty()) << sim.Commands().join(' ').toStdString();
    VM::IncrementCycleCutAndMonitorIsPaused(-1);
    EXPECT_TRUE(d.WaitFor([&] { return !sim.Commands().isEmpty(); }));
}

TEST(SendToCutterDialog, StartPauseResumeOnTheProcessingPage) {
    cuttersim::MachineSettings settings;
    settings.cutStep = 2;
    GroupSimulator sim(9, settings);
    StandInDialog d;
    d.Open(sim, CutPathXml());
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::ProcessingCut; }));
    // Mode 2: the cutter waits, the page says ready.
    EXPECT_EQ(d.vm->PageTitle(), d.vm->TitleCutterMachineReady());
    EXPECT_EQ(d.vm->StartButtonText(), d.vm->LabelTextStart());
    EXPECT_FALSE(d.vm->IsCancelButtonEnabled());
    d.harness->Screenshot(QStringLiteral("send-dialog-ready"));

    d.Click("startPauseResume");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextPause(); }));
    EXPECT_EQ(d.vm->PageTitle(), d.vm->TitleProcessingCut());
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:100,17"))) << sim.Commands().join(' ').toStdString();
    d.harness->Screenshot(QStringLiteral("send-dialog-cutting"));

    d.Click("startPauseResume");
    EXPECT_FALSE(d.vm->IsStartPauseResumeButtonEnabled()); // greyed for its second
    EXPECT_FALSE(d.harness->Find(QStringLiteral("startPauseResume"))->isEnabled());
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextResume(); }));
    EXPECT_TRUE(d.vm->CutterIsPaused());
    EXPECT_TRUE(d.vm->IsCancelButtonEnabled());
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->IsStartPauseResumeButtonEnabled(); }));

    d.Click("startPauseResume");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextPause(); }));
    EXPECT_EQ(sim.Commands().count(QStringLiteral("BD:100,7")), 2) << sim.Commands().join(' ').toStdString();
    EXPECT_GT(d.vm->ProcessingProgressValue(), 0);
    EXPECT_TRUE(std::any_of(d.lines.begin(), d.lines.end(),
                            [](const QString& l) { return l.startsWith(QLatin1String("CuttingProgress - ")); }));
}

TEST(SendToCutterDialog, ContinueWithACutterNotReadySendsNothing) {
    struct Case {
        const char* what;
        cuttersim::MachineSettings machine;
        const char* alert;
    };
    cuttersim::MachineSettings busy;
    busy.busyTimes = 1'000'000;
    cuttersim::MachineSettings unreadable;
    unreadable.fixedReplies[QByteArray("BD:36")] = QByteArray("garbage");
    unreadable.fixedReplies[QByteArray("BD:10")] = QByteArray("garbage");
    const Case cases[] = {{"busy", busy, "crafting_machine_busy_alert_message"},
                          {"status unreadable", unreadable,
                           "crafting_machine_send_to_cutter_popup_display_no_connection_error_message"}};
    int n = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupSimulator sim(n++, c.machine);
        StandInDialog d;
        d.screenshotAlerts = true;
        d.Open(sim, CutPathXml());
        ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        // Continue before any status arrived counts the cutter as ready; wait for one.
        ASSERT_TRUE(d.WaitFor([&] {
            return d.vm->LastCutterStatus().MachineStatus.has_value() || !d.vm->LastCutterStatus().HasConnection;
        }));
        d.Click("continueButton");
        ASSERT_TRUE(d.WaitFor([&] { return !d.alerts.isEmpty(); }));
        EXPECT_EQ(d.alerts, QStringList{d.Warning(c.alert)});
        QTest::qWait(200);
        EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
        EXPECT_TRUE(sim.PlotBytes().isEmpty());
        EXPECT_FALSE(sim.Commands().contains(QStringLiteral("BD:37,2"))) << sim.Commands().join(' ').toStdString();
    }
}

// The cutter was ready when Continue was pressed but is busy by the time the
// send begins: nothing is sent, the busy alert, and the pass is offered again
// instead of a sending page that never moves.
TEST(SendToCutterDialog, CutterBusyWhenTheSendBeginsGivesThePassBack) {
    GroupSimulator sim(30);
    StandInDialog d;
    d.Open(sim, CutPathXml());
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->LastCutterStatus().MachineStatus == M::MachineStatus::standby; }));
    d.harness->Settle();
    QQuickItem* next = d.Find("continueButton");
    ASSERT_TRUE(next);
    sim.engine.settings().busyTimes = 1'000'000;
    d.harness->Click(next);
    ASSERT_TRUE(d.WaitFor([&] { return !d.alerts.isEmpty(); }));
    sim.engine.settings().busyTimes = 0;
    EXPECT_EQ(d.alerts, QStringList{"Warning|Pavonis machine is busy now. Please try again.|OK"});
    EXPECT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::InsertTools; }, 2000));
    EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
    EXPECT_TRUE(sim.PlotBytes().isEmpty());
}

TEST(SendToCutterDialog, PrintContentSendsTheMarkerAndItsOffset) {
    // A print path in the material's colour makes every plot of the material carry the marker.
    const std::string print =
        "<path crafting-type=\"print\" fill=\"#00ff00\" stroke=\"none\" material-color=\"#ffffff\" d=\"M 0 0 L 50 0 L 50 50 Z\" />";
    const std::string otherPrint =
        "<path crafting-type=\"print\" fill=\"#00ff00\" stroke=\"none\" material-color=\"#00ff00\" d=\"M 0 0 L 50 0 L 50 50 Z\" />";
    struct Case {
        const char* what;
        std::string elements;
        const char* matKey;
        bool marker, margin;
    };
    const Case cases[] = {{"print content", print + CutPathXml(), "12-inch-by-12-inch", true, false},
                          {"print content on a long mat", print + CutPathXml(), "24-inch-by-12-inch-landscape", true, true},
                          {"print content of another material", otherPrint + CutPathXml(), "12-inch-by-12-inch", false, false}};
    int n = 22;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupSimulator sim(n++);
        StandInDialog d;
        auto settings = StandInDialog::Settings();
        settings.MatKey = QString::fromLatin1(c.matKey);
        d.Open(sim, c.elements, settings);
        ASSERT_EQ(d.vm->Passes().size(), 1u);
        d.Click("continueButton");
        const auto marker = c.marker ? std::optional(QRectF(10, 20, 100, 200)) : std::nullopt;
        const auto expected = Wire(c.elements, {BladeTool(300, 200, marker, c.margin)});
        ASSERT_TRUE(d.WaitFor([&] { return sim.PlotBytes().size() >= expected.size(); }));
        EXPECT_EQ(sim.PlotBytes(), expected);
        EXPECT_EQ(sim.PlotBytes().contains("INPG;"), c.marker);
    }
}

TEST(SendToCutterDialog, LinkDroppedMidSendAlertsCancelsAndOffersThePassAgain) {
    // Enough paths that the plot is still arriving when the link drops.
    std::string elements;
    for (int i = 0; i < 200; ++i) {
        const int x = 10 + i % 20 * 12, y = 10 + i / 20 * 12;
        elements += "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
                    "material-color=\"#ffffff\" d=\"M " +
                    std::to_string(x) + " " + std::to_string(y) + " l 8 0 l 0 8 l -8 0 Z\" />";
    }
    GroupSimulator sim(25);
    sim.frontEnd.faults().dropAfterBytes = 3000;
    StandInDialog d;
    d.screenshotAlerts = true;
    d.StartCuttingAfterSending(true);
    d.Open(sim, elements);
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    std::vector<SendToCutterPage> pages;
    QObject::connect(d.vm, &VM::VisiblePageChanged, d.vm, [&] { pages.push_back(d.vm->VisiblePage()); });
    d.Click("continueButton");

    ASSERT_TRUE(d.WaitFor([&] { return !d.alerts.isEmpty(); }, 15000));
    EXPECT_EQ(d.alerts, QStringList{"|" + d.Text("crafting_send_cutter_communication_failed") + "|" + d.Text("emb_btn_ok")});
    ASSERT_TRUE(d.WaitFor([&] { return sim.Commands().contains(QStringLiteral("BD:100,6")); }))
        << sim.Commands().join(' ').toStdString();
    EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    EXPECT_EQ(pages, (std::vector{SendToCutterPage::SendToMachine, SendToCutterPage::InsertTools}));
    EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
    EXPECT_EQ(d.vm->SendingProgressValue(), 0);
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);

    // The link is back: the same pass goes again at once and the material finishes.
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }, 15000));
    EXPECT_EQ(d.Result(), true);
    EXPECT_EQ(d.alerts.size(), 1);
}

TEST(SendToCutterDialog, SendingProgressAndPagesFollowTheSession) {
    cuttersim::MachineSettings slow;
    slow.receiveStep = 40; // the received count grows in steps
    slow.cutStep = 40;
    GroupSimulator sim(26, slow);
    StandInDialog d;
    d.StartCuttingAfterSending(true);
    d.Open(sim, CutPathXml() + Pen("fabric-pen"));
    std::vector<SendToCutterPage> pages;
    std::vector<int> sending;
    QObject::connect(d.vm, &VM::VisiblePageChanged, d.vm, [&] { pages.push_back(d.vm->VisiblePage()); });
    QObject::connect(d.vm, &VM::SendingProgressValueChanged, d.vm, [&] { sending.push_back(d.vm->SendingProgressValue()); });
    QObject::connect(d.vm, &VM::SendingProgressValueChanged, d.vm, [&] {
        if (d.vm->SendingProgressValue() > 0 && d.vm->SendingProgressValue() < 100 && sending.size() == 2)
            d.harness->Screenshot(QStringLiteral("send-dialog-sending"));
    });
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }, 20000));
    EXPECT_EQ(d.Result(), true);
    EXPECT_EQ(pages, (std::vector{SendToCutterPage::SendToMachine, SendToCutterPage::ProcessingCut}));
    // One line per sending result: several steps, never backwards, ending full;
    // the progress value took each new step.
    std::vector<int> values;
    for (const auto& line : d.lines)
        if (line.startsWith(QLatin1String("SendingProgress - "))) values.push_back(line.mid(18).toInt());
    ASSERT_GE(values.size(), 3u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), 100);
    std::vector<int> steps = values;
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    if (steps.front() == 0) steps.erase(steps.begin());
    EXPECT_EQ(sending, steps);
    EXPECT_EQ(d.lines.first(), QStringLiteral("Sending to the machine…"));
    EXPECT_EQ(d.lines.last(), QStringLiteral("Sending Path Complete"));
}

TEST(SendToCutterDialog, ClosingWhileAPullHangsClosesTheConnectionAnyway) {
    GroupSimulator sim(27);
    StandInDialog d;
    d.Open(sim, CutPathXml());
    sim.frontEnd.faults().noReply = true;
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutAndMonitorCounter() == 1; }));
    QTest::qWait(100); // the pull is waiting on a reply that never comes
    ASSERT_EQ(d.vm->CutAndMonitorCounter(), 1);
    QCoro::waitFor(d.vm->CloseCutAndMonitorManager());
    EXPECT_FALSE(d.connection->IsValidAndOpen());
    // The hung pull ends with the connection and nothing pulls again.
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutAndMonitorCounter() == 0; }));
    sim.engine.clearLog();
    QTest::qWait(200);
    EXPECT_TRUE(sim.Commands().isEmpty()) << sim.Commands().join(' ').toStdString();
}

TEST(SendToCutterDialog, HelpPageHoldsTheMonitoringPauseUntilItCloses) {
    GroupSimulator sim(28);
    StandInDialog d;
    d.Open(sim, CutPathXml());
    d.Click("helpMode");
    ASSERT_TRUE(d.vm->IsInHelpMode());
    d.Click("titleHelp");
    ASSERT_TRUE(d.WaitFor([&] { return d.harness->Navigation().TopName() == QStringLiteral("HelpButtonDialog"); }));
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 1);
    EXPECT_FALSE(d.vm->IsInHelpMode());
    d.harness->Screenshot(QStringLiteral("send-dialog-help"));
    QTest::qWait(100);
    sim.engine.clearLog();
    QTest::qWait(200);
    EXPECT_TRUE(sim.Commands().isEmpty()) << sim.Commands().join(' ').toStdString();

    // Closing the help page gives the pause back, once however often the dialog is shown again.
    d.Click("close");
    ASSERT_TRUE(d.WaitFor([&] { return d.harness->Navigation().TopName() == QStringLiteral("SendToCutterPopupPage"); }));
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
    d.vm->OnNavigatedTo({{QString::fromLatin1(shell::HelpButtonDialogViewModel::ResultKey), true}});
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
    EXPECT_TRUE(d.WaitFor([&] { return !sim.Commands().isEmpty(); }));
}

TEST(SendToCutterDialog, HelpPageThatCannotOpenGivesThePauseBack) {
    GroupSimulator sim(29);
    StandInDialog d(false);
    d.harness->ExpectWarning(QStringLiteral("HelpButtonDialog"));
    d.Open(sim, CutPathXml());
    d.Click("helpMode");
    d.Click("titleHelp");
    EXPECT_TRUE(d.WaitFor([&] { return !d.vm->IsInHelpMode(); }));
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
    EXPECT_EQ(d.harness->Navigation().TopName(), QStringLiteral("SendToCutterPopupPage"));
}

} // namespace
