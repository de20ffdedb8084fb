// Sending a 20 MB plot to the simulated cutter over loopback, filtering a
// multi-megabyte plot, and the round trip of one command exchange.
#include "cutter/CutterConnectionExtensions.h"
#include "Waits.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/session/CutAndMonitorManager.h"
#include "cutter/tcp/CutterConnectionFactory.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include "ChildProcess.h"
#include "PeakMemory.h"

#include <benchmark/benchmark.h>
#include "TestPaths.h"

using namespace cutter;

namespace {

const QString simAddress = QStringLiteral("127.9.200.1");

QString makePlot(qsizetype approximateBytes) {
    QString plot = QStringLiteral(";IN;T1,2,3,4;");
    plot.reserve(approximateBytes + 64);
    for (int i = 0; plot.size() < approximateBytes; ++i)
        plot += QStringLiteral("U%1,%2 D%3,%4  D%5,%6;; ").arg(i % 9000).arg(i % 7000).arg(i % 8000).arg(i % 6000).arg(i % 500).arg(i % 400);
    plot += QStringLiteral("U0,0 @;");
    return plot;
}

struct SimProcess {
    SimProcess() {
        benchsupport::TieToThisProcess(process);
        process.start(testing_support::ProgramPath("cutter-sim"), {QStringLiteral("-a"), simAddress, QStringLiteral("-q"), QStringLiteral("--no-log")});
        process.waitForReadyRead(5000);
    }
    ~SimProcess() {
        process.kill();
        process.waitForFinished(5000);
    }
    QProcess process;
};

std::shared_ptr<ICutterConnection> connectToSim() {
    return benchsupport::Await(CutterConnectionFactory::MakeTCPIPConnection(simAddress), "MakeTCPIPConnection");
}

void BM_SendBytes20MBPlot(benchmark::State& state) {
    SimProcess sim;
    const QByteArray bytes = CutAndMonitorManager::FilterPltForKestrel(makePlot(20 * 1024 * 1024)).first;
    auto connection = connectToSim();
    for (auto _ : state) {
        bool sent = benchsupport::Await(connection->SendBytes("BD:37,1;"), "SendBytes");
        sent = sent && benchsupport::Await(connection->SendBytes(bytes, 60000), "SendBytes");
        if (!sent)
            state.SkipWithError("send failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["peak_rss_MiB"] = benchsupport::PeakResidentMiB();
}
BENCHMARK(BM_SendBytes20MBPlot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlotFilter8MB(benchmark::State& state) {
    const QString plot = makePlot(8 * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(CutAndMonitorManager::FilterPltForKestrel(plot));
    state.SetBytesProcessed(state.iterations() * plot.size());
}
BENCHMARK(BM_PlotFilter8MB)->Unit(benchmark::kMillisecond);

void BM_CommandRoundTrip(benchmark::State& state) {
    SimProcess sim;
    auto connection = connectToSim();
    const auto query = std::make_shared<KestrelCommand_RSVER>();
    for (auto _ : state) {
        const auto [ok, reply] = benchsupport::Await(CutterConnectionExtensions::SendRecvCmd(connection, query, 1500, 1000),
                                                     "SendRecvCmd");
        if (!ok)
            state.SkipWithError("no reply");
    }
}
BENCHMARK(BM_CommandRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
