#include "cutter/AsyncMutex.h"

namespace cutter {

void AsyncMutex::Guard::release() {
    if (m_mutex) {
        AsyncMutex* mutex = m_mutex;
        m_mutex = nullptr;
        mutex->unlock();
    }
}

AsyncMutex::LockAwaiter::~LockAwaiter() {
    if (m_queued)
        m_mutex.remove(this);
}

bool AsyncMutex::LockAwaiter::await_ready() noexcept {
    if (m_mutex.m_locked)
        return false;
    m_mutex.m_locked = true;
    return true;
}

void AsyncMutex::LockAwaiter::await_suspend(std::coroutine_handle<> handle) noexcept {
    m_handle = handle;
    m_queued = true;
    if (m_mutex.m_tail)
        m_mutex.m_tail->m_next = this;
    else
        m_mutex.m_head = this;
    m_mutex.m_tail = this;
}

std::size_t AsyncMutex::waiting() const {
    std::size_t count = 0;
    for (LockAwaiter* a = m_head; a; a = a->m_next)
        ++count;
    return count;
}

void AsyncMutex::unlock() {
    LockAwaiter* next = m_head;
    if (!next) {
        m_locked = false;
        return;
    }
    // Ownership passes straight to the first waiter: the mutex stays locked.
    m_head = next->m_next;
    if (!m_head)
        m_tail = nullptr;
    next->m_queued = false;
    next->m_next = nullptr;
    next->m_handle.resume();
}

void AsyncMutex::remove(LockAwaiter* awaiter) {
    LockAwaiter* previous = nullptr;
    for (LockAwaiter* a = m_head; a; previous = a, a = a->m_next) {
        if (a != awaiter)
            continue;
        (previous ? previous->m_next : m_head) = a->m_next;
        if (m_tail == a)
            m_tail = previous;
        return;
    }
}

} // namespace cutter
