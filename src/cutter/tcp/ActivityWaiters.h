#pragma once
// Coroutines waiting for something to happen on a socket, each with a
// time-out. Waiters are always resumed from the event loop, never from inside
// the code that noticed the activity, so a woken operation may freely close
// the socket.
#include <QObject>

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <map>
#include <optional>

namespace cutter {

class ActivityWaiters {
public:
    class Awaiter {
    public:
        Awaiter(ActivityWaiters& waiters, std::chrono::milliseconds timeout) : m_waiters(waiters), m_timeout(timeout) {}
        Awaiter(Awaiter&& other) noexcept : m_waiters(other.m_waiters), m_timeout(other.m_timeout) {}
        Awaiter& operator=(Awaiter&&) = delete;
        ~Awaiter();
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        // True when woken by activity, false by the time-out.
        bool await_resume() noexcept;

    private:
        ActivityWaiters& m_waiters;
        std::chrono::milliseconds m_timeout;
        std::optional<std::uint64_t> m_id;
        bool m_signalled = false;
    };

    ActivityWaiters() = default;
    ActivityWaiters(const ActivityWaiters&) = delete;
    ActivityWaiters& operator=(const ActivityWaiters&) = delete;

    Awaiter wait(std::chrono::milliseconds timeout) { return Awaiter(*this, timeout); }
    // Wakes every current waiter (on the next turn of the event loop).
    void notify();
    // For connecting signals: the object whose lifetime bounds the callbacks.
    QObject* context() { return &m_context; }

private:
    struct Entry {
        std::coroutine_handle<> handle;
        bool* signalled;
    };
    std::uint64_t add(std::coroutine_handle<> handle, std::chrono::milliseconds timeout, bool* signalled);
    void wake(std::uint64_t id, bool signalled);

    QObject m_context;
    std::map<std::uint64_t, Entry> m_waiting;
    std::uint64_t m_nextId = 0;
};

} // namespace cutter
