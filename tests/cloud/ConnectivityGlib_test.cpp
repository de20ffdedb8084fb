// Where no NetworkManager answers, the platform connectivity falls back to
// the GLib network monitor. Qt loads its backend once per process: this file
// is its own process.
#include "PrivateBus.h"

#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/platform/NetworkInformationSource.h"

#include <QProcess>

#include <gtest/gtest.h>

using cloud::NetworkAccess;

namespace {

TEST(ConnectivityGlib, WithoutNetworkManagerTheGlibMonitorAnswers) {
    testing_support::PrivateBus bus;  // a system bus on which nothing runs
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().toUtf8());

    auto source = std::make_shared<cloud::NetworkInformationSource>();
    ASSERT_EQ(source->BackendName(), QStringLiteral("glib"));
    EXPECT_NE(source->Access(), NetworkAccess::Unknown) << "the monitor reports a state";

    // GLib's monitor counts a default route as full access.
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("route"), QStringLiteral("show"), QStringLiteral("default")});
    ASSERT_TRUE(ip.waitForFinished(5000));
    QProcess ip6;
    ip6.start(QStringLiteral("ip"), {QStringLiteral("-6"), QStringLiteral("route"), QStringLiteral("show"),
                                     QStringLiteral("default")});
    ASSERT_TRUE(ip6.waitForFinished(5000));
    const bool defaultRoute = !ip.readAll().trimmed().isEmpty() || !ip6.readAll().trimmed().isEmpty();

    cloud::AppConnectivityService service(source, nullptr);
    EXPECT_EQ(service.IsConnected(), defaultRoute);
    EXPECT_EQ(source->ProfileCount() > 0, source->Access() != NetworkAccess::None);
}

} // namespace
