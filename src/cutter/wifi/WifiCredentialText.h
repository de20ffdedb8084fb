#pragma once
// The credential text of the two SETWIFI forms, built from the user's input.
#include <QString>

#include <optional>

namespace cutter {

struct WifiCredentialText {
    // Why a text was refused; the pages say it in the user's language.
    enum class Refusal {
        None,
        AddressSection,    // not 0 and not a number from 1 to 254
        NetworkName,       // the name cannot be escaped (`detail` says why)
        PasswordCharacter, // a password character beyond U+00FF
        PlainSemicolon,    // a ";" in the plain form
        PlainBackslash,    // a trailing backslash in the plain form
    };
    std::optional<QString> text; // nullopt when refused
    Refusal refusal = Refusal::None;
    QString detail;

    // Escaped SSID, "wpa/wpa2_tkip", escaped password, address section. Only
    // "," is escaped in this form, so a ";" (which would end the command and
    // run the rest as cutter commands) or a trailing "\" (which would escape
    // the field separator) is refused; the encrypted form carries them.
    static WifiCredentialText Plain(const QString& ssid, const QString& password, const QString& addressSection);
    // Escaped SSID, escaped password, address section.
    static WifiCredentialText Encrypted(const QString& ssid, const QString& password, const QString& addressSection);
};

} // namespace cutter
