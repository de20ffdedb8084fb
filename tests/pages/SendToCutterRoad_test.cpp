// The whole road through the send dialog's own page with the dialog's real
// timings, driven only by clicks and keys once the dialog is open: from a saved
// machine chosen and started in the editor over the project page's Send, over
// loopback TCP to the simulated cutter (127.9.42.n); leaving a send or a cut on
// the page; and over the test build of the USB bridge and its simulated device.
#include "SendToCutterTestSupport.h"
#include "UsbBridgeEnvironment.h"

#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include "TestPaths.h"

#include "TestPagesPlugin.h"

using namespace editor;
using namespace sendtest;
using VM = SendToCutterPopupPageViewModel;

namespace {

constexpr int kRoadGroup = 42;
// The dialog pulls once a second: each step may take a few pulls.
constexpr int kStep = 20000;

// Many strokes of one pen, so sending and cutting take several pulls.
std::string PenStrokes(const char* penType, int count) {
    std::string elements;
    for (int i = 0; i < count; ++i)
        elements += "<path crafting-type=\"pen\" pen-type=\"" + std::string(penType) +
                    "\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.5\" material-color=\"#ffffff\" d=\"M " +
                    std::to_string(10 + i * 4) + " 10 L " + std::to_string(12 + i * 4) + " 120\" />";
    return elements;
}

// Small cut squares of the white material, enough for a plot of some kilobytes.
std::string SmallSquares(int count) { return Squares(count, 20, 12, 8); }

DialogOptions RealTimings() {
    DialogOptions options;
    options.realTimings = true;
    return options;
}

double RingFraction(Dialog& d, const char* ring) { return d.Find(ring)->property("progress").toDouble(); }

void TypeInto(Dialog& d, const char* input, const QString& text) {
    QQuickItem* entry = d.harness->Find(QStringLiteral("Text"), d.Find(input));
    ASSERT_TRUE(entry) << input;
    d.harness->Click(entry);
    QTest::keyClick(&d.harness->Window(), Qt::Key_A, Qt::ControlModifier);
    d.harness->Type(text);
    QTest::keyClick(&d.harness->Window(), Qt::Key_Return);
}

// The USB bridge's test build over its simulated device, which cuts a byte a
// step; what reaches the device is kept in a file.
struct Usb {
    std::shared_ptr<cutter::ICutterConnection> Connect() {
        std::shared_ptr<cutter::ICutterConnection> connection;
        for (int i = 0; i < 50 && !connection; ++i) {
            connection = QCoro::waitFor(factory->CreateConnection());
            if (!connection) QTest::qWait(100);
        }
        return connection;
    }
    QByteArray Wire() const {
        QFile device(deviceLog);
        return device.open(QIODevice::ReadOnly) ? device.readAll() : QByteArray();
    }
    // Before the bridge's factory, which takes the environment as it is then.
    struct SlowCutter {
        SlowCutter() { qputenv("PAVONIS_SIM_CUTTER", "cutStep=1"); }
        ~SlowCutter() { qunsetenv("PAVONIS_SIM_CUTTER"); }
    } slowCutter;
    QTemporaryDir folder;
    QString deviceLog = folder.filePath(QStringLiteral("usb-device.log"));
    BridgeEnvironment bridge{deviceLog};
    cutter::AppServiceActivation activation;
    std::shared_ptr<cutter::PavonisUsbFactoryUwp> factory = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
};

} // namespace

TEST(SendToCutterRoad, OverTcpFromTheSavedMachineToTheProjectsNextMaterial) {
    cuttersim::MachineSettings settings;
    settings.matLoaded = false;
    settings.receiveStep = 200; // the sending ring rises over several pulls
    settings.cutStep = 80;
    Simulator sim(kRoadGroup, 1, settings);
    DialogOptions options = RealTimings();
    options.fromEditor = true;
    Dialog d(options);
    d.screenshotPrefix = QStringLiteral("send-road-tcp");
    // The white material in two passes (the fabric pen alone, then the gel pen
    // with the blade), and a red one the project page moves on to.
    d.OpenFromEditor(Dialog::SavedMachine(cutter::CraftingMachineConnectionType::wifi, sim.address),
                     PenStrokes("fabric-pen", 30) + Pen("gel-pen", "#00aa00") + CutPathXml() + CutPathXml("#cc2020"));
    ASSERT_TRUE(d.vm);
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::LoadMat);
    ASSERT_EQ(d.vm->Passes().size(), 2u);
    EXPECT_EQ(d.vm->MachineName(), QStringLiteral("Workshop"));
    d.harness->Settle();
    const QString size = d.Find("summarySize")->property("text").toString();
    EXPECT_TRUE(size.startsWith(d.Text("crafting_project_canvas_label_material_size") + ": ") && !size.endsWith(": "))
        << size.toStdString();

    // No mat reported: Continue stays and says why.
    d.Click("continueButton");
    d.harness->Settle();
    EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::LoadMat);
    EXPECT_TRUE(d.Find("loadMatText")->property("text").toString().endsWith(
        d.Text("crafting_machine_send_to_cutter_popup_error_no_mat_found")));
    d.harness->Screenshot(QStringLiteral("send-road-tcp-no-mat"));
    // The mat goes in; once the cutter reports it, Continue moves on.
    sim.engine.settings().matLoaded = true;
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterIsFedIn() == true; }, kStep));
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Find("SendToCutterInsertTools")->isVisible(); }));

    // First pass: a force typed for the pen, then Continue.
    TypeInto(d, "penForce", QStringLiteral("640"));
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->ForcePen() == 640; }));
    d.harness->Screenshot(QStringLiteral("send-road-tcp-first-pass"));
    sim.engine.clearLog();
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Find("SendToCutterMachine")->isVisible(); }, kStep));
    // The sending ring rises step by step with the cutter's received count.
    std::vector<double> seen{RingFraction(d, "ProgressBarProcessing")};
    ASSERT_TRUE(d.WaitFor([&] {
        const double f = RingFraction(d, "ProgressBarProcessing");
        if (f != seen.back()) seen.push_back(f);
        return d.vm->VisiblePage() == SendToCutterPage::ProcessingCut;
    }, kStep * 2));
    EXPECT_GE(seen.size(), 3u) << "the ring jumped";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:37,2"))) << sim.Commands().join(' ').toStdString();

    // Ready: Start, then Pause and Resume, each greying the button for a moment.
    d.harness->Screenshot(QStringLiteral("send-road-tcp-ready"));
    EXPECT_EQ(d.Find("startPauseResume")->property("text").toString(), d.vm->LabelTextStart());
    d.Click("startPauseResume");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextPause(); }, kStep));
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:100,17"))) << sim.Commands().join(' ').toStdString();
    d.Click("startPauseResume");
    EXPECT_FALSE(d.Find("startPauseResume")->isEnabled());
    d.harness->Screenshot(QStringLiteral("send-road-tcp-greyed"));
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextResume(); }, kStep));
    EXPECT_TRUE(d.Find("cancelButton")->isEnabled()); // paused: Cancel may be pressed
    ASSERT_TRUE(d.WaitFor([&] { return d.Find("startPauseResume")->isEnabled(); }, kStep));
    d.Click("startPauseResume");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextPause(); }, kStep));
    EXPECT_EQ(sim.Commands().filter(QStringLiteral("BD:100,7")).size(), 2) << sim.Commands().join(' ').toStdString();

    // The pass is cut; the dialog comes back for the second one.
    double cut = 0;
    ASSERT_TRUE(d.WaitFor([&] {
        cut = std::max(cut, RingFraction(d, "CircularProgressBarView"));
        return d.vm->Passes()[0].PathStatus == CuttingStatusEnum::completed &&
               d.vm->VisiblePage() == SendToCutterPage::InsertTools;
    }, kStep * 3));
    EXPECT_GT(cut, 0.5);

    // Second pass, sent as soon as it is offered, cutting by itself after
    // sending: the cutter's "busy" from the last pass no longer holds.
    d.Click("startAfterSending");
    EXPECT_TRUE(d.vm->IsStartCuttingAfterSending());
    sim.engine.clearLog();
    d.Click("continueButton");
    EXPECT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::SendToMachine; }, 3000))
        << d.alerts.join('\n').toStdString();
    EXPECT_EQ(d.Find("leftToolText")->property("text").toString(), d.vm->Pictures()->LeftToolAttachmentText());
    ASSERT_TRUE(d.WaitFor([&] { return d.ProjectMovedOn(); }, kStep * 4))
        << "top " << d.TopName().toStdString() << " lines "
        << d.lines.mid(std::max<qsizetype>(0, d.lines.size() - 5)).join(" / ").toStdString() << " alerts "
        << d.alerts.join(" / ").toStdString();
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:37,1"))) << sim.Commands().join(' ').toStdString();
    EXPECT_TRUE(d.alerts.isEmpty()) << d.alerts.join('\n').toStdString();
    EXPECT_FALSE(d.connection->IsValidAndOpen());
    d.harness->Settle();
    d.harness->Screenshot(QStringLiteral("send-road-tcp-next-material"));
}

TEST(SendToCutterRoad, TheNextPassOfferedRightAfterACutIsNotRefusedAsBusy) {
    // The dialog's pull of a second with a short wait after each pass: the next
    // pass is offered before the session has been pulled again, and well before
    // the cutter's status is read again.
    cuttersim::MachineSettings settings;
    settings.cutStep = 20; // statuses are read while the cutter is busy
    Simulator sim(kRoadGroup, 7, settings);
    DialogOptions options;
    options.pull = std::chrono::milliseconds(1000);
    options.afterFinishedPass = std::chrono::milliseconds(10);
    Dialog d(options);
    d.StartCuttingAfterSending(true);
    d.Open(sim, Pen("fabric-pen") + Pen("gel-pen", "#00aa00") + CutPathXml());
    ASSERT_TRUE(d.vm);
    ASSERT_EQ(d.vm->Passes().size(), 2u);
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] {
        return d.vm->Passes()[0].PathStatus == CuttingStatusEnum::completed &&
               d.vm->VisiblePage() == SendToCutterPage::InsertTools;
    }, kStep * 2));
    sim.engine.clearLog();
    d.Click("continueButton");
    EXPECT_TRUE(d.WaitFor([&] { return d.vm && d.vm->VisiblePage() == SendToCutterPage::SendToMachine; }, 3000));
    EXPECT_TRUE(d.alerts.isEmpty()) << d.alerts.join('\n').toStdString();
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }, kStep * 2))
        << d.lines.join(" / ").toStdString();
    EXPECT_EQ(d.Result(), true);
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:37,1"))) << sim.Commands().join(' ').toStdString();
}

TEST(SendToCutterRoad, BackAndCancelWhileCuttingEachAskFirst) {
    struct Case {
        const char* what;
        const char* button;
        bool overUsb;
    };
    // Cancel is offered only while the cutter is paused; Back at any time.
    const Case cases[] = {{"back", "backButton", false},
                          {"cancel", "cancelButton", false},
                          {"cancel-over-usb", "cancelButton", true}};
    int n = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool cancel = QLatin1String(c.button) == QLatin1String("cancelButton");
        cuttersim::MachineSettings slowCut;
        slowCut.cutStep = 1;
        Simulator sim(kRoadGroup, n++, slowCut);
        std::unique_ptr<Usb> usb = c.overUsb ? std::make_unique<Usb>() : nullptr;
        Dialog d(RealTimings());
        d.answerAlerts = false;
        d.StartCuttingAfterSending(true);
        if (usb)
            d.OpenOn(usb->Connect(), SmallSquares(20));
        else
            d.Open(sim, SmallSquares(20));
        auto wire = [&] { return usb ? QString::fromLatin1(usb->Wire()) : sim.Commands().join(' '); };
        ASSERT_TRUE(d.vm);
        d.SendUntil(SendToCutterPage::ProcessingCut, kStep);
        ASSERT_TRUE(d.WaitFor([&] { return !d.vm || d.vm->CutterCanPause(); }, kStep));
        ASSERT_TRUE(d.vm) << "closed at " << d.lines.join(" / ").toStdString() << " " << wire().toStdString();
        if (cancel) {
            EXPECT_FALSE(d.Find("cancelButton")->isEnabled());
            d.Click("startPauseResume");
            ASSERT_TRUE(d.WaitFor([&] { return d.Find("cancelButton")->isEnabled(); }, kStep));
            EXPECT_TRUE(wire().contains(QStringLiteral("BD:100,7"))) << wire().toStdString();
        }
        d.Click(c.button);
        ASSERT_TRUE(d.WaitForAlert());
        d.alertScreenshot = QStringLiteral("send-road-question-") + c.what;
        d.Answer("alertAccept");
        EXPECT_EQ(d.alerts, QStringList{d.Question()});
        ASSERT_TRUE(d.WaitFor([&] { return wire().contains(QStringLiteral("BD:100,6")); }, kStep)) << wire().toStdString();
        if (cancel) {
            ASSERT_TRUE(d.WaitFor([&] { return d.Closed(); }, kStep));
            EXPECT_EQ(d.Result(), false) << "the pass was not completed";
            EXPECT_TRUE(d.StoredStartAfterSending());
        } else {
            // The pass is offered again.
            EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
            EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
            EXPECT_FALSE(d.Closed());
            d.harness->Screenshot(QStringLiteral("send-road-back-insert-tools"));
        }
    }
}

TEST(SendToCutterRoad, LinkDroppedMidSendAlertsAndOffersThePassAgain) {
    Simulator sim(kRoadGroup, 5);
    sim.frontEnd.faults().dropAfterBytes = 3000;
    Dialog d(RealTimings());
    d.answerAlerts = false;
    d.Open(sim, SmallSquares(200));
    ASSERT_TRUE(d.vm);
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    d.Click("continueButton");
    // The session's own wait for a received count that no longer grows.
    ASSERT_TRUE(d.WaitForAlert(60000));
    d.alertScreenshot = QStringLiteral("send-road-link-dropped");
    d.Answer("alertCancel", {"alertTitle", "alertMessage", "alertCancel"});
    EXPECT_EQ(d.alerts, QStringList{"|" + d.Text("crafting_send_cutter_communication_failed") + "|" + d.Text("emb_btn_ok")});
    ASSERT_TRUE(d.WaitFor([&] { return sim.Commands().contains(QStringLiteral("BD:100,6")); }, kStep))
        << sim.Commands().join(' ').toStdString();
    EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
    d.harness->Settle();
    EXPECT_TRUE(d.Find("continueButton")->isEnabled());
}

TEST(SendToCutterRoad, BladeErrorWhileCuttingIsToldOnceAndTheCutGoesOn) {
    cuttersim::MachineSettings slowCut;
    slowCut.cutStep = 1;
    Simulator sim(kRoadGroup, 6, slowCut);
    Dialog d(RealTimings());
    d.StartCuttingAfterSending(true);
    d.Open(sim, SmallSquares(20));
    ASSERT_TRUE(d.vm);
    d.SendUntil(SendToCutterPage::ProcessingCut, kStep);
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterCanPause(); }, kStep));

    sim.engine.settings().bladeError = true;
    ASSERT_TRUE(d.WaitFor([&] { return d.NoticeShown(); }, kStep));
    EXPECT_EQ(d.Find("startPauseResume")->property("text").toString(), d.vm->LabelTextResume());
    d.harness->Screenshot(QStringLiteral("send-road-blade-error"));
    d.Click("bladeErrorOk");
    ASSERT_TRUE(d.WaitFor([&] { return !d.NoticeShown(); }));
    QTest::qWait(2500); // two more pulls of the same error
    EXPECT_EQ(d.bladeErrorNotices, 1) << "told once";

    // The blade is back: the cutter works on and the button offers Pause again.
    sim.engine.settings().bladeError = false;
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextPause(); }, kStep));
    EXPECT_TRUE(d.vm->CutterCanPause());
    EXPECT_FALSE(d.Closed());
    EXPECT_TRUE(d.alerts.isEmpty()) << d.alerts.join('\n').toStdString();
}

TEST(SendToCutterRoad, OverUsbFromTheSavedMachineToAFinishedCut) {
    QTemporaryDir folder;
    const QString deviceLog = folder.filePath(QStringLiteral("usb-device.log"));
    BridgeEnvironment bridge(deviceLog);
    cutter::AppServiceActivation activation;
    DialogOptions options = RealTimings();
    options.fromEditor = true;
    options.usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &activation, cutter::UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
    Dialog d(options);
    d.screenshotPrefix = QStringLiteral("send-road-usb");
    d.StartCuttingAfterSending(true);
    d.OpenFromEditor(Dialog::SavedMachine(cutter::CraftingMachineConnectionType::usb), CutPathXml() + CutPathXml("#cc2020"), 30000);
    ASSERT_TRUE(d.vm);
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::InsertTools; }, kStep));
    d.harness->Settle();
    EXPECT_TRUE(d.Find("startAfterSending")->property("selected").toBool());
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.ProjectMovedOn(); }, kStep * 4));
    EXPECT_TRUE(d.alerts.isEmpty()) << d.alerts.join('\n').toStdString();
    // What reached the simulated device: the start mode, then the plot.
    QFile device(deviceLog);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const QByteArray wire = device.readAll();
    const qsizetype start = wire.indexOf("BD:37,1;");
    ASSERT_GE(start, 0);
    EXPECT_GT(wire.indexOf("@;", start), start + 20);
}
