#pragma once
// A mutual-exclusion lock for coroutines of one thread: `auto guard = co_await
// lock.Lock();` waits without blocking the thread, and waiters get the lock in
// the order they asked for it.
#include <coroutine>
#include <deque>
#include <utility>

namespace core {

class AsyncLock {
public:
    class Guard {
    public:
        explicit Guard(AsyncLock* lock) : m_lock(lock) {}
        Guard(Guard&& other) noexcept : m_lock(std::exchange(other.m_lock, nullptr)) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Guard& operator=(Guard&&) = delete;
        ~Guard() {
            if (m_lock)
                m_lock->Unlock();
        }

    private:
        AsyncLock* m_lock;
    };

    class Awaiter {
    public:
        explicit Awaiter(AsyncLock& lock) : m_lock(lock) {}
        bool await_ready() noexcept { return !std::exchange(m_lock.m_locked, true); }
        void await_suspend(std::coroutine_handle<> handle) { m_lock.m_waiters.push_back(handle); }
        Guard await_resume() noexcept { return Guard(&m_lock); }

    private:
        AsyncLock& m_lock;
    };

    AsyncLock() = default;
    AsyncLock(const AsyncLock&) = delete;
    AsyncLock& operator=(const AsyncLock&) = delete;

    Awaiter Lock() { return Awaiter(*this); }
    bool IsLocked() const { return m_locked; }

private:
    // The lock passes straight to the first waiter, so nobody can slip in between.
    void Unlock() {
        if (m_waiters.empty()) {
            m_locked = false;
            return;
        }
        const auto next = m_waiters.front();
        m_waiters.pop_front();
        next.resume();
    }

    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};

} // namespace core
