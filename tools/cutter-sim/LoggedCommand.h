#pragma once
#include <QByteArray>
#include <QString>

namespace cuttersim {

// One command as it crossed the wire. The plot data after a start-mode command
// is one entry holding every byte of it.
struct LoggedCommand {
    QString text;    // the command without its ";" (empty for plot data: see raw)
    QByteArray raw;  // the exact bytes received, ";" included
    qint64 timeMs = 0;
    int connection = 0;
    bool isPlotData = false;
    // A firmware part taken whole in firmware mode (raw holds it).
    bool isFirmware = false;
};

} // namespace cuttersim
