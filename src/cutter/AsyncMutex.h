#pragma once
// A lock for coroutines on one thread: waiters suspend instead of blocking the
// event loop and are resumed in arrival order.
#include <coroutine>
#include <cstddef>

namespace cutter {

class AsyncMutex {
public:
    class Guard {
    public:
        explicit Guard(AsyncMutex* mutex) : m_mutex(mutex) {}
        Guard(Guard&& other) noexcept : m_mutex(other.m_mutex) { other.m_mutex = nullptr; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Guard& operator=(Guard&&) = delete;
        ~Guard() { release(); }
        void release();

    private:
        AsyncMutex* m_mutex;
    };

    class LockAwaiter {
    public:
        explicit LockAwaiter(AsyncMutex& mutex) : m_mutex(mutex) {}
        // Moved only before it is awaited (the coroutine machinery may move it).
        LockAwaiter(LockAwaiter&& other) noexcept : m_mutex(other.m_mutex) {}
        LockAwaiter& operator=(LockAwaiter&&) = delete;
        // A waiter destroyed while queued (its coroutine was dropped) leaves the queue.
        ~LockAwaiter();
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> handle) noexcept;
        Guard await_resume() noexcept { return Guard(&m_mutex); }

    private:
        friend class AsyncMutex;
        AsyncMutex& m_mutex;
        std::coroutine_handle<> m_handle;
        LockAwaiter* m_next = nullptr;
        bool m_queued = false;
    };

    AsyncMutex() = default;
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;

    // co_await mutex.lock() gives a Guard that unlocks when it goes out of scope.
    LockAwaiter lock() { return LockAwaiter(*this); }
    bool isLocked() const { return m_locked; }
    std::size_t waiting() const;

private:
    void unlock();
    void remove(LockAwaiter* awaiter);

    bool m_locked = false;
    LockAwaiter* m_head = nullptr;
    LockAwaiter* m_tail = nullptr;
};

} // namespace cutter
