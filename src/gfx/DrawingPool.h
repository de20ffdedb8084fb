#pragma once
// Off-thread drawing as tasks of Qt's global thread pool. The raster engine
// hands a long run of spans drawn on any other thread to that pool and waits
// for it; on one of the pool's own threads it blends them inline, with the same
// pixels and without the hand-over. A DrawingPool runs at most its limit of
// tasks at once, queues the rest (higher priority first, then in order) and
// waits for its own tasks only. Its tasks run under a cancel scope
// (gfx/CancelScope.h) that its end sets: what a pool that is gone started is
// not waited for; tasks hold what they use by shared ownership.
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace gfx {

class DrawingPool {
public:
    // At most `maxTasks` (at least one) of this pool's tasks run at once.
    explicit DrawingPool(int maxTasks);
    // Drops what is queued and cancels what runs, without waiting: running
    // tasks end at their next look at CancelScope::Cancelled(). The
    // application object's end still waits for the global pool's threads, so
    // no task runs on into the program's static destruction.
    ~DrawingPool();
    DrawingPool(const DrawingPool&) = delete;
    DrawingPool& operator=(const DrawingPool&) = delete;

    // A task that throws is reported (reportFailure) and the pool carries on:
    // nothing a task throws reaches the thread pool, which would end the program.
    void start(std::function<void()> task, int priority = 0);
    int maxTasks() const;
    // Until every task started here has ended.
    void waitForDone();

    // Runs part(0) ... part(parts - 1) and returns when all have ended: parts
    // from 1 on go to the global pool's threads while fewer than the drawing
    // threads are busy, the others run here, so a task of a busy pool never
    // waits for a thread. When parts throw, the first failure is raised here
    // once all have ended. Parts on other threads run under the caller's
    // cancel scopes.
    static void runTogether(int parts, const std::function<void(int)>& part);

    // Where failures of drawing tasks go: `source` says which task, `what`
    // the failure. Logged (category "stitchwork.drawing"), then handed to the
    // report set here, if any (the application's crash reporter); called on
    // the thread that failed.
    using FailureReport = std::function<void(const char* source, const std::string& what)>;
    static void setFailureReport(FailureReport report);
    static void reportFailure(const char* source, std::exception_ptr failure);

    // The threads drawing may take: the cores but one, never fewer than
    // `least`. The global pool keeps spare threads beyond them for the raster
    // engine's blends from the GUI thread, and threads that draw yield to the
    // GUI thread when cores are short.
    static int sharedThreads(int least);

    // Lets go of `held` on a thread of the global pool: thousands of pictures,
    // paths or elements take the GUI thread milliseconds to free.
    static void letGo(std::shared_ptr<const void> held);

    // Runs `landing` on the application's thread, posted from a task: the
    // application object outlives every task, so a receiver that may be gone
    // by then is looked at there (a QPointer), never from the task's thread.
    static void land(std::function<void()> landing);

private:
    struct State;
    // One global-pool task runs the given task, then whatever this pool queued
    // meanwhile, so the thread (and its warm memory) stays with the drawing.
    static void launch(const std::shared_ptr<State>& state, std::function<void()> task, int priority);
    std::shared_ptr<State> m_state;
};

} // namespace gfx
