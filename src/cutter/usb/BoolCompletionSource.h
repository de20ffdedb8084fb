#pragma once
// A one-shot outcome that coroutines can await: the first result set wins and
// resumes every waiter. Destroying an unset source completes it with false,
// so no waiter is left suspended for ever.
#include <coroutine>
#include <optional>
#include <vector>

namespace cutter {

class BoolCompletionSource {
public:
    class Awaiter {
    public:
        explicit Awaiter(BoolCompletionSource& source) : m_source(&source) {}
        bool await_ready() noexcept {
            m_value = m_source->m_result.value_or(false);
            return m_source->m_result.has_value();
        }
        void await_suspend(std::coroutine_handle<> handle) {
            m_handle = handle;
            m_source->m_waiters.push_back(this);
        }
        // The value is copied in before resumption: the source may be gone by then.
        bool await_resume() const noexcept { return m_value; }

    private:
        friend class BoolCompletionSource;
        BoolCompletionSource* m_source;
        std::coroutine_handle<> m_handle;
        bool m_value = false;
    };

    BoolCompletionSource() = default;
    BoolCompletionSource(const BoolCompletionSource&) = delete;
    BoolCompletionSource& operator=(const BoolCompletionSource&) = delete;
    ~BoolCompletionSource();

    std::optional<bool> Result() const { return m_result; }
    // False when a result was set already.
    bool TrySetResult(bool result);
    Awaiter Wait() { return Awaiter(*this); }

private:
    std::optional<bool> m_result;
    std::vector<Awaiter*> m_waiters;
};

} // namespace cutter
