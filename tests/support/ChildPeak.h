#pragma once
// Work run in a forked child of the test, and how far the child's resident
// memory rose above what it started with at its peak: the child's peak is
// its own, so nothing the test process touched earlier hides it.
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

struct ChildPeak {
    int result = -1;            // what the work returned
    double peakGrowthMiB = 0;   // peak resident memory above the start
    double seconds = 0;         // the work's own time
};

inline double ChildStatusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// None when the child did not report (it crashed or could not start).
inline std::optional<ChildPeak> RunMeasuredInChild(const std::function<int()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The peak starts again at what the child holds now (Linux 4.0 and later).
        if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", refs);
            std::fclose(refs);
        }
        ChildPeak peak;
        const double before = ChildStatusMiB("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        peak.result = work();
        peak.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak.peakGrowthMiB = ChildStatusMiB("VmHWM") - before;
        const bool written = ::write(pipeEnds[1], &peak, sizeof peak) == ssize_t(sizeof peak);
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    ChildPeak peak;
    const bool read = ::read(pipeEnds[0], &peak, sizeof peak) == ssize_t(sizeof peak);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return peak;
}

} // namespace testing_support
