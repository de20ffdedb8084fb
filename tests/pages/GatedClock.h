#pragma once
// A clock for tests: short waits pass for real; long ones (the close
// question's 30 s) end only when the test lets them, or when the test ends.
#include "core/CompletionSource.h"
#include "core/IClock.h"

#include <QCoro/QCoroTimer>

#include <list>

namespace testing_support {

class GatedClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return std::chrono::milliseconds(utc.toMSecsSinceEpoch()); }
    QDateTime utcNow() const override { return utc; }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override {
        if (duration < std::chrono::seconds(1)) {
            co_await QCoro::sleepFor(duration);
            co_return;
        }
        auto& gate = m_gates.emplace_back();
        auto waiting = gate.Wait();
        co_await waiting;
    }
    int Waiting() const {
        int open = 0;
        for (const auto& gate : m_gates)
            open += gate.IsCompleted() ? 0 : 1;
        return open;
    }
    void Expire() {
        for (auto& gate : m_gates)
            gate.TrySetResult(true);
    }
    QDateTime utc = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);

private:
    std::list<core::CompletionSource<bool>> m_gates;
};

} // namespace testing_support
