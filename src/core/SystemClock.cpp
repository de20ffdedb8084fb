#include "core/SystemClock.h"

#include <QCoro/QCoroTimer>

namespace core {

std::chrono::milliseconds SystemClock::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

QDateTime SystemClock::utcNow() const {
    return QDateTime::currentDateTimeUtc();
}

QCoro::Task<> SystemClock::sleepFor(std::chrono::milliseconds duration) {
    co_await QCoro::sleepFor(duration);
}

std::shared_ptr<IClock> SystemClock::shared() {
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace core
