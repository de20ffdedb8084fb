#pragma once
// Refuses a tap that follows the previous one asked about within a second;
// every tap asked about moves the reference, so a fast series stays refused
// until a pause.
#include <QDateTime>

#include <functional>
#include <optional>

namespace shell {

class ClickHandler {
public:
    static constexpr qint64 discardThresholdMilliseconds = 1000;
    using Clock = std::function<qint64()>;  // milliseconds

    explicit ClickHandler(Clock clock = [] { return QDateTime::currentMSecsSinceEpoch(); })
        : m_clock(std::move(clock)) {}

    // The one instance shared by the application's view models.
    static ClickHandler& Instance() {
        static ClickHandler instance;
        return instance;
    }

    bool IsDoubleClick() {
        const qint64 now = m_clock();
        const bool repeat = m_last && now - *m_last < discardThresholdMilliseconds;
        m_last = now;
        return repeat;
    }

private:
    Clock m_clock;
    std::optional<qint64> m_last;  // none: the first tap is never a repeat
};

} // namespace shell
