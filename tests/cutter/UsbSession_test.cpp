// A whole send-and-monitor session over USB: the application's transport,
// the real bridge program and the simulated cutter behind its simulated device.
#include "CutterTestSupport.h"

#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/session/CutAndMonitorManager.h"
#include "cutter/usb/CutterConnectionUSB.h"
#include "cutter/usb/platform/UsbUwp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "TestPaths.h"

using namespace cutter;
using namespace cuttertest;
using M = CutAndMonitorManager;

namespace {

std::string describe(const M::ResultPtr& r) {
    if (auto* p = dynamic_cast<M::SendingProgress*>(r.get()))
        return "sending " + std::to_string(p->Percentage);
    if (auto* p = dynamic_cast<M::CuttingProgress*>(r.get()))
        return "cutting " + std::to_string(p->Percentage);
    if (dynamic_cast<M::SendingFinished*>(r.get()))
        return "finished";
    if (auto* e = dynamic_cast<M::Error*>(r.get()))
        return "error: " + e->Cause.value_or(QString()).toStdString();
    return "other";
}

// A plot with `lines` cut moves, framed as the plot generator frames it.
QString Plot(int lines) {
    QString plot = QStringLiteral(";IN;T1,2,3,4;");
    for (int i = 0; i < lines; ++i)
        plot += QStringLiteral("U%1,0 D%1,100 ").arg(i * 10);
    return plot + QStringLiteral("@;");
}

} // namespace

TEST(UsbSession, SendsAndMonitorsAPlotThroughTheBridge) {
    struct Case {
        const char* what;
        QString plot;
    };
    const Case cases[] = {
        {"short write", Plot(4)},
        {"long write", Plot(400)},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("device"));
        const auto [bytes, count] = M::FilterPltForKestrel(c.plot);
        // Half the plot arrives, and is cut, per progress query.
        ASSERT_EQ(count % 2, 0) << c.what;
        const QByteArray half = QByteArray::number(count / 2);
        qputenv("PAVONIS_SIM_USB_LOG", device.toLocal8Bit());
        qputenv("PAVONIS_SIM_CUTTER", "receiveStep=" + half + ",cutStep=" + half);
        qputenv("PAVONIS_USB_APPBRIDGE_TIMINGS", "readPauseMs=5,readStepMs=20,sendIdleMs=5,longWritePollMs=20");
        AppServiceActivation app;
        auto channel = std::make_shared<UsbUwp>(&app, UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
        qunsetenv("PAVONIS_SIM_USB_LOG");
        qunsetenv("PAVONIS_SIM_CUTTER");
        qunsetenv("PAVONIS_USB_APPBRIDGE_TIMINGS");

        M session;
        session.CutterConnection = run(CutterConnectionUSB::CreateIfUsbIsAvailable(channel));
        ASSERT_NE(session.CutterConnection, nullptr) << c.what;
        session.Factory = run(KestrelCommandFactoryFactory().CreateFactory(session.CutterConnection));
        Puller<M::ResultPtr> stream(session.MonitorCoroutine());
        stream.next();
        stream.next();
        session.StartSend(c.plot);
        std::vector<std::string> progress;
        for (int i = 0; i < 60 && (progress.empty() || progress.back() != "finished"); ++i) {
            const auto result = stream.next();
            ASSERT_TRUE(result && *result) << c.what;
            const std::string text = describe(*result);
            if (text != "other")
                progress.push_back(text);
        }
        EXPECT_EQ(progress, (std::vector<std::string>{"sending 0", "sending 50", "sending 100", "cutting 50",
                                                      "cutting 100", "finished"}))
            << c.what;
        QFile written(device);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("BD:37,1;" + bytes)) << c.what;
        session.CutterConnection->Close();
    }
}
