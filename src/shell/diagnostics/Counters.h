#pragma once
// Timing aid for development: named checkpoints along a code path, each
// measuring the whole milliseconds since the previous one. One thread at a time.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shell {

class ICounters {
public:
    virtual ~ICounters() = default;
    virtual bool IsFake() const = 0;
    virtual void Restart() = 0;
    virtual void Capture(const std::string& name) = 0;
    virtual void End() = 0;
    virtual std::string ToString() const = 0;
};

struct CounterValue {
    std::int32_t count = 0;
    std::int64_t milliSum = 0;
    std::deque<std::int64_t> milliRecent; // the last five intervals, oldest first
};

class Counters final : public ICounters {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Tests hand in their own clock.
    explicit Counters(Clock clock = [] { return std::chrono::steady_clock::now(); });
    // The shared instance, made on first use.
    static Counters& instance();

    bool IsFake() const override { return false; }
    void Restart() override;
    void Capture(const std::string& name) override;
    void End() override;
    std::string ToString() const override;

private:
    std::int64_t elapsedMilliseconds() const;

    Clock m_clock;
    // Stopwatch: accumulated time while stopped, start point while running.
    bool m_running = false;
    std::chrono::steady_clock::time_point m_startedAt{};
    std::chrono::steady_clock::duration m_accumulated{};
    std::int64_t lastElapsedMilliseconds = 0;
    std::vector<std::pair<std::string, CounterValue>> counters; // insertion order
};

class FakeCounters final : public ICounters {
public:
    bool IsFake() const override { return true; }
    void Restart() override {}
    void Capture(const std::string&) override {}
    void End() override {}
    std::string ToString() const override { return {}; }
};

// Times one block; the reading is taken on the first Dispose (or destruction) and not reported.
class SimpleScopedCounter {
public:
    explicit SimpleScopedCounter(std::string name);
    ~SimpleScopedCounter() { Dispose(); }
    SimpleScopedCounter(const SimpleScopedCounter&) = delete;
    SimpleScopedCounter& operator=(const SimpleScopedCounter&) = delete;

    void Dispose();
    const std::string& Name() const { return m_name; }
    bool IsDisposed() const { return m_disposed; }
    std::chrono::steady_clock::duration Elapsed() const { return m_elapsed; }

private:
    std::string m_name;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::duration m_elapsed{};
    bool m_disposed = false;
};

} // namespace shell
