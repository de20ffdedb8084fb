#include "shell/helpers/ActionExtensions.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace shell {

Debouncer::Debouncer(int milliseconds) : m_timer(new QTimer) {
    m_timer->setSingleShot(true);
    m_timer->setInterval(milliseconds);
    QObject::connect(m_timer, &QTimer::timeout, [this] { Fire(); });
    if (QCoreApplication* app = QCoreApplication::instance())
        m_timer->moveToThread(app->thread());
}

Debouncer::~Debouncer() {
    m_timer->disconnect();
    if (m_timer->thread() == QThread::currentThread())
        delete m_timer;
    else
        m_timer->deleteLater();
}

void Debouncer::Schedule(std::function<void()> run) {
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(run);
    }
    if (m_timer->thread() == QThread::currentThread())
        m_timer->start();
    else
        QMetaObject::invokeMethod(m_timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void Debouncer::Fire() {
    std::function<void()> run;
    {
        std::lock_guard lock(m_mutex);
        run = std::exchange(m_pending, nullptr);
    }
    if (run)
        run();
}

std::function<void()> ActionExtensions::Debounce(std::function<void()> action, int milliseconds) {
    auto debouncer = std::make_shared<Debouncer>(milliseconds);
    return [debouncer, action = std::move(action)]() { debouncer->Schedule(action); };
}

} // namespace shell
