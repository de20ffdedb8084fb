#include "cutter/wifi/WifiCredentialText.h"

#include "cutter/legacy/NetworkUtilities.h"

#include <QRegularExpression>

namespace cutter {

namespace {
WifiCredentialText refused(QString error) { return {std::nullopt, std::move(error)}; }

// The last part of an IPv4 address, 1 to 254, as digits only.
bool isAddressSection(const QString& section) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    return digits.match(section).hasMatch() && section.toInt() >= 1 && section.toInt() <= 254;
}

WifiCredentialText build(const QString& ssid, const QString& password, const QString& addressSection,
                         const QString& security) {
    if (!isAddressSection(addressSection))
        return refused(QStringLiteral("The address section must be a number from 1 to 254."));
    QString error;
    const auto escapedSsid = NetworkUtilities::GetEscapedSSID(ssid, &error);
    if (!escapedSsid)
        return refused(error);
    QString text = *escapedSsid + QLatin1Char(',');
    if (!security.isEmpty())
        text += security + QLatin1Char(',');
    text += NetworkUtilities::GetEscapedPassword(password) + QLatin1Char(',') + addressSection;
    return {text, QString()};
}
} // namespace

WifiCredentialText WifiCredentialText::Plain(const QString& ssid, const QString& password, const QString& addressSection) {
    for (const QString& field : {ssid, password}) {
        if (field.contains(QLatin1Char(';')))
            return refused(QStringLiteral("A network name or password with \";\" can only be handed over encrypted."));
        if (field.endsWith(QLatin1Char('\\')))
            return refused(QStringLiteral("A network name or password ending in \"\\\" can only be handed over encrypted."));
    }
    return build(ssid, password, addressSection, QStringLiteral("wpa/wpa2_tkip"));
}

WifiCredentialText WifiCredentialText::Encrypted(const QString& ssid, const QString& password, const QString& addressSection) {
    return build(ssid, password, addressSection, QString());
}

} // namespace cutter
