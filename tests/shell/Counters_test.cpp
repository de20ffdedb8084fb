#include "shell/diagnostics/Counters.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace std::chrono_literals;

namespace {

// A clock the test moves by hand.
struct ManualClock {
    std::chrono::steady_clock::time_point now{};
    Counters::Clock function() { return [this] { return now; }; }
};

} // namespace

TEST(Counters, EmptyReportAndCapturesBeforeRestartMeasureZero) {
    ManualClock clock;
    Counters counters(clock.function());
    EXPECT_EQ(counters.ToString(), "");
    clock.now += 50ms;
    counters.Capture("early");
    EXPECT_EQ(counters.ToString(), "early = 0ms 0ms\n");
    EXPECT_FALSE(counters.IsFake());
}

TEST(Counters, SevenCapturesKeepFiveRecentIntervals) {
    ManualClock clock;
    Counters counters(clock.function());
    clock.now += 1000ms; // time before the restart does not count
    counters.Restart();
    for (int ms : {1, 2, 3, 10, 20, 30, 40}) {
        clock.now += std::chrono::milliseconds(ms);
        counters.Capture("step");
    }
    // All seven: 106 / 7 = 15; the last five: 103 / 5 = 20.
    EXPECT_EQ(counters.ToString(), "step = 15ms 20ms\n");
}

TEST(Counters, ReportInFirstCaptureOrderWithWholeMilliseconds) {
    ManualClock clock;
    Counters counters(clock.function());
    counters.Restart();
    clock.now += 10ms;
    counters.Capture("load");
    clock.now += 2500us;
    counters.Capture("draw");
    clock.now += 21ms;
    counters.Capture("load");
    // "draw" measured 12 ms on the stopwatch (12.5 truncated) minus 10.
    EXPECT_EQ(counters.ToString(), "load = 15ms 15ms\ndraw = 2ms 2ms\n");

    counters.End();
    clock.now += 100ms; // stopped: no time passes
    counters.Capture("draw");
    counters.Restart();
    clock.now += 7ms;
    counters.Capture("draw");
    EXPECT_EQ(counters.ToString(), "load = 15ms 15ms\ndraw = 3ms 3ms\n");
}

TEST(Counters, FakeCountersAndScopedCounter) {
    FakeCounters fake;
    ICounters& counters = fake;
    counters.Restart();
    counters.Capture("x");
    counters.End();
    EXPECT_TRUE(counters.IsFake());
    EXPECT_EQ(counters.ToString(), "");

    SimpleScopedCounter scoped("block");
    EXPECT_FALSE(scoped.IsDisposed());
    scoped.Dispose();
    const auto first = scoped.Elapsed();
    scoped.Dispose();
    EXPECT_TRUE(scoped.IsDisposed());
    EXPECT_EQ(scoped.Elapsed(), first);
    EXPECT_EQ(&Counters::instance(), &Counters::instance());
}
