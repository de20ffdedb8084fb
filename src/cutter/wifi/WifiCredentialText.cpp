#include "cutter/wifi/WifiCredentialText.h"

#include "cutter/legacy/NetworkUtilities.h"
#include "cutter/wifi/WifiProvisioning.h"

#include <QRegularExpression>

#include <variant>

namespace cutter {

namespace {
WifiCredentialText refused(WifiCredentialText::Refusal why, QString detail = {}) {
    return {std::nullopt, why, std::move(detail)};
}

// The last part of an IPv4 address, 1 to 254, as digits only; "0" lets the
// cutter take whatever address the home network gives it (both wizards send it).
bool isAddressSection(const QString& section) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    return section == QLatin1String("0") ||
        (digits.match(section).hasMatch() && section.toInt() >= 1 && section.toInt() <= 254);
}

// The network name as escaped UTF-8 bytes and the password as it travels,
// one byte (one character up to U+00FF) each, not yet escaped.
struct Fields {
    QString ssid;
    QString password;
};

std::variant<Fields, WifiCredentialText> encode(const QString& ssid, const QString& password,
                                                const QString& addressSection) {
    if (!isAddressSection(addressSection))
        return refused(WifiCredentialText::Refusal::AddressSection);
    QString error;
    auto ssidBytes = NetworkUtilities::GetEscapedSSID(ssid, &error);
    if (!ssidBytes)
        return refused(WifiCredentialText::Refusal::NetworkName, error);
    // A character the cutter's one-byte encoding lacks would be cut to its low
    // byte, which can be a separator (U+013B becomes ";").
    if (!WifiProvisioning::CredentialBytes(password))
        return refused(WifiCredentialText::Refusal::PasswordCharacter);
    return Fields{std::move(*ssidBytes), password};
}

WifiCredentialText join(const Fields& fields, const QString& addressSection, const QString& security) {
    QString text = fields.ssid + QLatin1Char(',');
    if (!security.isEmpty())
        text += security + QLatin1Char(',');
    text += NetworkUtilities::GetEscapedPassword(fields.password) + QLatin1Char(',') + addressSection;
    return {text, WifiCredentialText::Refusal::None, QString()};
}
} // namespace

WifiCredentialText WifiCredentialText::Plain(const QString& ssid, const QString& password, const QString& addressSection) {
    auto encoded = encode(ssid, password, addressSection);
    if (auto* refusal = std::get_if<WifiCredentialText>(&encoded))
        return std::move(*refusal);
    const Fields& fields = std::get<Fields>(encoded);
    // Checked on the bytes that are sent.
    for (const QString& field : {fields.ssid, fields.password}) {
        if (field.contains(QLatin1Char(';')))
            return refused(Refusal::PlainSemicolon);
        if (field.endsWith(QLatin1Char('\\')))
            return refused(Refusal::PlainBackslash);
    }
    return join(fields, addressSection, QStringLiteral("wpa/wpa2_tkip"));
}

WifiCredentialText WifiCredentialText::Encrypted(const QString& ssid, const QString& password, const QString& addressSection) {
    auto encoded = encode(ssid, password, addressSection);
    if (auto* refusal = std::get_if<WifiCredentialText>(&encoded))
        return std::move(*refusal);
    return join(std::get<Fields>(encoded), addressSection, QString());
}

} // namespace cutter
