#pragma once
// Reads of designs and pictures, each on a thread of its own instead of Qt's
// global pool, whose threads the application object's end joins: a read inside
// Qt's SVG reader cannot be interrupted, and the program must end without
// waiting for it. A work runs under a cancel scope (gfx/CancelScope.h) of its
// own flag, if given, and of the program's end; it holds what it uses by shared
// ownership. The program's end joins the works that ended and ends the process
// at once when one still runs (EndWithin), before static destruction.
#include <QFuture>
#include <QPromise>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace gfx::DetachedWork {

// Runs `body` on a thread of its own (here when no thread can be had).
void Launch(std::function<void()> body, std::shared_ptr<const std::atomic<bool>> cancel = {});

// `work()` on a thread of its own; its result, or what it threw, through the future.
template <class Work>
auto Run(Work work, std::shared_ptr<const std::atomic<bool>> cancel = {}) -> QFuture<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    Launch(
        [promise, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>)
                    work();
                else
                    promise->addResult(work());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        },
        std::move(cancel));
    return future;
}

// How many works run now.
int Running();

// The program's end: every work's scope is cancelled from now on. Waits up to
// `grace` for the works under way, joins the threads of those that ended and
// says whether none runs any more; one that still does (inside a reader that
// looks at no cancel) is left to the process's end.
bool EndWithin(std::chrono::milliseconds grace);

} // namespace gfx::DetachedWork
