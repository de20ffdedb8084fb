#pragma once
// Where the bridge program is, how long its announcement may take and how
// long each request may wait for its reply; tests point the program at the
// bridge's test build and shorten the waits.
#include "cutter/usb/TextPairs.h"

#include <QString>

class QSettings;

namespace cutter {

struct UsbBridgeSettings {
    QString Program;             // the shipped bridge next to the application by default
    int AnnounceTimeoutMs = 10000;
    // A reply may take the bridge's own wait for the request plus this margin;
    // past it the request fails as if the connection had closed.
    int ReplyMarginMs = 10000;
    int BridgeSendWaitMs = 20000;      // the bridge's fixed wait for a short write
    int BridgeRecvDefaultMs = 3000;    // its wait for a "recv" that names no time-out
    int LongWriteBytesPerSecond = 256; // the slowest a long write is given time for

    // Preferences "UsbBridgeProgram" and "UsbBridgeAnnounceTimeoutMs", else the defaults.
    static UsbBridgeSettings Load(const QSettings& settings);

    // How long the bridge may take to answer this request.
    long long ReplyLimitMs(const TextPairs& request) const;
};

} // namespace cutter
