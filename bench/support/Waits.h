#pragma once
// Every wait of a benchmark has a limit, so a fault ends the run with a message
// rather than spinning for ever: a condition waited for gives false (the
// benchmark skips with its error), a task or event loop that never ends stops
// the program (what it holds cannot be let go safely).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QCoro/QCoroTask>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace benchsupport {

// Far above any healthy figure of one step, and above the time-outs of the
// operations waited for.
inline constexpr int kWaitLimitMs = 120000;

[[noreturn]] inline void EndRunAfterLimit(const char* what, int limitMs) {
    std::fprintf(stderr, "%s stopped: %s did not end within %d s\n",
                 qPrintable(QCoreApplication::applicationName()), what, limitMs / 1000);
    std::fflush(stderr);
    std::_Exit(3);
}

// Turns the event loop until the condition holds; false once limitMs have passed.
template <class Condition>
bool WaitUntil(Condition&& condition, int limitMs = kWaitLimitMs, int sliceMs = 5) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, sliceMs);
    }
    return true;
}

// QCoro::waitFor with a limit.
template <class Awaitable>
decltype(auto) Await(Awaitable&& awaitable, const char* what, int limitMs = kWaitLimitMs) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [what, limitMs] { EndRunAfterLimit(what, limitMs); });
    limit.start(limitMs);
    return QCoro::waitFor(std::forward<Awaitable>(awaitable));
}

// QEventLoop::exec with a limit.
inline void Exec(QEventLoop& loop, const char* what, int limitMs = kWaitLimitMs) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [what, limitMs] { EndRunAfterLimit(what, limitMs); });
    limit.start(limitMs);
    loop.exec();
}

} // namespace benchsupport
