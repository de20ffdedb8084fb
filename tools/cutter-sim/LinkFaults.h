#pragma once
#include <QByteArray>

namespace cuttersim {

// Faults of the connection rather than of the machine.
struct LinkFaults {
    int replyDelayMs = 0;
    int splitGapMs = -1;          // >= 0: each reply in two segments this far apart
    QByteArray leftoverText;      // sent in front of every reply
    bool noReply = false;
    qint64 dropAfterBytes = -1;   // >= 0: the next connection is dropped after this many bytes
    qint64 floodBytes = 0;        // junk sent to every new connection unasked, as a stray host might
};

} // namespace cuttersim
