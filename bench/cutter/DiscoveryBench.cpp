// A scan of the 253 other loopback addresses of a /24 with a few simulated
// cutters among hosts that refuse connections, and the latency of gathering
// one machine's information. Each scan walks a /24 of its own, on which no
// test and not the cutter scripts/run starts (127.0.0.2) listens.
#include "SimulatorEngine.h"
#include "Waits.h"
#include "TcpFrontEnd.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace cutter;

namespace {

class LoopbackPlatform : public INetworkPlatform {
public:
    explicit LoopbackPlatform(QString address) : m_address(std::move(address)) {}
    std::optional<QList<NetworkAdapter>> Adapters() override {
        return QList<NetworkAdapter>{{true, "A0B1C2D3E4F5", {m_address}}};
    }
    NetworkAccessLevel AccessLevel() override { return NetworkAccessLevel::localOnly; }
    bool IsWiFiProfileActive() override { return true; }

private:
    QString m_address;
};

// Preferences kept in memory; the benchmark never writes the list.
class MemoryPreferences : public core::IPreferences {
public:
    bool ContainsKey(const QString&) const override { return false; }
    void Remove(const QString&) override {}
    void Clear() override {}
    QStringList Keys() const override { return {}; }
    QString Get(const QString&, const QString& d) const override { return d; }
    bool Get(const QString&, bool d) const override { return d; }
    int Get(const QString&, int d) const override { return d; }
    double Get(const QString&, double d) const override { return d; }
    void Set(const QString&, const QString&) override {}
    void Set(const QString&, bool) override {}
    void Set(const QString&, int) override {}
    void Set(const QString&, double) override {}
};

int openDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

struct Simulators {
    explicit Simulators(std::initializer_list<const char*> addresses) {
        for (const char* address : addresses) {
            engines.push_back(std::make_unique<cuttersim::SimulatorEngine>());
            engines.back()->setKeepLog(false);
            fronts.push_back(std::make_unique<cuttersim::TcpFrontEnd>(*engines.back(), QHostAddress(QString::fromLatin1(address))));
            fronts.back()->listen();
        }
    }
    std::vector<std::unique_ptr<cuttersim::SimulatorEngine>> engines;
    std::vector<std::unique_ptr<cuttersim::TcpFrontEnd>> fronts;
};

void BM_SubnetScan(benchmark::State& state) {
    Simulators sims{"127.9.202.60", "127.9.202.130", "127.9.202.200"};
    const ReachableDevices devices(std::make_shared<LoopbackPlatform>(QStringLiteral("127.9.202.1")));
    int peak = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, openDescriptors()); });
    sampler.start(2);
    const int before = openDescriptors();
    for (auto _ : state) {
        const auto found = benchsupport::Await(devices.FindCutters_PortScan(), "FindCutters_PortScan");
        if (found.size() != 1)
            state.SkipWithError("no cutter found");
    }
    sampler.stop();
    state.counters["fds_before"] = before;
    state.counters["fds_peak"] = peak;
    state.counters["fds_after"] = openDescriptors();
}
BENCHMARK(BM_SubnetScan)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Wi-Fi set-up wizard's Auto search: one answering cutter in a /24 of
// silent loopback hosts. It must end within one probe time-out.
void BM_SubnetScanOneCutter(benchmark::State& state) {
    Simulators sims{"127.9.203.77"};
    DiscoverySettings settings;
    const ReachableDevices devices(std::make_shared<LoopbackPlatform>(QStringLiteral("127.9.203.200")), settings);
    double longest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto found = benchsupport::Await(devices.FindCutters_PortScan(), "FindCutters_PortScan");
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (found.size() != 1 || found.front().first != QLatin1String("127.9.203.77"))
            state.SkipWithError("the cutter was not found");
    }
    state.counters["longest_ms"] = longest;
    state.counters["bound_ms"] = settings.scanProbeTimeoutInMs;
    if (longest > settings.scanProbeTimeoutInMs)
        state.SkipWithError("slower than one probe time-out");
}
BENCHMARK(BM_SubnetScanOneCutter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CollectMachineInfo(benchmark::State& state) {
    Simulators sims{"127.9.201.1"};
    CraftingMachinesService service(std::make_shared<MemoryPreferences>(), std::make_shared<PavonisUsbFactoryNull>());
    auto item = std::make_shared<CraftingMachinesItem>();
    item->SetConnectionType(CraftingMachineConnectionType::wifi);
    item->SetLastKnownIPAddress(QStringLiteral("127.9.201.1"));
    for (auto _ : state) {
        const auto result = benchsupport::Await(service.CollectMachineInfo(item), "CollectMachineInfo");
        if (result.first != CraftingMachinesInfoStatus::ok)
            state.SkipWithError("machine did not answer");
    }
}
BENCHMARK(BM_CollectMachineInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
