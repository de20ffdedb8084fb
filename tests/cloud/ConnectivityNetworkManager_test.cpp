// The platform connectivity through Qt's NetworkManager backend, against a
// NetworkManager stand-in (python-dbusmock) on a private bus given as the
// system bus. Qt loads its backend once per process: this file is its own process.
#include "PrivateBus.h"

#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/IsConnectedEvent.h"
#include "cloud/platform/NetworkInformationSource.h"
#include "shell/events/EventAggregator.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QTest>

#include <gtest/gtest.h>

using cloud::NetworkAccess;

namespace {

const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");

TEST(ConnectivityNetworkManager, FollowsTheGlobalStateWithOneEventPerChange) {
    testing_support::PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    ASSERT_TRUE(bus.StartMock(QStringLiteral("networkmanager"), kNetworkManager));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().toUtf8());

    auto source = std::make_shared<cloud::NetworkInformationSource>();
    ASSERT_EQ(source->BackendName(), QStringLiteral("networkmanager"));
    auto events = std::make_shared<shell::EventAggregator>();
    std::vector<bool> published;
    events->GetEvent<cloud::IsConnectedEvent>().Subscribe([&](bool connected) { published.push_back(connected); });
    cloud::AppConnectivityService service(source, events,
                                          [] { return QStringList{QStringLiteral("https://larkspur.invalid")}; });
    EXPECT_TRUE(service.IsConnected()) << "the stand-in starts connected globally";

    QDBusInterface mock(kNetworkManager, QStringLiteral("/org/freedesktop/NetworkManager"),
                        QStringLiteral("org.freedesktop.DBus.Mock"), bus.Connection());
    struct Step {
        const char* method;
        uint value;
        bool connected;
        NetworkAccess access;
    };
    const Step steps[] = {
        {"SetGlobalConnectionState", 20, false, NetworkAccess::None},     // disconnected
        {"SetGlobalConnectionState", 70, true, NetworkAccess::Internet},  // connected globally
        {"SetConnectivity", 2, false, NetworkAccess::ConstrainedInternet}, // behind a captive portal
        {"SetConnectivity", 4, true, NetworkAccess::Internet},
    };
    for (const Step& step : steps) {
        const std::size_t before = published.size();
        const QDBusMessage reply = mock.call(QString::fromLatin1(step.method), step.value);
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return published.size() > before; }, 5000))
            << step.method << " " << step.value << ": no event";
        QTest::qWait(200);  // any second event for the same change would have arrived
        EXPECT_EQ(published.size(), before + 1) << step.method << " " << step.value;
        EXPECT_EQ(published.back(), step.connected) << step.method << " " << step.value;
        EXPECT_EQ(service.IsConnected(), step.connected) << step.method << " " << step.value;
        EXPECT_EQ(source->Access(), step.access) << step.method << " " << step.value;
    }
}

} // namespace
