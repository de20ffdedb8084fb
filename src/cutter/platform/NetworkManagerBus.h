#pragma once
// Small reads and calls on NetworkManager's D-Bus objects.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QList>
#include <QString>
#include <QVariant>

namespace cutter {

class NetworkManagerBus {
public:
    static constexpr const char* Service = "org.freedesktop.NetworkManager";
    static constexpr const char* ManagerPath = "/org/freedesktop/NetworkManager";
    static constexpr const char* WifiConnectionType = "802-11-wireless";
    static constexpr int DeviceTypeWifi = 2;
    static constexpr uint ActivatedState = 2;

    explicit NetworkManagerBus(QDBusConnection bus) : m_bus(std::move(bus)) {}

    // An invalid variant when the object or property is missing.
    QVariant Property(const QString& path, const QString& interface, const QString& name) const;
    QList<QDBusObjectPath> PathsProperty(const QString& path, const QString& interface, const QString& name) const;
    QString PathProperty(const QString& path, const QString& interface, const QString& name) const;
    // The manager's ActiveConnections include a Wi-Fi one.
    bool IsWifiActive() const;
    QStringList WifiDevices() const;
    QDBusConnection& Bus() { return m_bus; }

    static QString Manager() { return QString::fromLatin1(ManagerPath); }
    static QString Interface(const char* suffix = nullptr);

private:
    QDBusConnection m_bus;
};

} // namespace cutter
