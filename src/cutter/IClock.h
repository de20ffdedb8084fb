#pragma once
// Time as the cutter code sees it, injectable so tests of long waits run at once.
#include <QCoro/QCoroTask>

#include <chrono>

namespace cutter {

class IClock {
public:
    virtual ~IClock() = default;
    // A monotonic time point; only differences mean anything.
    virtual std::chrono::milliseconds now() const = 0;
    virtual QCoro::Task<> sleepFor(std::chrono::milliseconds duration) = 0;
};

} // namespace cutter
