#include "cutter/tcp/ActivityWaiters.h"

#include <QMetaObject>
#include <QTimer>

namespace cutter {

ActivityWaiters::Awaiter::~Awaiter() {
    // A coroutine dropped while waiting must not be resumed later.
    if (m_id)
        m_waiters.m_waiting.erase(*m_id);
}

void ActivityWaiters::Awaiter::await_suspend(std::coroutine_handle<> handle) {
    m_id = m_waiters.add(handle, m_timeout, &m_signalled);
}

bool ActivityWaiters::Awaiter::await_resume() noexcept {
    m_id.reset();
    return m_signalled;
}

std::uint64_t ActivityWaiters::add(std::coroutine_handle<> handle, std::chrono::milliseconds timeout, bool* signalled) {
    const std::uint64_t id = ++m_nextId;
    m_waiting.emplace(id, Entry{handle, signalled});
    QTimer::singleShot(std::max(timeout, std::chrono::milliseconds(0)), &m_context, [this, id] { wake(id, false); });
    return id;
}

void ActivityWaiters::notify() {
    for (const auto& [id, entry] : m_waiting)
        QMetaObject::invokeMethod(&m_context, [this, id = id] { wake(id, true); }, Qt::QueuedConnection);
}

void ActivityWaiters::wake(std::uint64_t id, bool signalled) {
    const auto it = m_waiting.find(id);
    if (it == m_waiting.end())
        return;
    const Entry entry = it->second;
    m_waiting.erase(it);
    *entry.signalled = signalled;
    entry.handle.resume();
}

} // namespace cutter
