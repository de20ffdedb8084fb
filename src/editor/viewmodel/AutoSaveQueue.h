#pragma once
// One worker that runs the editor's autosave writes in the order they were
// posted. A write posted under a key replaces the one still waiting under the
// same key, so a burst of edits costs one write; Wait blocks until everything
// posted so far has run. A failing job is reported and the queue goes on.
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace editor {

class AutoSaveQueue {
public:
    using Job = std::function<void()>;

    AutoSaveQueue();
    // Runs what is queued, then ends the worker: no posted write is lost.
    ~AutoSaveQueue();
    AutoSaveQueue(const AutoSaveQueue&) = delete;
    AutoSaveQueue& operator=(const AutoSaveQueue&) = delete;

    void Post(const QString& key, Job job);
    void Wait();
    // How many jobs have run (replaced ones not counted).
    int Completed() const;

private:
    struct Entry {
        QString key;
        Job job;
    };
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Entry> m_queue;
    bool m_running = false;
    bool m_stopping = false;
    int m_completed = 0;
    std::thread m_worker;
};

} // namespace editor
