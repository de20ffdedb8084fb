#pragma once
// Runs a task to its end in a local event loop and returns its value or
// rethrows its failure. (QCoro::waitFor never returns from a task that throws.)
#include <QCoro/QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>
#include <type_traits>

namespace testing_support {

namespace detail {

template <class T>
struct TaskEnd {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

// Parameters, not lambda captures: a coroutine's own frame keeps them alive.
template <class T>
QCoro::Task<> Finish(QCoro::Task<T> task, TaskEnd<T>* end, QEventLoop* loop) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            T value = co_await std::move(task);
            end->value = std::move(value);
        }
    } catch (...) {
        end->error = std::current_exception();
    }
    end->done = true;
    loop->quit();
}

} // namespace detail

template <class T>
T Wait(QCoro::Task<T> task) {
    QEventLoop loop;
    detail::TaskEnd<T> end;
    auto running = detail::Finish<T>(std::move(task), &end, &loop);
    if (!end.done)
        loop.exec();
    if (end.error)
        std::rethrow_exception(end.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*end.value);
}

} // namespace testing_support
