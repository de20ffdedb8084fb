#include "gfx/DrawingPool.h"

#include "gfx/CancelScope.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace gfx {

namespace {

// The tiles' drawing takes at most the cores but one, and the film strip and
// the previews a thread each beside it. The global pool gets as many threads
// again, so the raster engine's blends from the GUI thread (which it hands to
// the global pool and waits for) never queue behind drawing. Idle threads
// expire, so the spare ones cost nothing.
int drawingThreads() {
    static const int budget = [] {
        QThreadPool& global = *QThreadPool::globalInstance();
        const int cores = std::max(1, global.maxThreadCount());
        global.setMaxThreadCount(2 * cores + 4);
        return std::max(1, cores - 1);
    }();
    return budget;
}

// A thread that has drawn yields to the GUI thread when cores are short. Linux
// keeps a niceness per thread, and an unprivileged one cannot take it back, so
// it stays for the thread's later tasks, which are drawing or blends.
void yieldToGui() {
#if defined(__linux__)
    static thread_local const bool lowered = [] {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 4);
        return true;
    }();
    (void)lowered;
#endif
}

Q_LOGGING_CATEGORY(lcDrawing, "stitchwork.drawing")

std::mutex failureReportMutex;
DrawingPool::FailureReport failureReport;

// Runs `task`; a failure is reported instead of thrown.
void guarded(const char* source, const std::function<void()>& task) {
    try {
        task();
    } catch (...) {
        DrawingPool::reportFailure(source, std::current_exception());
    }
}

} // namespace

void DrawingPool::setFailureReport(FailureReport report) {
    const std::lock_guard lock(failureReportMutex);
    failureReport = std::move(report);
}

void DrawingPool::reportFailure(const char* source, std::exception_ptr failure) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    qCWarning(lcDrawing).noquote() << source << "failed:" << QString::fromStdString(what);
    FailureReport report;
    {
        const std::lock_guard lock(failureReportMutex);
        report = failureReport;
    }
    if (!report)
        return;
    try {
        report(source, what);
    } catch (...) {
    }
}

struct DrawingPool::State {
    std::mutex mutex;
    std::condition_variable idle;
    // Highest priority first; equal priorities in the order they came.
    std::multimap<int, std::function<void()>, std::greater<>> queued;
    int running = 0;
    int limit = 1;
    // Set when the pool ends: its tasks are no longer needed.
    std::atomic<bool> cancelled = false;
};

DrawingPool::DrawingPool(int maxTasks) : m_state(std::make_shared<State>()) {
    m_state->limit = std::max(1, maxTasks);
    drawingThreads();
}

DrawingPool::~DrawingPool() {
    auto dropped = std::make_shared<std::multimap<int, std::function<void()>, std::greater<>>>();
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->cancelled = true;
        dropped->swap(m_state->queued);
    }
    // What the dropped tasks hold goes off this thread too.
    if (!dropped->empty())
        letGo(std::move(dropped));
}

int DrawingPool::maxTasks() const { return m_state->limit; }

int DrawingPool::sharedThreads(int least) {
    return std::max(least, drawingThreads());
}

void DrawingPool::letGo(std::shared_ptr<const void> held) {
    if (held)
        QThreadPool::globalInstance()->start(
            [held = std::move(held)]() mutable { guarded("letting go", [&held] { held.reset(); }); }, -1);
}

void DrawingPool::land(std::function<void()> landing) {
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(landing), Qt::QueuedConnection);
}

void DrawingPool::start(std::function<void()> task, int priority) {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->running >= m_state->limit) {
            m_state->queued.emplace(priority, std::move(task));
            return;
        }
        ++m_state->running;
    }
    launch(m_state, std::move(task), priority);
}

void DrawingPool::runTogether(int parts, const std::function<void(int)>& part) {
    std::mutex mutex;
    std::condition_variable ended;
    int away = 0;
    std::exception_ptr failure;
    // Every part runs to its end or failure; the first failure is kept.
    const auto run = [&](int i) {
        try {
            part(i);
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<int> here;
    QThreadPool& global = *QThreadPool::globalInstance();
    const int budget = drawingThreads();
    const CancelScope* scopes = CancelScope::Current();
    for (int i = 1; i < parts; ++i) {
        if (global.activeThreadCount() >= budget) {
            here.push_back(i);
            continue;
        }
        {
            std::lock_guard lock(mutex);
            ++away;
        }
        const bool started = global.tryStart([&, i] {
            yieldToGui();
            const CancelScope::Carried carried(scopes);
            run(i);
            std::lock_guard lock(mutex);
            if (--away == 0)
                ended.notify_all();
        });
        if (!started) {
            std::lock_guard lock(mutex);
            --away;
            here.push_back(i);
        }
    }
    if (parts > 0)
        run(0);
    for (const int i : here)
        run(i);
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return away == 0; });
    if (failure)
        std::rethrow_exception(failure);
}

void DrawingPool::waitForDone() {
    std::unique_lock lock(m_state->mutex);
    m_state->idle.wait(lock, [this] { return m_state->running == 0 && m_state->queued.empty(); });
}

void DrawingPool::launch(const std::shared_ptr<State>& state, std::function<void()> task, int priority) {
    QThreadPool::globalInstance()->start(
        [state, task = std::move(task)]() mutable {
            yieldToGui();
            const CancelScope scope(&state->cancelled);
            for (;;) {
                guarded("a drawing task", task);
                // The task's captures go before the lock is taken.
                task = nullptr;
                std::lock_guard lock(state->mutex);
                if (state->queued.empty()) {
                    --state->running;
                    state->idle.notify_all();
                    return;
                }
                task = std::move(state->queued.begin()->second);
                state->queued.erase(state->queued.begin());
            }
        },
        priority);
}

} // namespace gfx
