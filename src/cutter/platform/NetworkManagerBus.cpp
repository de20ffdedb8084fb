#include "cutter/platform/NetworkManagerBus.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>

namespace cutter {

QString NetworkManagerBus::Interface(const char* suffix) {
    QString name = QString::fromLatin1(Service);
    if (suffix)
        name += QLatin1Char('.') + QString::fromLatin1(suffix);
    return name;
}

QVariant NetworkManagerBus::Property(const QString& path, const QString& interface, const QString& name) const {
    QDBusInterface properties(QString::fromLatin1(Service), path, QStringLiteral("org.freedesktop.DBus.Properties"), m_bus);
    const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), interface, name);
    return reply.isValid() ? reply.value().variant() : QVariant();
}

QList<QDBusObjectPath> NetworkManagerBus::PathsProperty(const QString& path, const QString& interface,
                                                        const QString& name) const {
    const QVariant value = Property(path, interface, name);
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    return value.value<QList<QDBusObjectPath>>();
}

QString NetworkManagerBus::PathProperty(const QString& path, const QString& interface, const QString& name) const {
    return Property(path, interface, name).value<QDBusObjectPath>().path();
}

bool NetworkManagerBus::IsWifiActive() const {
    for (const QDBusObjectPath& active : PathsProperty(Manager(), Interface(), QStringLiteral("ActiveConnections")))
        if (Property(active.path(), Interface("Connection.Active"), QStringLiteral("Type")).toString() ==
            QLatin1String(WifiConnectionType))
            return true;
    return false;
}

QStringList NetworkManagerBus::WifiDevices() const {
    QDBusInterface manager(QString::fromLatin1(Service), Manager(), Interface(), m_bus);
    const QDBusReply<QList<QDBusObjectPath>> devices = manager.call(QStringLiteral("GetDevices"));
    QStringList wifi;
    if (!devices.isValid())
        return wifi;
    for (const QDBusObjectPath& device : devices.value())
        if (Property(device.path(), Interface("Device"), QStringLiteral("DeviceType")).toUInt() == DeviceTypeWifi)
            wifi.append(device.path());
    return wifi;
}

} // namespace cutter
