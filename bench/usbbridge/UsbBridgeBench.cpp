// The USB road measured end to end: application transport -> socket pair ->
// bridge program -> simulated device, with the bridge's shipped waits.
#include "cutter/usb/CutterConnectionUSB.h"
#include "Waits.h"
#include "cutter/usb/platform/UsbUwp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "TestPaths.h"

using namespace cutter;

namespace {

struct Road {
    // `acceptOnly`: the device takes the bytes without a cutter behind it, so
    // the bridge's own memory is what the peak shows.
    explicit Road(bool acceptOnly = false) {
        if (acceptOnly)
            qputenv("PAVONIS_SIM_USB_RESPONDER", "silent");
        channel = std::make_shared<UsbUwp>(&app, UsbBridgeSettings{testing_support::ProgramPath("pavonis-usb-appbridge-sim"), 10000});
        qunsetenv("PAVONIS_SIM_USB_RESPONDER");
        if (acceptOnly) {
            auto transport = std::make_shared<CutterConnectionUSB>(channel);
            if (benchsupport::Await(channel->StartAppBridgeIfNecessary(), "StartAppBridgeIfNecessary") &&
                benchsupport::Await(transport->Open(), "Open").first)
                connection = transport;
        } else {
            connection = benchsupport::Await(CutterConnectionUSB::CreateIfUsbIsAvailable(channel),
                                             "CreateIfUsbIsAvailable");
        }
    }
    AppServiceActivation app;
    std::shared_ptr<UsbUwp> channel;
    std::shared_ptr<ICutterConnection> connection;
};

double OwnPeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

// The bridge's high-water mark while it still runs; a child's rusage would
// also count the pages it shared with the application before exec.
double BridgePeakKiB() {
    const QString parent = QStringLiteral("PPid:\t") + QString::number(QCoreApplication::applicationPid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile file(QStringLiteral("/proc/") + entry + QStringLiteral("/status"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString status = QString::fromLatin1(file.readAll());
        if (!status.contains(parent + QLatin1Char('\n')) || !status.contains(QStringLiteral("Name:\tpavonis-usb-app")))
            continue;
        for (const QString& line : status.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("VmHWM:")))
                return line.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
        }
    }
    return 0;
}

void BM_LongWrite4MB(benchmark::State& state) {
    const QByteArray payload(4 * 1024 * 1024, 'x');
    double bridgePeak = 0;
    {
        Road road(true);
        if (!road.connection) {
            state.SkipWithError("no USB transport");
            return;
        }
        for (auto _ : state) {
            if (!benchsupport::Await(road.connection->SendBytes(payload), "SendBytes"))
                state.SkipWithError("send failed");
        }
        bridgePeak = BridgePeakKiB();
    }
    state.counters["app_peak_KiB"] = OwnPeakKiB();
    state.counters["bridge_peak_KiB"] = bridgePeak;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * payload.size());
}
BENCHMARK(BM_LongWrite4MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommandRoundTrip(benchmark::State& state) {
    Road road;
    if (!road.connection) {
        state.SkipWithError("no USB transport");
        return;
    }
    for (auto _ : state) {
        benchsupport::Await(road.connection->SendBytes("RSVER;"), "SendBytes");
        if (!benchsupport::Await(road.connection->RecvBytes(), "RecvBytes"))
            state.SkipWithError("no reply");
    }
}
BENCHMARK(BM_CommandRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
