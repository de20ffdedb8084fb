#pragma once
// Where the bridge program is and how long its announcement may take; tests
// point the program at the bridge's test build.
#include <QString>

class QSettings;

namespace cutter {

struct UsbBridgeSettings {
    QString Program;             // the shipped bridge next to the application by default
    int AnnounceTimeoutMs = 10000;

    // Preferences "UsbBridgeProgram" and "UsbBridgeAnnounceTimeoutMs", else the defaults.
    static UsbBridgeSettings Load(const QSettings& settings);
};

} // namespace cutter
