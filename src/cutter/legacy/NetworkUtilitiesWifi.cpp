#include "cutter/legacy/NetworkUtilities.h"

#include "cutter/wifi/IWifiConnector.h"

#include <QMutex>

namespace cutter {

namespace {
QMutex connectorMutex;
std::shared_ptr<IWifiConnector> registeredConnector;

void appendByte(QString& out, unsigned value) {
    out.append(QChar(static_cast<char16_t>(value & 0xFF)));
}

void appendUtf8(QString& out, char32_t code) {
    if (code < 0x800) {
        appendByte(out, 0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        appendByte(out, 0xE0 | (code >> 12));
        appendByte(out, 0x80 | ((code >> 6) & 0x3F));
    } else {
        appendByte(out, 0xF0 | (code >> 18));
        appendByte(out, 0x80 | ((code >> 12) & 0x3F));
        appendByte(out, 0x80 | ((code >> 6) & 0x3F));
    }
    appendByte(out, 0x80 | (code & 0x3F));
}
} // namespace

std::optional<QString> NetworkUtilities::GetEscapedSSID(const QString& ssid, QString* error) {
    QString out;
    for (qsizetype i = 0; i < ssid.size(); ++i) {
        const QChar unit = ssid.at(i);
        if (unit == QLatin1Char(',')) {
            out.append(QStringLiteral("\\,"));
        } else if (unit.isLowSurrogate()) {
            if (error)
                *error = QStringLiteral("Unexpected unicode low-surrogate pair");
            return std::nullopt;
        } else if (unit.unicode() < 128) {
            out.append(unit);
        } else if (!unit.isHighSurrogate()) {
            appendUtf8(out, unit.unicode());
        } else {
            if (i + 1 >= ssid.size() || !ssid.at(i + 1).isLowSurrogate()) {
                if (error)
                    *error = QStringLiteral("Unexpected unicode high-surrogate without its low surrogate");
                return std::nullopt;
            }
            appendUtf8(out, QChar::surrogateToUcs4(unit, ssid.at(i + 1)));
            ++i;
        }
    }
    return out;
}

QString NetworkUtilities::GetEscapedPassword(const QString& password) {
    QString out = password;
    return out.replace(QLatin1Char(','), QStringLiteral("\\,"));
}

void NetworkUtilities::SetWifiConnector(std::shared_ptr<IWifiConnector> connector) {
    QMutexLocker lock(&connectorMutex);
    registeredConnector = std::move(connector);
}

std::shared_ptr<IWifiConnector> NetworkUtilities::WifiConnector() {
    QMutexLocker lock(&connectorMutex);
    return registeredConnector;
}

QCoro::Task<bool> NetworkUtilities::ConnectWifi(QString ssid, QString password) {
    const auto connector = WifiConnector();
    if (!connector)
        co_return false;
    co_return co_await connector->ConnectToWifi(std::move(ssid), std::move(password));
}

QCoro::Task<bool> NetworkUtilities::IsDeviceOnDesiredNetworkAsync(QString ssid) {
    const auto connector = WifiConnector();
    if (!connector)
        co_return false;
    co_return co_await connector->IsDeviceOnDesiredNetworkAsync(std::move(ssid));
}

QCoro::Task<QStringList> NetworkUtilities::GetAvailableWiFiNetworksAsync2GHzOnly() {
    const auto connector = WifiConnector();
    if (!connector)
        co_return QStringList();
    co_return co_await connector->GetAvailableNetworksAsync(true);
}

QCoro::Task<QStringList> NetworkUtilities::GetConnectedWiFiSSIDsAsync() {
    const auto connector = WifiConnector();
    if (!connector)
        co_return QStringList();
    co_return co_await connector->GetConnectedSSIDsAsync();
}

void NetworkUtilities::ReleaseNetworkBinding() {
    if (const auto connector = WifiConnector())
        connector->ReleaseNetworkBinding();
}

} // namespace cutter
