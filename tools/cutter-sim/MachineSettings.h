#pragma once
#include <QByteArray>

#include <map>

namespace cuttersim {

// What the simulated machine is and how it misbehaves on purpose.
struct MachineSettings {
    QByteArray softwareVersion = "1.4.2";
    QByteArray hardwareVersion = "2.1";
    // "PGDIYA" (12 inch), "PGSFSLQB" (24 inch), "PGKESTL" (16 inch) or anything else.
    QByteArray headCode = "PGKESTL";
    QByteArray productId = "KESTREL-C16";
    QByteArray mac = "A4:C1:38:0F:22:9E";
    QByteArray wifiVersion = "3.2.1";
    // Bytes by which the reported received count grows per progress query
    // (0: everything received at once), so progress steps can be observed.
    int receiveStep = 0;
    // Bytes cut per progress query while cutting (0: the whole job at once).
    int cutStep = 0;

    // Faults of the machine.
    int busyTimes = 0;         // the next status queries report busy this many times
    bool bladeError = false;   // every status query reports a blade error
    bool matLoaded = true;     // false: the feed query reports no mat
    bool garbageNumbers = false; // status and progress replies carry unparsable numbers
    // Replies given instead of the machine's own, by command text without ";"
    // (a cutter reporting impossible counts).
    std::map<QByteArray, QByteArray> fixedReplies{};
};

} // namespace cuttersim
