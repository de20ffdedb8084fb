#pragma once
// The credential text of the two SETWIFI forms, built from the user's input.
#include <QString>

#include <optional>

namespace cutter {

struct WifiCredentialText {
    std::optional<QString> text; // nullopt when refused
    QString error;               // why it was refused

    // Escaped SSID, "wpa/wpa2_tkip", escaped password, address section. Only
    // "," is escaped in this form, so a ";" (which would end the command and
    // run the rest as cutter commands) or a trailing "\" (which would escape
    // the field separator) is refused; the encrypted form carries them.
    static WifiCredentialText Plain(const QString& ssid, const QString& password, const QString& addressSection);
    // Escaped SSID, escaped password, address section.
    static WifiCredentialText Encrypted(const QString& ssid, const QString& password, const QString& addressSection);
};

} // namespace cutter
