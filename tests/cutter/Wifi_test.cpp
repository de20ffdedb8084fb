// The Wi-Fi connector against a stand-in NetworkManager (python3-dbusmock's
// template) on a private bus that the test starts: a Wi-Fi adapter is
// hardware the tests cannot have.
#include "CutterTestSupport.h"
#include "cutter/legacy/NetworkUtilities.h"
#include "cutter/platform/DesktopNetworkPlatform.h"
#include "cutter/platform/WiFiConnectorUWP.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace cutter;
using cuttertest::run;

namespace {
const QString nm = QStringLiteral("org.freedesktop.NetworkManager");
const QString manager = QStringLiteral("/org/freedesktop/NetworkManager");
const QString wireless = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
using Settings = QMap<QString, QVariantMap>;

QVariant busValue(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }

// Time passes only when the connector sleeps; the first sleep runs `onFirstSleep`
// (the adapter finishing its scan meanwhile).
class SteppingClock : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return m_now; }
    QDateTime utcNow() const override { return QDateTime::fromMSecsSinceEpoch(m_now.count(), Qt::UTC); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override {
        m_now += duration;
        if (++sleeps == 1 && onFirstSleep)
            onFirstSleep();
        co_return;
    }
    std::function<void()> onFirstSleep;
    int sleeps = 0;

private:
    std::chrono::milliseconds m_now{0};
};

class WifiTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(bus.waitForReadyRead(5000)) << "dbus-daemon did not start";
        address = QString::fromUtf8(bus.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        mock.setProcessEnvironment(env);
        mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mock.start(QStringLiteral("/usr/bin/python3"), {"-m", "dbusmock", "--system", "--template", "networkmanager"});
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("wifi-test")));
        ASSERT_TRUE(connection->isConnected());
        for (int i = 0; i < 100 && !connection->interface()->isServiceRegistered(nm); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(connection->interface()->isServiceRegistered(nm)) << "NetworkManager stand-in did not start";
        connector = std::make_unique<WiFiConnectorUWP>(*connection);
    }
    void TearDown() override {
        connector.reset();
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("wifi-test"));
        for (QProcess* process : {&mock, &bus}) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }

    QString callMock(const QString& method, const QVariantList& args, const QString& path = manager) {
        QDBusInterface control(nm, path, QStringLiteral("org.freedesktop.DBus.Mock"), *connection);
        QDBusMessage reply = control.callWithArgumentList(QDBus::Block, method, args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method.toStdString() << " " << reply.errorMessage().toStdString();
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
    }
    QString wifiDevice(const QString& name) { return callMock("AddWiFiDevice", {name, name, 100u}); }
    QString accessPoint(const QString& device, const QString& name, const QString& ssid, uint frequencyMHz) {
        return callMock("AddAccessPoint", {device, name, ssid, "00:11:22:33:44:55", 2u, frequencyMHz, 54000u,
                                           QVariant::fromValue(uchar(80)), 0x100u});
    }
    // Puts the computer on `ssid` through the first adapter and makes it the primary connection.
    void joinWifi(const QString& device, const QString& point, const QString& ssid) {
        const QString connectionPath = callMock("AddWiFiConnection", {device, "home", ssid, "wpa-psk"});
        const QString active = callMock("AddActiveConnection", {QStringList{device}, connectionPath, point, "home", 2u});
        setPrimary(active);
    }
    // The stand-in has no primary connection until the test adds one.
    void setPrimary(const QString& active) {
        const QVariant path = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(active))));
        if (primaryAdded)
            callMock("SetProperty", {manager, nm, "PrimaryConnection", path});
        else
            callMock("AddProperty", {nm, "PrimaryConnection", path});
        primaryAdded = true;
    }

    QStringList savedProfiles() {
        QDBusInterface settings(nm, manager + "/Settings", nm + ".Settings", *connection);
        const QDBusReply<QList<QDBusObjectPath>> profiles = settings.call("ListConnections");
        QStringList paths;
        for (const QDBusObjectPath& path : profiles.value())
            paths << path.path();
        return paths;
    }

    bool primaryAdded = false;
    QProcess bus, mock;
    QString address;
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<WiFiConnectorUWP> connector;
};
} // namespace

TEST_F(WifiTest, ScanListsEachNamedNetworkOnceAndDropsFiveGigahertzWhenAsked) {
    EXPECT_TRUE(run(connector->GetAvailableNetworksAsync(false)).isEmpty()); // Wi-Fi not active yet
    const QString first = wifiDevice("wlan0");
    const QString second = wifiDevice("wlan1");
    const QString home = accessPoint(first, "home", "Home", 2437);
    accessPoint(first, "fast", "Fast", 5180);
    accessPoint(first, "hidden", "", 2412);
    accessPoint(first, "blank", "   ", 2412);
    accessPoint(second, "home2", "Home", 2462);
    accessPoint(second, "cafe", "Caf\u00e9", 2412);
    joinWifi(first, home, "Home");

    EXPECT_EQ(run(connector->GetAvailableNetworksAsync(false)), (QStringList{"Home", "Fast", "Caf\u00e9"}));
    EXPECT_EQ(run(connector->GetAvailableNetworksAsync(true)), (QStringList{"Home", "Caf\u00e9"}));
    EXPECT_EQ(run(connector->GetConnectedSSIDsAsync()), QStringList{"Home"});
    EXPECT_TRUE(run(connector->IsDeviceOnDesiredNetworkAsync("Home")));
    EXPECT_FALSE(run(connector->IsDeviceOnDesiredNetworkAsync("home")));
    DesktopNetworkPlatform platform(*connection);
    EXPECT_TRUE(platform.IsWiFiProfileActive());
    EXPECT_EQ(platform.AccessLevel(), NetworkAccessLevel::internet);
    callMock("SetConnectivity", {3u});
    EXPECT_EQ(platform.AccessLevel(), NetworkAccessLevel::localOnly);

    callMock("SetProperty", {manager, nm, "WirelessEnabled", QVariant::fromValue(QDBusVariant(false))},
             manager); // access refused
    EXPECT_TRUE(run(connector->GetAvailableNetworksAsync(false)).isEmpty());
}

TEST_F(WifiTest, ConnectMatchesTheSsidExactly) {
    const QString device = wifiDevice("wlan0");
    const QString home = accessPoint(device, "home", "Home", 2437);
    accessPoint(device, "cutter", "pavonis_44AB", 2412);
    EXPECT_FALSE(run(connector->ConnectToWifi("pavonis_44AB", "secret"))); // not on Wi-Fi: adapter untouched
    joinWifi(device, home, "Home");

    EXPECT_FALSE(run(connector->ConnectToWifi("PAVONIS_44ab", "secret")));
    EXPECT_TRUE(run(connector->ConnectToWifi("pavonis_44AB", "secret")));

    NetworkUtilities::SetWifiConnector(nullptr);
    EXPECT_FALSE(run(NetworkUtilities::ConnectWifi("pavonis_44AB", "secret")));
    NetworkUtilities::SetWifiConnector(std::make_shared<WiFiConnectorUWP>(*connection));
    EXPECT_EQ(run(NetworkUtilities::GetAvailableWiFiNetworksAsync2GHzOnly()), (QStringList{"Home", "pavonis_44AB"}));
    NetworkUtilities::SetWifiConnector(nullptr);
}

TEST_F(WifiTest, WiredPrimaryConnectionIsNotTheDesiredNetwork) {
    const QString device = wifiDevice("wlan0");
    const QString home = accessPoint(device, "home", "Home", 2437);
    joinWifi(device, home, "Home");
    const QString ethernet = callMock("AddEthernetDevice", {"eth0", "eth0", 100u});
    QDBusInterface settings(nm, manager + "/Settings", nm + ".Settings", *connection);
    QMap<QString, QVariantMap> wired{{"connection", {{"type", "802-3-ethernet"}, {"id", "wired"}}}};
    qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
    const QDBusReply<QDBusObjectPath> wiredConnection = settings.call("AddConnection", QVariant::fromValue(wired));
    ASSERT_TRUE(wiredConnection.isValid()) << wiredConnection.error().message().toStdString();
    const QString active = callMock("AddActiveConnection", {QStringList{ethernet}, wiredConnection.value().path(), "/", "wired", 2u});
    setPrimary(active);

    EXPECT_TRUE(run(connector->GetConnectedSSIDsAsync()).isEmpty());
    EXPECT_FALSE(run(connector->IsDeviceOnDesiredNetworkAsync("Home")));
}

// The access points are read once the requested scan has finished (the
// adapter's LastScan changes), not right after the request, which would list
// the previous scan; an adapter that never finishes is given a bounded time.
TEST_F(WifiTest, ScanWaitsForTheRequestedScanToFinish) {
    const QString device = wifiDevice("wlan0");
    joinWifi(device, accessPoint(device, "home", "Home", 2437), "Home");
    callMock("AddProperty", {wireless, "LastScan", busValue(qlonglong(1000))}, device);
    for (const bool finishes : {true, false}) {
        auto clock = std::make_shared<SteppingClock>();
        const QString ssid = finishes ? "Fresh" : "Late";
        clock->onFirstSleep = [&] {
            accessPoint(device, ssid, ssid, 2412);
            if (finishes)
                callMock("SetProperty", {device, wireless, "LastScan", busValue(qlonglong(2000))});
        };
        WiFiConnectorUWP waiting(*connection, clock);
        const QStringList networks = run(waiting.GetAvailableNetworksAsync(false));
        EXPECT_TRUE(networks.contains(ssid)) << finishes;
        if (finishes)
            EXPECT_EQ(clock->sleeps, 1);
        else
            EXPECT_EQ(clock->now(), std::chrono::milliseconds(WiFiConnectorUWP::ScanTimeoutInMs));
    }
}

// Connecting to a network that has a saved profile updates that profile
// instead of adding another one at every connect.
TEST_F(WifiTest, ConnectUpdatesTheSavedProfileOfTheNetwork) {
    qDBusRegisterMetaType<Settings>();
    const QString device = wifiDevice("wlan0");
    joinWifi(device, accessPoint(device, "home", "Home", 2437), "Home");
    accessPoint(device, "cutter", "pavonis_44AB", 2412);
    QDBusInterface settings(nm, manager + "/Settings", nm + ".Settings", *connection);
    const Settings saved{{"connection", {{"type", "802-11-wireless"}, {"id", "pavonis"}, {"autoconnect", false}}},
                         {"802-11-wireless", {{"ssid", QByteArray("pavonis_44AB")}}},
                         {"802-11-wireless-security", {{"key-mgmt", "wpa-psk"}, {"psk", "old"}}}};
    const QDBusReply<QDBusObjectPath> profile = settings.call("AddConnection", QVariant::fromValue(saved));
    ASSERT_TRUE(profile.isValid()) << profile.error().message().toStdString();
    const QStringList before = savedProfiles();

    for (const char* password : {"new-secret", "newer-secret"}) {
        EXPECT_TRUE(run(connector->ConnectToWifi("pavonis_44AB", password)));
        EXPECT_EQ(savedProfiles(), before);
        QDBusInterface stored(nm, profile.value().path(), nm + ".Settings.Connection", *connection);
        const QDBusReply<Settings> now = stored.call("GetSettings");
        ASSERT_TRUE(now.isValid());
        EXPECT_EQ(now.value()["802-11-wireless-security"]["psk"].toString(), QString::fromLatin1(password));
        EXPECT_TRUE(now.value()["connection"]["autoconnect"].toBool());
        EXPECT_EQ(now.value()["connection"]["id"].toString(), QStringLiteral("pavonis"));
    }
}
