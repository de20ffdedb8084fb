#pragma once
// The add-a-cutter wizard's Wi-Fi roads. The computer's Wi-Fi adapter is
// hardware the tests cannot have, so it stands in behind the real
// interfaces: NetworkManager's stand-in (python3-dbusmock's template) on a
// private bus under the real connector, and a network platform whose one
// wireless adapter holds the addresses the test gives. Cutters are real
// simulators on 127.9.184.n; their access-point address comes from the
// discovery settings.
#include "NewConnectionTestSupport.h"
#include "PrivateBus.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "SimulatedCutter.h"

#include "cutter/discovery/INetworkPlatform.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/platform/WiFiConnectorUWP.h"
#include "cutter/wifi/IPermissionService.h"
#include "cutter/wifi/KeyAgreementTables.h"

#include <QCoro/QCoroTimer>
#include <QDBusInterface>
#include <QDBusMessage>

#include <functional>
#include <memory>

// Failures print texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace newconnectiontest {
namespace {

inline QString WifiLoopback(int n) { return QStringLiteral("127.9.184.%1").arg(n); }
// The stand-alone Wi-Fi wizard's tests search a whole /24 for cutters: this one is theirs alone.
inline QString WizardLoopback(int n) { return QStringLiteral("127.9.187.%1").arg(n); }

// Waits pass in a millisecond each while the clock moves by their length, so
// the 10 s scan limit and the 1 s lookups run at once; `onSleep` runs first.
class FastClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return m_now; }
    QDateTime utcNow() const override { return QDateTime::fromMSecsSinceEpoch(m_now.count(), Qt::UTC); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override {
        m_now += duration;
        ++sleeps;
        if (onSleep)
            onSleep();
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }
    std::function<void()> onSleep;
    int sleeps = 0;

private:
    std::chrono::milliseconds m_now{1'000'000};
};

// One wireless adapter; each address read takes the next of `addresses`, the last one repeating.
struct WirelessPlatform final : cutter::INetworkPlatform {
    QStringList addresses{QStringLiteral("192.168.1.20")};
    int reads = 0;
    std::optional<QList<cutter::NetworkAdapter>> Adapters() override {
        cutter::NetworkAdapter adapter;
        adapter.isWireless = true;
        adapter.physicalAddress = QStringLiteral("0011223344AA");
        const QString address = addresses.isEmpty() ? QString() : addresses.at(std::min<qsizetype>(reads, addresses.size() - 1));
        ++reads;
        if (!address.isEmpty())
            adapter.ipv4Addresses << address;
        return QList<cutter::NetworkAdapter>{adapter};
    }
    cutter::NetworkAccessLevel AccessLevel() override { return cutter::NetworkAccessLevel::internet; }
    bool IsWiFiProfileActive() override { return true; }
};

// The permission double of the denied rows: what each query answers, and what a request changes.
struct RecordingPermissions final : cutter::IPermissionService {
    cutter::PermissionStatus networkState = cutter::PermissionStatus::Granted;
    cutter::PermissionStatus location = cutter::PermissionStatus::Denied;
    cutter::PermissionStatus afterRequest = cutter::PermissionStatus::Denied;
    int requests = 0, queries = 0;
    QCoro::Task<cutter::PermissionStatus> CheckNetworkStateStatusAsync() override {
        ++queries;
        co_return networkState;
    }
    QCoro::Task<cutter::PermissionStatus> CheckLocationWhenInUseStatusAsync() override {
        ++queries;
        co_return location;
    }
    QCoro::Task<cutter::PermissionStatus> RequestLocationWhenInUseAsync() override {
        ++requests;
        location = afterRequest;
        co_return location;
    }
};

// NetworkManager's stand-in with one Wi-Fi adapter. A join made through it
// becomes the primary connection, as NetworkManager makes it; every join is
// recorded.
class WifiStandIn {
public:
    WifiStandIn() {
        running = bus.StartMock(QStringLiteral("networkmanager"), Service());
        connection = std::make_unique<QDBusConnection>(bus.Connection());
        if (!running)
            return;
        device = Mock("AddWiFiDevice", {"wlan0", "wlan0", 100u});
        const QString becomesPrimary = QStringLiteral("\nself.Set('org.freedesktop.NetworkManager', 'PrimaryConnection', %1)");
        Mock("AddMethod", {Service(), "AddAndActivateConnection", "a{sa{sv}}oo", "oo",
                           "ret = self.add_and_activate_connection(self, args[0], args[1], args[2])" + becomesPrimary.arg("ret[1]")});
        Mock("AddMethod", {Service(), "ActivateConnection", "ooo", "o",
                           "ret = self.activate_connection(self, args[0], args[1], args[2])" + becomesPrimary.arg("ret")});
    }
    ~WifiStandIn() {
        connector.reset();
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("private-bus-test"));
    }
    static QString Service() { return QStringLiteral("org.freedesktop.NetworkManager"); }

    // A network in reach; 2.4 GHz unless said otherwise.
    QString Network(const QString& ssid, uint frequencyMHz = 2437) {
        return Mock("AddAccessPoint", {device, QStringLiteral("ap%1").arg(++m_points), ssid, "00:11:22:33:44:55", 2u,
                                       frequencyMHz, 54000u, QVariant::fromValue(uchar(80)), 0x100u});
    }
    // Puts the computer on `point` as the user would, with a saved profile.
    void Join(const QString& point, const QString& ssid) {
        const QString name = QStringLiteral("joined%1").arg(++m_joins);
        const QString profile = Mock("AddWiFiConnection", {device, name, ssid, "wpa-psk"});
        const QString active = Mock("AddActiveConnection", {QStringList{device}, profile, point, name, 2u});
        const QVariant path = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(active))));
        if (m_primary)
            Mock("SetProperty", {Manager(), Service(), "PrimaryConnection", path});
        else
            Mock("AddProperty", {Service(), "PrimaryConnection", path});
        m_primary = true;
    }
    // Joins made through NetworkManager (the wizard's, not the test's own).
    int JoinCalls() {
        int calls = 0;
        QDBusInterface control(Service(), Manager(), QStringLiteral("org.freedesktop.DBus.Mock"), *connection);
        for (const char* method : {"AddAndActivateConnection", "ActivateConnection"}) {
            const QDBusMessage reply = control.call(QStringLiteral("GetMethodCalls"), QString::fromLatin1(method));
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                calls += CountOf(reply.arguments().first().value<QDBusArgument>());
        }
        return calls;
    }
    // Marks the adapter as scanning for real: a scan then waits on the connector's clock.
    void SlowScans() { Mock("AddProperty", {"org.freedesktop.NetworkManager.Device.Wireless", "LastScan",
                                            QVariant::fromValue(QDBusVariant(qlonglong(1000)))}, device); }
    std::shared_ptr<cutter::WiFiConnectorUWP> Connector(std::shared_ptr<core::IClock> clock = nullptr) {
        if (!connector)
            connector = std::make_shared<cutter::WiFiConnectorUWP>(*connection, std::move(clock));
        return connector;
    }

    testing_support::PrivateBus bus;
    bool running = false;
    std::unique_ptr<QDBusConnection> connection;
    std::shared_ptr<cutter::WiFiConnectorUWP> connector;
    QString device;

private:
    static QString Manager() { return QStringLiteral("/org/freedesktop/NetworkManager"); }
    // The entries of a list of (time, arguments).
    static int CountOf(const QDBusArgument& calls) {
        int count = 0;
        calls.beginArray();
        while (!calls.atEnd()) {
            qulonglong stamp = 0;
            QVariantList args;
            calls.beginStructure();
            calls >> stamp >> args;
            calls.endStructure();
            ++count;
        }
        calls.endArray();
        return count;
    }
    QString Mock(const char* method, const QVariantList& args, const QString& path = Manager()) {
        QDBusInterface control(Service(), path, QStringLiteral("org.freedesktop.DBus.Mock"), *connection);
        const QDBusMessage reply = control.callWithArgumentList(QDBus::Block, QString::fromLatin1(method), args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method << " " << reply.errorMessage().toStdString();
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
    }
    int m_points = 0, m_joins = 0;
    bool m_primary = false;
};

// A cutter at its access-point address that moves to `home` after a SETWIFI,
// sharing the application's key tables.
struct AccessPointCutter : testing_support::SimulatedCutter {
    AccessPointCutter(int n, int homeN, QByteArray mac = "aa:bb:cc:dd:a1:b2", QByteArray head = "PGDIYA")
        : SimulatedCutter(WifiLoopback(n), std::move(mac), std::move(head)), home(WifiLoopback(homeN)) {
        const auto tables = cutter::KeyAgreementTables::Default();
        engine.wifi().moduli = tables.TAB_p;
        engine.wifi().bases = tables.TAB_g;
        frontEnd.leaveForHomeAfterSetWifi(QHostAddress(home));
    }
    QString home;
};

// A window on a recording page "Opener", as the wizards' view-model tests open it; null when it did not show.
inline std::unique_ptr<testing_support::QuickHarness> OpenerHarness(QStringList& log) {
    shell::NavigationTable table;
    table.page("Opener", QStringLiteral("Stitchwork.TestPages"), "ProbePage", [&log](shell::ServiceRegistry&) {
        return std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Opener"), log);
    });
    table.navigationContainer();
    auto harness = std::make_unique<testing_support::QuickHarness>(std::move(table));
    if (!harness->Navigate(QStringLiteral("/Opener")).Success)
        return nullptr;
    return harness;
}

// A wizard view model's test: NetworkManager's stand-in running, the window on
// "Opener" and its navigation recorded; `shown` gathers the alerts a run answered.
class OpenerWifiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wifi.running) << "NetworkManager stand-in did not start";
        harness = OpenerHarness(log);
        ASSERT_NE(harness, nullptr);
        navigation = std::make_shared<RecordingNavigation>(harness->Navigation());
    }
    bool Run(QCoro::Task<> task, QStringList answers = {}) {
        return RunAnswering(*harness, std::move(task), &shown, std::move(answers));
    }

    WifiStandIn wifi;
    QStringList log, shown;
    std::unique_ptr<testing_support::QuickHarness> harness;
    std::shared_ptr<RecordingNavigation> navigation;
    std::shared_ptr<WirelessPlatform> platform = std::make_shared<WirelessPlatform>();
};

inline cutter::DiscoverySettings AccessPointAt(const QString& address) {
    cutter::DiscoverySettings settings;
    settings.defaultAccessPointAddress = address;
    return settings;
}

} // namespace
} // namespace newconnectiontest
