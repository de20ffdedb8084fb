#include "cutter/platform/WiFiConnectorUWP.h"

#include "core/SystemClock.h"

#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>

#include <cstdio>

namespace cutter {

namespace {
using ConnectionSettings = QMap<QString, QVariantMap>;

void writeLine(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
}

// A 2.4 GHz network's centre frequency in kHz is written "24…".
bool is2GHz(uint frequencyMHz) {
    return QString::number(qulonglong(frequencyMHz) * 1000).startsWith(QLatin1String("24"));
}
} // namespace

WiFiConnectorUWP::WiFiConnectorUWP(QDBusConnection bus, std::shared_ptr<core::IClock> clock)
    : m_nm(std::move(bus)), m_clock(clock ? std::move(clock) : core::SystemClock::shared()) {
    qDBusRegisterMetaType<ConnectionSettings>();
}

bool WiFiConnectorUWP::AccessAllowed() const {
    return m_nm.Property(NetworkManagerBus::Manager(), NetworkManagerBus::Interface(), QStringLiteral("WirelessEnabled")).toBool();
}

QCoro::Task<QList<WiFiConnectorUWP::Network>> WiFiConnectorUWP::Scan(QString device) {
    const QString wireless = NetworkManagerBus::Interface("Device.Wireless");
    QDBusInterface adapter(QString::fromLatin1(NetworkManagerBus::Service), device, wireless, m_nm.Bus());
    // The access points change only when the scan has finished, which the
    // adapter marks by a new LastScan; until then they are the last scan's.
    const QVariant before = m_nm.Property(device, wireless, QStringLiteral("LastScan"));
    const QDBusMessage requested = adapter.call(QStringLiteral("RequestScan"), QVariantMap());
    // A refused request (one ran moments ago) leaves the last results, which are recent.
    if (requested.type() == QDBusMessage::ReplyMessage && before.isValid()) {
        const auto deadline = m_clock->now() + std::chrono::milliseconds(ScanTimeoutInMs);
        while (m_nm.Property(device, wireless, QStringLiteral("LastScan")) == before && m_clock->now() < deadline)
            co_await m_clock->sleepFor(std::chrono::milliseconds(250));
    }
    const QDBusReply<QList<QDBusObjectPath>> points = adapter.call(QStringLiteral("GetAllAccessPoints"));
    QList<Network> networks;
    if (!points.isValid()) {
        std::fputs(qPrintable(points.error().message() + QLatin1Char('\n')), stdout);
        co_return networks;
    }
    const QString ap = NetworkManagerBus::Interface("AccessPoint");
    for (const QDBusObjectPath& point : points.value())
        networks.append({point.path(), QString::fromUtf8(m_nm.Property(point.path(), ap, QStringLiteral("Ssid")).toByteArray()),
                         m_nm.Property(point.path(), ap, QStringLiteral("Frequency")).toUInt()});
    co_return networks;
}

QCoro::Task<QStringList> WiFiConnectorUWP::GetAvailableNetworksAsync(bool discard5GHz) {
    QStringList ssids;
    if (!m_nm.IsWifiActive()) {
        writeLine("WiFi is not active. Can't proceed with GetAvailableNetworksAsync.");
        co_return ssids;
    }
    if (!AccessAllowed())
        co_return ssids;
    for (const QString& device : m_nm.WifiDevices()) {
        const QList<Network> networks = co_await Scan(device);
        for (const Network& network : networks)
            if (!discard5GHz || is2GHz(network.frequencyMHz))
                if (!network.ssid.trimmed().isEmpty() && !ssids.contains(network.ssid))
                    ssids.append(network.ssid);
    }
    co_return ssids;
}

QCoro::Task<QStringList> WiFiConnectorUWP::GetConnectedSSIDsAsync() {
    QStringList ssids;
    const QString primary = m_nm.PathProperty(NetworkManagerBus::Manager(), NetworkManagerBus::Interface(),
                                              QStringLiteral("PrimaryConnection"));
    if (primary.isEmpty() || primary == QLatin1String("/"))
        co_return ssids;
    const QString active = NetworkManagerBus::Interface("Connection.Active");
    if (m_nm.Property(primary, active, QStringLiteral("Type")).toString() != QLatin1String(NetworkManagerBus::WifiConnectionType))
        co_return ssids;
    const QString point = m_nm.PathProperty(primary, active, QStringLiteral("SpecificObject"));
    const QByteArray ssid = m_nm.Property(point, NetworkManagerBus::Interface("AccessPoint"), QStringLiteral("Ssid")).toByteArray();
    if (!ssid.isEmpty())
        ssids.append(QString::fromUtf8(ssid));
    co_return ssids;
}

QCoro::Task<bool> WiFiConnectorUWP::IsDeviceOnDesiredNetworkAsync(QString ssid) {
    const QStringList connected = co_await GetConnectedSSIDsAsync();
    co_return connected.contains(ssid, Qt::CaseSensitive);
}

QCoro::Task<bool> WiFiConnectorUWP::WaitUntilActivated(QString activeConnection) {
    const QString active = NetworkManagerBus::Interface("Connection.Active");
    const auto deadline = m_clock->now() + std::chrono::milliseconds(ConnectTimeoutInMs);
    for (;;) {
        const QVariant state = m_nm.Property(activeConnection, active, QStringLiteral("State"));
        if (!state.isValid() || state.toUInt() > NetworkManagerBus::ActivatedState)
            co_return false; // gone, deactivating or deactivated
        if (state.toUInt() == NetworkManagerBus::ActivatedState)
            co_return true;
        if (m_clock->now() >= deadline)
            co_return false;
        co_await m_clock->sleepFor(std::chrono::milliseconds(250));
    }
}

QString WiFiConnectorUWP::SavedProfile(const QByteArray& ssid) {
    const QString settingsPath = NetworkManagerBus::Manager() + QStringLiteral("/Settings");
    QDBusInterface settings(QString::fromLatin1(NetworkManagerBus::Service), settingsPath,
                            NetworkManagerBus::Interface("Settings"), m_nm.Bus());
    const QDBusReply<QList<QDBusObjectPath>> profiles = settings.call(QStringLiteral("ListConnections"));
    if (!profiles.isValid())
        return {};
    for (const QDBusObjectPath& profile : profiles.value()) {
        QDBusInterface connection(QString::fromLatin1(NetworkManagerBus::Service), profile.path(),
                                  NetworkManagerBus::Interface("Settings.Connection"), m_nm.Bus());
        const QDBusReply<ConnectionSettings> values = connection.call(QStringLiteral("GetSettings"));
        if (!values.isValid())
            continue;
        const ConnectionSettings& found = values.value();
        if (found.value(QStringLiteral("connection")).value(QStringLiteral("type")).toString()
                == QLatin1String(NetworkManagerBus::WifiConnectionType)
            && found.value(QStringLiteral("802-11-wireless")).value(QStringLiteral("ssid")).toByteArray() == ssid)
            return profile.path();
    }
    return {};
}

QCoro::Task<bool> WiFiConnectorUWP::ConnectToWifi(QString ssid, QString password) {
    if (!m_nm.IsWifiActive() || !AccessAllowed()) {
        writeLine("WiFi is not active, Can't proceed with ConnectToWifi.");
        co_return false;
    }
    const QString service = QString::fromLatin1(NetworkManagerBus::Service);
    const QVariantMap security{{QStringLiteral("key-mgmt"), QStringLiteral("wpa-psk")}, {QStringLiteral("psk"), password}};
    for (const QString& device : m_nm.WifiDevices()) {
        const QList<Network> networks = co_await Scan(device);
        const auto match = std::find_if(networks.begin(), networks.end(),
                                        [&ssid](const Network& n) { return n.ssid == ssid; });
        if (match == networks.end())
            continue;
        QDBusInterface manager(service, NetworkManagerBus::Manager(), NetworkManagerBus::Interface(), m_nm.Bus());
        QString activePath;
        // A network joined before keeps its one saved profile, brought up to
        // date, rather than gaining another at every connect.
        if (const QString profile = SavedProfile(ssid.toUtf8()); !profile.isEmpty()) {
            QDBusInterface connection(service, profile, NetworkManagerBus::Interface("Settings.Connection"), m_nm.Bus());
            const QDBusReply<ConnectionSettings> current = connection.call(QStringLiteral("GetSettings"));
            if (!current.isValid())
                continue;
            ConnectionSettings settings = current.value();
            settings[QStringLiteral("connection")][QStringLiteral("autoconnect")] = true;
            if (password.isEmpty())
                settings.remove(QStringLiteral("802-11-wireless-security"));
            else
                settings[QStringLiteral("802-11-wireless-security")] = security;
            const QDBusMessage updated = connection.call(QStringLiteral("Update"), QVariant::fromValue(settings));
            if (updated.type() != QDBusMessage::ReplyMessage)
                continue;
            const QDBusReply<QDBusObjectPath> active =
                manager.call(QStringLiteral("ActivateConnection"), QVariant::fromValue(QDBusObjectPath(profile)),
                             QVariant::fromValue(QDBusObjectPath(device)), QVariant::fromValue(QDBusObjectPath(match->path)));
            if (!active.isValid())
                continue;
            activePath = active.value().path();
        } else {
            ConnectionSettings settings;
            settings[QStringLiteral("connection")] = QVariantMap{{QStringLiteral("type"), QStringLiteral("802-11-wireless")},
                                                                 {QStringLiteral("autoconnect"), true}};
            settings[QStringLiteral("802-11-wireless")] = QVariantMap{{QStringLiteral("ssid"), ssid.toUtf8()}};
            if (!password.isEmpty())
                settings[QStringLiteral("802-11-wireless-security")] = security;
            const QDBusMessage reply = manager.call(QStringLiteral("AddAndActivateConnection"), QVariant::fromValue(settings),
                                                    QVariant::fromValue(QDBusObjectPath(device)),
                                                    QVariant::fromValue(QDBusObjectPath(match->path)));
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
                continue;
            activePath = reply.arguments().at(1).value<QDBusObjectPath>().path();
        }
        const bool activated = co_await WaitUntilActivated(activePath);
        if (activated)
            co_return true;
    }
    writeLine("WiFi is not active, Can't proceed with ConnectToWifi.");
    co_return false;
}

} // namespace cutter
