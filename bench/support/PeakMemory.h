#pragma once
// The process's peak resident memory so far (VmHWM) and its resident memory
// now (VmRSS), in MiB; 0 where unknown. The heap keeps what is freed (see
// core::KeepFreedMemory), so what the program gave back shows in the heap's
// bytes in use, not in the resident memory.
#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// Bytes allocated and not freed, over every thread's heap, in MiB; 0 where unknown.
inline double HeapInUseMiB() {
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

} // namespace benchsupport
