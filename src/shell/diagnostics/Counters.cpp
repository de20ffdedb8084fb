#include "shell/diagnostics/Counters.h"

#include <algorithm>
#include <numeric>

namespace shell {

Counters::Counters(Clock clock) : m_clock(std::move(clock)) {}

Counters& Counters::instance() {
    static Counters shared;
    return shared;
}

std::int64_t Counters::elapsedMilliseconds() const {
    auto total = m_accumulated;
    if (m_running) total += m_clock() - m_startedAt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
}

void Counters::Restart() {
    m_accumulated = {};
    m_startedAt = m_clock();
    m_running = true;
    lastElapsedMilliseconds = 0;
}

void Counters::Capture(const std::string& name) {
    const std::int64_t now = elapsedMilliseconds();
    const std::int64_t diff = now - lastElapsedMilliseconds;
    auto it = std::find_if(counters.begin(), counters.end(), [&](const auto& e) { return e.first == name; });
    if (it == counters.end()) it = counters.insert(counters.end(), {name, CounterValue{}});
    CounterValue& value = it->second;
    ++value.count;
    value.milliSum += diff;
    value.milliRecent.push_back(diff);
    while (value.milliRecent.size() > 5) value.milliRecent.pop_front();
    lastElapsedMilliseconds = now;
}

void Counters::End() {
    if (!m_running) return;
    m_accumulated += m_clock() - m_startedAt;
    m_running = false;
}

std::string Counters::ToString() const {
    std::string report;
    for (const auto& [name, value] : counters) {
        report += name + " = " + std::to_string(value.milliSum / value.count) + "ms";
        if (!value.milliRecent.empty()) {
            const std::int64_t sum = std::accumulate(value.milliRecent.begin(), value.milliRecent.end(), std::int64_t{0});
            report += " " + std::to_string(sum / static_cast<std::int64_t>(value.milliRecent.size())) + "ms";
        }
        report += "\n";
    }
    return report;
}

SimpleScopedCounter::SimpleScopedCounter(std::string name)
    : m_name(std::move(name)), m_start(std::chrono::steady_clock::now()) {}

void SimpleScopedCounter::Dispose() {
    if (m_disposed) return;
    m_elapsed = std::chrono::steady_clock::now() - m_start;
    m_disposed = true;
}

} // namespace shell
