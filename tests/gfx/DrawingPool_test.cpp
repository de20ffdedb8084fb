#include "gfx/DrawingPool.h"

#include "gfx/Bitmap.h"
#include "gfx/CancelScope.h"
#include "gfx/Canvas.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace gfx;

namespace {

// A gate the pool's tasks wait at until the test opens it.
struct DrawingPoolGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    void Wait() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};

// A large antialiased fill and a wide stroke: many spans in each blend.
void DrawPoolScene(Bitmap& bitmap) {
    bitmap.eraseColor(kColorWhite);
    Canvas canvas(bitmap);
    Paint fill(0xC0306090);
    fill.setAntiAlias(true);
    Path disc;
    disc.addCircle(300, 200, 190);
    canvas.drawPath(disc, fill);
    Paint stroke(0xFF902010);
    stroke.setAntiAlias(true);
    stroke.setStyle(Paint::Style::Stroke);
    stroke.setStrokeWidth(7.5f);
    Path wave;
    wave.moveTo(10, 390).cubicTo(200, -100, 400, 500, 590, 10);
    canvas.drawPath(wave, stroke);
}

} // namespace

TEST(DrawingPool, RunsEveryTaskOnGlobalPoolThreadsWithinItsLimit) {
    for (const int limit : {1, 3}) {
        SCOPED_TRACE(limit);
        std::atomic<int> now{0}, most{0}, ran{0}, offPool{0};
        {
            DrawingPool pool(limit);
            EXPECT_EQ(pool.maxTasks(), limit);
            for (int i = 0; i < 12; ++i) {
                pool.start([&] {
                    const int at = ++now;
                    most = std::max(most.load(), at);
                    if (!QThreadPool::globalInstance()->contains(QThread::currentThread()))
                        ++offPool;
                    std::this_thread::sleep_for(std::chrono::milliseconds(3));
                    --now;
                    ++ran;
                });
            }
            pool.waitForDone();
            EXPECT_EQ(ran.load(), 12);
        }
        EXPECT_LE(most.load(), limit);
        EXPECT_EQ(offPool.load(), 0);
    }
    EXPECT_EQ(DrawingPool(0).maxTasks(), 1) << "a pool always runs something";
}

TEST(DrawingPool, QueuedTasksRunByPriorityThenInOrder) {
    std::vector<int> order;
    DrawingPoolGate gate;
    {
        DrawingPool pool(1);
        pool.start([&] { gate.Wait(); });
        const std::pair<int, int> queued[] = {{1, 0}, {2, 2}, {3, 0}, {4, 1}, {5, -1}, {6, 2}};
        for (const auto& [id, priority] : queued)
            pool.start([&order, id = id] { order.push_back(id); }, priority);
        gate.Open();
        pool.waitForDone();
    }
    EXPECT_EQ(order, (std::vector<int>{2, 6, 4, 1, 3, 5}));
}

// A pool that ends takes nobody's time: what it queued never starts, what
// runs is told by its cancel scope and ends on its own, holding what it uses.
TEST(DrawingPool, ItsEndDropsTheQueueAndCancelsWhatRunsWithoutWaiting) {
    struct Seen {
        std::atomic<bool> started = false, cancelled = false, ended = false;
        std::atomic<int> queuedRan = 0;
        std::shared_ptr<int> held = std::make_shared<int>(7);
    };
    const auto seen = std::make_shared<Seen>();
    std::weak_ptr<int> held = seen->held;
    std::optional<DrawingPool> pool(std::in_place, 1);
    pool->start([seen] {
        seen->started = true;
        // Until it is no longer needed; a failure ends after 20 s.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!CancelScope::Cancelled() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seen->cancelled = CancelScope::Cancelled();
        seen->ended = true;
    });
    for (int i = 0; i < 3; ++i)
        pool->start([seen, keep = seen->held] { ++seen->queuedRan; });
    for (int waited = 0; !seen->started && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(seen->started);
    seen->held.reset();
    const auto before = std::chrono::steady_clock::now();
    pool.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    for (int waited = 0; !(seen->ended && held.expired()) && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(seen->ended);
    EXPECT_TRUE(seen->cancelled);
    EXPECT_EQ(seen->queuedRan.load(), 0);
    EXPECT_TRUE(held.expired()) << "the dropped tasks let go of what they held";
}

// Parts run elsewhere work for the caller: its scopes, inner and outer, are theirs.
TEST(DrawingPool, RunTogetherPartsLookAtTheCallersCancelScopes) {
    const struct {
        bool outer, inner;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << c.inner);
        const std::atomic<bool> outerFlag = c.outer, innerFlag = c.inner;
        const CancelScope outer(&outerFlag);
        const CancelScope inner(&innerFlag);
        const CancelScope none(nullptr);
        std::vector<std::atomic<int>> seen(8);
        DrawingPool::runTogether(8, [&](int part) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            seen[static_cast<std::size_t>(part)] = CancelScope::Cancelled() ? 1 : 2;
        });
        for (const auto& part : seen)
            EXPECT_EQ(part.load(), c.outer || c.inner ? 1 : 2);
    }
    EXPECT_FALSE(CancelScope::Cancelled()) << "the scopes ended with their frames";
}

TEST(DrawingPool, LandingsRunOnTheApplicationsThread) {
    std::atomic<QThread*> landedOn = nullptr;
    DrawingPool pool(1);
    pool.start([&landedOn] { DrawingPool::land([&landedOn] { landedOn = QThread::currentThread(); }); });
    pool.waitForDone();
    for (int waited = 0; !landedOn && waited < 5000; ++waited)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    EXPECT_EQ(landedOn.load(), QCoreApplication::instance()->thread());
}

TEST(DrawingPool, RunTogetherRunsEveryPartOnceEvenWhenNoThreadIsFree) {
    QThreadPool& global = *QThreadPool::globalInstance();
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        DrawingPoolGate gate;
        // Every global thread held: all parts run on the calling thread. The
        // pool's sizing of the global pool is settled before it is read.
        (void)DrawingPool::sharedThreads(1);
        DrawingPool holders(global.maxThreadCount());
        if (busy) {
            for (int i = 0; i < global.maxThreadCount(); ++i)
                holders.start([&] { gate.Wait(); });
            while (global.activeThreadCount() < global.maxThreadCount())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<std::atomic<int>> runs(7);
        std::atomic<int> here{0};
        const QThread* caller = QThread::currentThread();
        DrawingPool::runTogether(7, [&](int part) {
            ++runs[static_cast<std::size_t>(part)];
            if (QThread::currentThread() == caller)
                ++here;
        });
        for (const auto& count : runs)
            EXPECT_EQ(count.load(), 1);
        if (busy) {
            EXPECT_EQ(here.load(), 7);
        }
        gate.Open();
        holders.waitForDone();
    }
}

// A task that throws never reaches the thread pool (which would end the
// program): it is reported with its failure, and the pool goes on with the
// next. A part of runTogether that throws is raised on the calling thread
// once every part has run.
TEST(DrawingPool, AFailingTaskIsReportedAndEverythingElseRuns) {
    std::mutex mutex;
    std::vector<std::string> reports;
    DrawingPool::setFailureReport([&](const char* source, const std::string& what) {
        std::lock_guard lock(mutex);
        reports.push_back(std::string(source) + ": " + what);
    });
    std::atomic<int> ran{0};
    {
        DrawingPool pool(1);
        pool.start([] { throw std::runtime_error("Bad image data:image/???? href data"); });
        pool.start([&] { ++ran; });
        pool.start([] { throw 7; });
        pool.start([&] { ++ran; });
        pool.waitForDone();
    }
    EXPECT_EQ(ran.load(), 2);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(reports, (std::vector<std::string>{"a drawing task: Bad image data:image/???? href data",
                                                     "a drawing task: unknown exception"}));
    }
    std::vector<std::atomic<int>> runs(6);
    try {
        DrawingPool::runTogether(6, [&](int part) {
            ++runs[static_cast<std::size_t>(part)];
            if (part == 0 || part == 4)
                throw std::runtime_error("part " + std::to_string(part));
        });
        ADD_FAILURE() << "no failure raised";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()) == "part 0" || std::string(error.what()) == "part 4") << error.what();
    }
    for (const auto& count : runs)
        EXPECT_EQ(count.load(), 1);
    DrawingPool::setFailureReport(nullptr);
}

TEST(DrawingPool, DrawingInAPoolTaskPaintsWhatTheCallingThreadPaints) {
    Bitmap here = Bitmap::make(600, 400, ColorType::ARGB32Premul);
    Bitmap pooled = Bitmap::make(600, 400, ColorType::ARGB32Premul);
    DrawPoolScene(here);
    DrawingPool pool(1);
    pool.start([&] { DrawPoolScene(pooled); });
    pool.waitForDone();
    ASSERT_EQ(here.rowBytes(), pooled.rowBytes());
    EXPECT_EQ(0, std::memcmp(here.pixels(), pooled.pixels(), here.rowBytes() * 400));
    EXPECT_NE(here.getPixel(300, 200), kColorWhite);
}

TEST(DrawingPool, BlendsOfTheCallingThreadNeverWaitForBusyDrawing) {
    // The raster engine hands a large fill of a thread outside the global pool
    // to that pool and waits: it must find threads while the tiles, the film
    // strip and a preview all draw.
    DrawingPoolGate gate;
    std::promise<void> filled;
    std::thread opener;
    {
        DrawingPool tiles(DrawingPool::sharedThreads(2)), strip(1), preview(1);
        std::atomic<int> held{0};
        int tasks = 0;
        for (DrawingPool* pool : {&tiles, &strip, &preview})
            for (int i = 0; i < pool->maxTasks(); ++i, ++tasks)
                pool->start([&] {
                    ++held;
                    gate.Wait();
                });
        for (int waited = 0; held.load() < tasks && waited < 2000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(held.load(), tasks) << "every drawing task has a thread";
        // Opens the gate late should the fill wait after all, so a failure ends.
        opener = std::thread([&gate, done = filled.get_future()] {
            done.wait_for(std::chrono::seconds(5));
            gate.Open();
        });
        const auto start = std::chrono::steady_clock::now();
        Bitmap here = Bitmap::make(600, 400, ColorType::ARGB32Premul);
        DrawPoolScene(here);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_NE(here.getPixel(300, 200), kColorWhite);
        filled.set_value();
        for (DrawingPool* pool : {&tiles, &strip, &preview})
            pool->waitForDone();
    }
    opener.join();
}
