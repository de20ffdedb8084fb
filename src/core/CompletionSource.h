#pragma once
// A one-shot outcome that coroutines can await: the first result set wins and
// resumes every waiter. Destroying an unset source completes it as dismissed
// (an empty optional), so no waiter is left suspended for ever.
#include <coroutine>
#include <optional>
#include <utility>
#include <vector>

namespace core {

template <class T>
class CompletionSource {
public:
    class Awaiter {
    public:
        explicit Awaiter(CompletionSource& source) : m_source(&source) {}
        bool await_ready() noexcept {
            m_value = m_source->m_result;
            return m_source->m_done;
        }
        void await_suspend(std::coroutine_handle<> handle) {
            m_handle = handle;
            m_source->m_waiters.push_back(this);
        }
        // The value is copied in before resumption: the source may be gone by then.
        std::optional<T> await_resume() noexcept { return std::move(m_value); }

    private:
        friend class CompletionSource;
        CompletionSource* m_source;
        std::coroutine_handle<> m_handle;
        std::optional<T> m_value;
    };

    CompletionSource() = default;
    CompletionSource(const CompletionSource&) = delete;
    CompletionSource& operator=(const CompletionSource&) = delete;
    ~CompletionSource() { Complete(std::nullopt); }

    bool IsCompleted() const { return m_done; }
    const std::optional<T>& Result() const { return m_result; }
    // False when the source was completed already.
    bool TrySetResult(T result) { return Complete(std::optional<T>(std::move(result))); }
    bool TryDismiss() { return Complete(std::nullopt); }
    Awaiter Wait() { return Awaiter(*this); }

private:
    bool Complete(std::optional<T> result) {
        if (m_done)
            return false;
        m_done = true;
        m_result = std::move(result);
        // A resumed waiter may drop this source; work on a copy.
        const auto waiters = std::exchange(m_waiters, {});
        for (Awaiter* waiter : waiters)
            waiter->m_value = m_result;
        for (Awaiter* waiter : waiters)
            waiter->m_handle.resume();
        return true;
    }

    bool m_done = false;
    std::optional<T> m_result;
    std::vector<Awaiter*> m_waiters;
};

} // namespace core
