#pragma once
// What a cutter keeps when it is switched off: the name it announces and the
// Wi-Fi it was last given (network name and security, never the password).
#include <QByteArray>
#include <QString>

namespace cuttersim {

struct SavedState {
    QString name;
    QByteArray ssid;
    QByteArray security;
    bool encrypted = false;

    // An empty state when the file is missing; false (and `error` set) when it cannot be read.
    static bool Load(const QString& path, SavedState& state, QString& error);
    // Written whole to a temporary file first, so a crash leaves the old state.
    bool Save(const QString& path, QString& error) const;
};

} // namespace cuttersim
