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
