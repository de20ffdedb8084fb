#include "shell/platform/CloseRequestHandler.h"

#include "shell/ICloseProjectPrompt.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/platform/GuardedCall.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace shell {

CloseRequestHandler::CloseRequestHandler(ServiceRegistry& registry, QWindow& window, std::function<void()> onClose)
    : m_registry(registry), m_window(window), m_onClose(std::move(onClose)) {
    m_window.installEventFilter(this);
}

CloseRequestHandler::~CloseRequestHandler() { m_window.removeEventFilter(this); }

bool CloseRequestHandler::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window || event->type() != QEvent::Close)
        return false;
    if (m_asking) {
        event->ignore();
        return true;
    }
    if (!m_letClose && m_registry.tryResolve<ICloseProjectPrompt>()) {
        event->ignore();
        m_asking = true;
        FireAndForgetSafeAsync(AskThenClose());
        return true;
    }
    m_letClose = false;
    if (m_onClose)
        m_onClose();
    return false;
}

QCoro::Task<> CloseRequestHandler::AskThenClose() {
    QPointer<CloseRequestHandler> self(this);
    std::optional<SelectedActionForCloseProject> answer;
    try {
        auto prompt = m_registry.resolve<ICloseProjectPrompt>();
        QCoro::Task<SelectedActionForCloseProject> asking = prompt->ShowClosePopup();
        const SelectedActionForCloseProject chosen = co_await std::move(asking);
        answer = chosen;
    } catch (...) {
        // The window stays open: closing would lose the unsaved work.
        ReportHandlerFailure("ClosePrompt", std::current_exception());
    }
    if (!self)
        co_return;
    m_asking = false;
    if (!answer || *answer == SelectedActionForCloseProject::None)
        co_return;
    m_letClose = true;
    // Queued: an answer given at once arrives inside the first close event,
    // where the window ignores another close.
    QMetaObject::invokeMethod(
        &m_window,
        [self] {
            if (self)
                self->m_window.close();
        },
        Qt::QueuedConnection);
}

} // namespace shell
