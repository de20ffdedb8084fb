#include "shell/helpers/PageDialogServiceExtension.h"

#include <QCoreApplication>
#include <QThread>

#include <coroutine>

namespace shell {

namespace {

// Resumes the awaiting coroutine on the UI thread.
struct ResumeOnUiThread {
    bool await_ready() const noexcept {
        QCoreApplication* app = QCoreApplication::instance();
        return !app || QThread::currentThread() == app->thread();
    }
    void await_suspend(std::coroutine_handle<> handle) const {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(IPageDialogService& dialog, QString title,
                                                                        QString message, QString cancel) {
    ResumeOnUiThread uiThread;
    co_await uiThread;
    QCoro::Task<> alert = dialog.DisplayAlertAsync(title, message, cancel);
    co_await alert;
}

} // namespace shell
