#pragma once
// The process's peak resident memory so far (VmHWM) and its resident memory
// now (VmRSS), in MiB; 0 where unknown.
#include <QFile>

namespace benchsupport {

inline double StatusMiB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

inline double PeakResidentMiB() { return StatusMiB("VmHWM"); }
inline double ResidentMiB() { return StatusMiB("VmRSS"); }

} // namespace benchsupport
