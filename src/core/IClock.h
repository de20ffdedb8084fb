#pragma once
// Time as the application sees it, injectable so tests of long waits and calendar days run at once.
#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>

namespace core {

class IClock {
public:
    virtual ~IClock() = default;
    // A monotonic time point; only differences mean anything.
    virtual std::chrono::milliseconds now() const = 0;
    // The wall-clock time in UTC, for calendar days and stored moments.
    virtual QDateTime utcNow() const = 0;
    virtual QCoro::Task<> sleepFor(std::chrono::milliseconds duration) = 0;
};

} // namespace core
