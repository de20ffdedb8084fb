#pragma once
// Programs a benchmark starts end with it, also when it fails or aborts: the
// kernel sends them SIGTERM once the benchmark's thread that started them is
// gone (a benchmark starts them from its main thread).
#include <QProcess>
#include <QString>

#include "TestPaths.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace benchsupport {

// The application the start-up benchmarks run: this build's, or
// STITCHWORK_PROGRAM's (to compare two builds in one run).
inline QString StartedProgram() {
    return qEnvironmentVariableIsEmpty("STITCHWORK_PROGRAM") ? testing_support::ProgramPath("stitchwork")
                                                             : qEnvironmentVariable("STITCHWORK_PROGRAM");
}

inline void TieToThisProcess(QProcess& process) {
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The benchmark was gone before the tie was made.
        if (getppid() != parent)
            _exit(1);
    });
}

} // namespace benchsupport
