// The cutter a first run gets: the cutter-sim program started with the options
// scripts/run gives it (on 127.9.110.n instead of its own address), added in
// the add-a-cutter wizard by its typed address on a computer without an mDNS
// daemon, then the editor's Start, the prepare popup, the project page and the
// send dialog to a finished cut, all in the real pages offscreen.
#include "EditorPageFixture.h"
#include "SendToCutterTestSupport.h"

#include "cutter/platform/Zeroconf_Uwp.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include "TestPaths.h"

#include "TestPagesPlugin.h"

using namespace sendtest;

namespace {

// The program with scripts/run's options, its output kept as scripts/run keeps it.
struct FirstRunSimulator {
    explicit FirstRunSimulator(const QString& at, const QString& folder) : address(at), log(folder + "/cutter.log") {
        QFile options(testing_support::SourcePath(QStringLiteral("/tools/cutter-sim/first-run.args")));
        EXPECT_TRUE(options.open(QIODevice::ReadOnly));
        QStringList arguments{QStringLiteral("--address"), address};
        for (const QByteArray& line : options.readAll().split('\n'))
            if (!line.isEmpty() && !line.startsWith('#'))
                arguments << QString::fromUtf8(line);
        arguments << QStringLiteral("--log-plot-data") << QStringLiteral("--state") << folder + "/cutter-state.json";
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(log);
        process.start(testing_support::ProgramPath("cutter-sim"), arguments);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Log().contains("cutter-sim on"); }, 10000)) << Log().toStdString();
    }
    ~FirstRunSimulator() {
        process.terminate();
        process.waitForFinished(3000);
    }
    QByteArray Log() const {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString address;
    QString log;
    QProcess process;
};

} // namespace

TEST(FirstRunCutter, AddedByItsTypedAddressItCutsTheProjectAndLogsThePlot) {
    QTemporaryDir folder;
    // No system bus at this path: the resolver finds no mDNS daemon, as where Avahi does not run.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + folder.filePath(QStringLiteral("no-bus"))).toUtf8());
    FirstRunSimulator sim(QStringLiteral("127.9.110.1"), folder.path());
    DialogOptions options;
    options.fromEditor = true;
    options.wizardZeroconf = std::make_shared<cutter::Zeroconf_Uwp>(200);
    Dialog d(options);
    d.OpenEditor(QStringLiteral("[]"), CutPathXml());
    ASSERT_FALSE(d.editorPage->Machines()->SelectedCraftingMachine());

    // The Output panel's Add new Machine, then in the wizard Wi-Fi, Continue, Yes; the search cannot run and says so.
    QTest::qWait(1100);
    ASSERT_TRUE(testing_support::OpenRightPanelPage(*d.harness, "OutputButton"));
    d.Click("addNewMachineButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == QStringLiteral("NewConnection"); }));
    // A button of the step shown (several steps have one of that name).
    auto clickInWizard = [&](const char* name) {
        QQuickItem* item = nullptr;
        d.WaitFor([&] {
            for (int n = 0; n < 16; ++n)
                if (QQuickItem* step = d.harness->Find(QStringLiteral("step%1").arg(n)); step && step->isVisible())
                    if ((item = d.harness->Find(QString::fromLatin1(name), step)) && item->isVisible()) return true;
            item = d.harness->Find(QString::fromLatin1(name), d.Find("wizardFrame"));
            return item && item->isVisible();
        });
        ASSERT_TRUE(item) << name;
        ASSERT_TRUE(d.WaitFor([&] { return item->isVisible() && item->isEnabled(); })) << name;
        d.harness->Settle();
        d.harness->Click(item);
        d.harness->Settle();
    };
    // Without a USB bridge the wizard starts on the Wi-Fi road itself.
    if (d.Find("wifiButton") && d.Find("wifiButton")->isVisible()) clickInWizard("wifiButton");
    clickInWizard("continueButton");
    clickInWizard("yesButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Find("scanUnsuccessfulMessage") && d.Find("scanUnsuccessfulMessage")->isVisible(); }));
    EXPECT_EQ(d.Find("scanUnsuccessfulMessage")->property("text").toString(),
              "The network search cannot run on this computer because its mDNS service is not running. "
              "Enter your machine's IP address manually.");
    d.harness->Screenshot(QStringLiteral("first-run-search-unavailable"));
    clickInWizard("enterAddressButton");
    const QStringList parts = sim.address.split(u'.');
    for (int i = 0; i < 4; ++i) {
        d.harness->Click(d.Find(QStringLiteral("ipPart%1Entry").arg(i + 1).toLatin1().constData()));
        d.harness->Type(parts[i]);
    }
    clickInWizard("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.Find("machineNameEntry") && d.Find("machineNameEntry")->isVisible(); }));
    EXPECT_EQ(d.Find("machineNameEntry")->property("text").toString(), "pavonis_7e42");
    clickInWizard("finishButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == QStringLiteral("CraftingMachineCanvasPage"); }));
    ASSERT_TRUE(d.editorPage->Machines()->SelectedCraftingMachine());
    EXPECT_EQ(d.editorPage->Machines()->SelectedCraftingMachine()->MachineSize(), cutter::CraftingMachineSize::_12inch);

    // Start, the prepare popup and the project page to the send dialog; the 12-inch head takes the mat.
    d.StartInEditor();
    d.harness->Screenshot(QStringLiteral("first-run-prepare"));
    d.ContinueToDialog();
    ASSERT_TRUE(d.vm);
    // The cutter reports its mat loaded: the dialog asks for the blade.
    ASSERT_EQ(d.vm->VisiblePage(), editor::SendToCutterPage::InsertTools);
    d.harness->Screenshot(QStringLiteral("first-run-send-dialog"));
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == editor::SendToCutterPage::ProcessingCut; }, 20000))
        << d.lines.join(" / ").toStdString();
    d.Click("startPauseResume");
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->Passes()[0].PathStatus == editor::CuttingStatusEnum::completed; }, 20000))
        << d.lines.join(" / ").toStdString();
    d.harness->Settle();
    d.harness->Screenshot(QStringLiteral("first-run-cut"));
    // The finished cut hands the project page back.
    ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == QStringLiteral("CraftingProject"); }, 20000)) << d.TopName().toStdString();
    EXPECT_TRUE(d.alerts.isEmpty()) << d.alerts.join('\n').toStdString();

    // The log holds the plot whole, after its size.
    const QByteArray log = sim.Log();
    const QRegularExpressionMatch plot =
        QRegularExpression(QStringLiteral("<plot, (\\d+) bytes>\n")).match(QString::fromLatin1(log));
    ASSERT_TRUE(plot.hasMatch()) << log.toStdString();
    const QByteArray data = log.mid(plot.capturedEnd(), plot.captured(1).toInt());
    EXPECT_TRUE(data.startsWith("IN") || data.startsWith(";IN")) << data.left(40).toStdString();
    EXPECT_TRUE(data.endsWith("@;")) << data.right(40).toStdString();
    EXPECT_TRUE(log.contains("BD:100,17")) << "started";
}
