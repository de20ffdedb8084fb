#include "editor/viewmodel/AutoSaveQueue.h"

#include "shell/crash/ICrashReporter.h"

#include <QDebug>

#include <exception>

namespace editor {

AutoSaveQueue::AutoSaveQueue() : m_worker([this] { Run(); }) {}

AutoSaveQueue::~AutoSaveQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void AutoSaveQueue::Post(const QString& key, Job job) {
    {
        std::lock_guard lock(m_mutex);
        // Only the newest waiting job of a key is kept; an older one of
        // another key stays ahead of it.
        if (!m_queue.empty() && m_queue.back().key == key)
            m_queue.back().job = std::move(job);
        else
            m_queue.push_back({key, std::move(job)});
    }
    m_changed.notify_all();
}

void AutoSaveQueue::Wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_running; });
}

int AutoSaveQueue::Completed() const {
    std::lock_guard lock(m_mutex);
    return m_completed;
}

void AutoSaveQueue::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        try {
            entry.job();
        } catch (const std::exception& error) {
            qWarning() << "An autosave was not written:" << error.what();
            if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
                reporter->TrackError(QStringLiteral("Autosave: %1").arg(QString::fromUtf8(error.what())));
        }
        lock.lock();
        m_running = false;
        ++m_completed;
        m_changed.notify_all();
    }
}

} // namespace editor
