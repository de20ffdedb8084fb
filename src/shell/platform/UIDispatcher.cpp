#include "shell/platform/UIDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace shell::UIDispatcher {

void Execute(const std::function<void()>& action) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        action();
        return;
    }
    QMetaObject::invokeMethod(app, action, Qt::BlockingQueuedConnection);
}

} // namespace shell::UIDispatcher
