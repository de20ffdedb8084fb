// The road through the send dialog's own page with the dialog's real timings,
// driven only by clicks and keys once the dialog is open: over loopback TCP to
// the simulated cutter (127.9.42.n), and over the test build of the USB bridge
// and its simulated device.
#include "SendToCutterTestSupport.h"
#include "UsbBridgeEnvironment.h"

#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_TestPagesPlugin)

using namespace editor;
using namespace sendtest;
using VM = SendToCutterPopupPageViewModel;

namespace {

constexpr int kGroup = 42;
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


} // namespace

TEST(SendToCutterRoad, OverTcpFromNoMatToTheLastPassCut) {
    cuttersim::MachineSettings settings;
    settings.matLoaded = false;
    settings.receiveStep = 200; // the sending ring rises over several pulls
    settings.cutStep = 80;
    Simulator sim(kGroup, 1, settings);
    Dialog d(RealTimings());
    d.screenshotPrefix = QStringLiteral("send-road-tcp");
    // Two passes: the fabric pen alone, then the gel pen with the blade.
    d.Open(sim, PenStrokes("fabric-pen", 30) + Pen("gel-pen", "#00aa00") + Cut());
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::LoadMat);
    ASSERT_EQ(d.vm->Passes().size(), 2u);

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
    d.harness->Settle();
    EXPECT_EQ(d.Find("leftToolText")->property("text").toString(), d.vm->LeftToolAttachmentText());
    d.harness->Screenshot(QStringLiteral("send-road-tcp-second-pass"));

    // Second pass: cutting starts by itself after sending. The dialog refuses
    // Continue as busy until its next pull has seen the cutter idle again.
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->CutterIsIdle(); }, kStep));
    d.Click("startAfterSending");
    EXPECT_TRUE(d.vm->IsStartCuttingAfterSending());
    sim.engine.clearLog();
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }, kStep * 4))
        << "page " << int(d.vm->VisiblePage()) << " title " << d.vm->PageTitle().toStdString() << " lines "
        << d.lines.mid(std::max<qsizetype>(0, d.lines.size() - 5)).join(" / ").toStdString()
        << " alerts " << d.alerts.join(" / ").toStdString() << " passes " << int(d.vm->Passes()[1].PathStatus);
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:37,1"))) << sim.Commands().join(' ').toStdString();
    EXPECT_EQ(d.Result(), true);
    EXPECT_TRUE(d.alerts.isEmpty()) << d.alerts.join('\n').toStdString();
    EXPECT_FALSE(d.connection->IsValidAndOpen());
}

TEST(SendToCutterRoad, OverUsbToAFinishedCut) {
    QTemporaryDir folder;
    const QString deviceLog = folder.filePath(QStringLiteral("usb-device.log"));
    BridgeEnvironment bridge(deviceLog);
    cutter::AppServiceActivation activation;
    auto usb = std::make_shared<cutter::PavonisUsbFactoryUwp>(
        &activation, cutter::UsbBridgeSettings{QStringLiteral(USB_BRIDGE_SIM_PROGRAM), 10000});
    Dialog d(RealTimings());
    d.screenshotPrefix = QStringLiteral("send-road-usb");
    std::shared_ptr<cutter::ICutterConnection> connection;
    for (int i = 0; i < 50 && !connection; ++i) {
        connection = QCoro::waitFor(usb->CreateConnection());
        if (!connection) QTest::qWait(100);
    }
    ASSERT_TRUE(connection);
    d.StartCuttingAfterSending(true);
    d.OpenOn(connection, Cut());
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::InsertTools; }, kStep));
    d.harness->Settle();
    EXPECT_TRUE(d.Find("startAfterSending")->property("selected").toBool());
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Result().has_value(); }, kStep * 4));
    EXPECT_EQ(d.Result(), true);
    EXPECT_TRUE(d.alerts.isEmpty()) << d.alerts.join('\n').toStdString();
    // What reached the simulated device: the start mode, then the plot.
    QFile device(deviceLog);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const QByteArray wire = device.readAll();
    const qsizetype start = wire.indexOf("BD:37,1;");
    ASSERT_GE(start, 0);
    EXPECT_GT(wire.indexOf("@;", start), start + 20);
}
