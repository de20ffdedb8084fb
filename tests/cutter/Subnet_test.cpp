#include "CutterTestSupport.h"
#include "cutter/discovery/ReachableDevices.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace cutter;
using cuttertest::run;
using cuttertest::SimulatedCutter;

namespace {
// A /24 of this file's own: the scans walk all of it, and the simulated cutter
// scripts/run starts (127.0.0.2) must not answer them.
constexpr int kSubnetGroup = 63;
QString SubnetHost(int n) { return cuttertest::loopback(kSubnetGroup, n); }

// The computer's adapters: a Wi-Fi adapter is hardware the tests cannot have.
class FixedNetworkPlatform : public INetworkPlatform {
public:
    std::optional<QList<NetworkAdapter>> adapters = QList<NetworkAdapter>{};
    NetworkAccessLevel level = NetworkAccessLevel::localOnly;
    bool wifiActive = true;

    std::optional<QList<NetworkAdapter>> Adapters() override { return adapters; }
    NetworkAccessLevel AccessLevel() override { return level; }
    bool IsWiFiProfileActive() override { return wifiActive; }
};

qsizetype openDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size();
}

std::shared_ptr<FixedNetworkPlatform> platformAt(const QString& wirelessAddress) {
    auto platform = std::make_shared<FixedNetworkPlatform>();
    platform->adapters = QList<NetworkAdapter>{{false, "001122334455", {"10.9.9.9"}},
                                               {true, "A0B1C2D3E4F5", {wirelessAddress}}};
    return platform;
}
} // namespace

TEST(Subnet, AddressArithmetic) {
    const QStringList candidates = ReachableDevices::GetTestListOfSubnetIps("192.168.1.23");
    EXPECT_EQ(candidates.size(), 253);
    EXPECT_EQ(candidates.first(), "192.168.1.1");
    EXPECT_EQ(candidates.last(), "192.168.1.254");
    EXPECT_FALSE(candidates.contains("192.168.1.23"));
    EXPECT_TRUE(ReachableDevices::GetTestListOfSubnetIps("").isEmpty());
    EXPECT_TRUE(ReachableDevices::GetTestListOfSubnetIps("host.local").isEmpty());

    struct Case {
        std::optional<QList<NetworkAdapter>> adapters;
        QString current, accessPoint, newAddress;
    };
    const Case cases[] = {
        {QList<NetworkAdapter>{{true, "A0", {"192.168.1.23"}}}, "192.168.1.23", "192.168.1.254", "192.168.1.77"},
        {QList<NetworkAdapter>{{true, "A0", {"192.168.16.5"}}}, "192.168.16.5", "192.168.16.254", "192.168.16.77"},
        {QList<NetworkAdapter>{{true, "A0", {"10.0.0.12"}}}, "10.0.0.12", "10.0.0.254", "10.0.0.77"},
        // Wired adapters do not count; an adapter with two addresses gives its last for each.
        {QList<NetworkAdapter>{{false, "E0", {"10.1.1.1"}}, {true, "A0", {"10.2.2.2", "10.3.3.3"}}}, "10.3.3.3",
         "10.3.3.254", "10.3.3.77"},
        {QList<NetworkAdapter>{{false, "E0", {"10.1.1.1"}}}, "", "192.168.16.254", ""},
        {QList<NetworkAdapter>{}, "", "192.168.16.254", ""},
        {std::nullopt, "", "192.168.16.254", ""},
    };
    for (const Case& c : cases) {
        auto platform = std::make_shared<FixedNetworkPlatform>();
        platform->adapters = c.adapters;
        const ReachableDevices devices(platform);
        EXPECT_EQ(devices.FindCurrentDeviceIP(), c.current);
        EXPECT_EQ(devices.FindCutterAccessPointAddress(), c.accessPoint);
        EXPECT_EQ(devices.GetCutterNewAddress("77"), c.newAddress);
    }
    DiscoverySettings settings;
    settings.defaultAccessPointAddress = "127.0.16.254";
    EXPECT_EQ(ReachableDevices(platformAt("127.0.16.9"), settings).FindCutterAccessPointAddress(), "127.0.16.254");
}

TEST(Subnet, ScanFindsTheFirstHostThatAnswersWithAMacAddress) {
    // A host that accepts but is no cutter, one that answers GETMAC otherwise, and two cutters.
    cuttersim::MachineSettings stranger;
    stranger.mac = "";
    SimulatedCutter silent(SubnetHost(21));
    silent.frontEnd.faults().noReply = true;
    SimulatedCutter otherReply(SubnetHost(22));
    otherReply.frontEnd.faults().leftoverText = "ERR;";
    cuttersim::MachineSettings second;
    second.mac = "aa:bb:cc:dd:ee:ff";
    SimulatedCutter cutterA(SubnetHost(23), second);
    SimulatedCutter cutterB(SubnetHost(24));
    for (auto* sim : {&silent, &otherReply, &cutterA, &cutterB})
        ASSERT_TRUE(sim->listening) << sim->address.toStdString();

    DiscoverySettings settings;
    settings.scanProbeTimeoutInMs = 1000;
    const ReachableDevices devices(platformAt(SubnetHost(1)), settings);
    const auto found = run(devices.FindCutters_PortScan());
    ASSERT_EQ(found.size(), 1u);
    const bool isA = found.front().first == cutterA.address;
    EXPECT_TRUE(isA || found.front().first == cutterB.address) << found.front().first.toStdString();
    EXPECT_EQ(found.front().second, isA ? "aa:bb:cc:dd:ee:ff" : "A4:C1:38:0F:22:9E");
    // Only the cutter that ended the scan... and possibly non-cutters found before it, were asked.
    EXPECT_EQ((isA ? cutterB : cutterA).commands(), "");

    EXPECT_EQ(run(devices.GetMacAddressOfEndPoint(otherReply.address)), "");
    EXPECT_EQ(run(devices.GetMacAddressOfEndPoint(SubnetHost(99))), "");
    EXPECT_TRUE(run(ReachableDevices(platformAt("no address"), settings).FindCutters_PortScan()).empty());
}

TEST(Subnet, ScanClosesEveryProbeSocketWhenItReturns) {
    // The cutter is found long before the probes' time-out, so probes still
    // connecting must be aborted, not left open until their time-out.
    SimulatedCutter cutter(SubnetHost(23));
    ASSERT_TRUE(cutter.listening);
    DiscoverySettings settings;
    settings.scanProbeTimeoutInMs = 60000;
    const ReachableDevices devices(platformAt(SubnetHost(1)), settings);
    const qsizetype before = openDescriptors();
    for (int scan = 1; scan <= 4; ++scan) {
        QElapsedTimer clock;
        clock.start();
        const auto found = run(devices.FindCutters_PortScan());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_LE(openDescriptors(), before + 4) << "after scan " << scan;
    }
    // Unreachable candidates finish at once rather than at the time-out.
    auto none = std::make_shared<CollectCancellationBool>();
    EXPECT_FALSE(run(devices.CollectReachableIps2Test(SubnetHost(99), none)));
}

TEST(Subnet, IdentificationByHeadCode) {
    struct Case {
        QByteArray head;
        QByteArray mac;
        bool cutter;
        CraftingMachineSize size;
    };
    const Case cases[] = {
        {"PGSFSLQB", "AA:BB:CC:DD:EE:01", true, CraftingMachineSize::_24inch},
        {"PGDIYA", "AA:BB:CC:DD:EE:02", true, CraftingMachineSize::_12inch},
        {"PGKESTL", "", true, CraftingMachineSize::_c16inch},
        {"PGOTHER", "AA:BB:CC:DD:EE:03", false, CraftingMachineSize::unknown},
    };
    const ReachableDevices devices(platformAt(SubnetHost(1)));
    int n = 30;
    for (const Case& c : cases) {
        cuttersim::MachineSettings settings;
        settings.headCode = c.head;
        settings.mac = c.mac;
        SimulatedCutter sim(SubnetHost(++n), settings);
        const auto id = run(devices.CheckHostIsKestrelMachine(sim.address, true));
        ASSERT_EQ(id.has_value(), c.cutter) << c.head.toStdString();
        if (!id)
            continue;
        EXPECT_EQ(id->second, c.size);
        EXPECT_EQ(id->first.has_value(), !c.mac.isEmpty());
        if (id->first) {
            EXPECT_EQ(*id->first, QString::fromLatin1(c.mac).toLower());
        }
    }
    EXPECT_FALSE(run(devices.CheckHostIsKestrelMachine(SubnetHost(99), true)));
}

TEST(Subnet, ReachabilityAndTheAccessPointAndDesiredAddresses) {
    SimulatedCutter atAccessPoint(SubnetHost(254));
    SimulatedCutter atDesired(SubnetHost(77));
    auto platform = platformAt(SubnetHost(1));
    DiscoverySettings settings;
    settings.defaultAccessPointAddress = "127.0.16.254";
    const ReachableDevices devices(platform, settings);

    EXPECT_FALSE(run(devices.IsKestrelMachineReachable("localhost")));
    EXPECT_TRUE(run(devices.IsKestrelMachineReachable(atDesired.address)));
    EXPECT_FALSE(run(devices.IsKestrelMachineReachable(SubnetHost(78))));
    EXPECT_EQ(run(devices.FindKestrelterAtDefaultAddress()), SubnetHost(254));
    EXPECT_EQ(run(devices.FindKestrelterAtDesiredAddress("77")), SubnetHost(77));
    EXPECT_EQ(run(devices.FindKestrelterAtDesiredAddress("78")), "");
    EXPECT_EQ(atDesired.commands(), "RSVER RHVER");

    platform->wifiActive = false;
    EXPECT_EQ(run(devices.FindKestrelterAtDesiredAddress("77")), "");
    platform->wifiActive = true;
    platform->level = NetworkAccessLevel::constrainedInternet;
    EXPECT_FALSE(run(devices.IsKestrelMachineReachableWithWifiAsync(atDesired.address)));
    platform->level = NetworkAccessLevel::internet;
    atDesired.frontEnd.faults().noReply = true; // reachable, but not a cutter
    EXPECT_EQ(run(devices.FindKestrelterAtDesiredAddress("77")), "");
}
