#pragma once
// Asks before the window closes: a close request is held back while the
// registry's close-project prompt runs; the window closes afterwards unless
// the answer is None. Without a prompt service the window closes at once. A
// prompt that fails keeps the window open (unsaved work stays) and is
// reported to the crash reporter.
#include <QObject>
#include <QCoro/QCoroTask>

#include <functional>

class QWindow;

namespace shell {

class ServiceRegistry;

class CloseRequestHandler final : public QObject {
public:
    // Install it after every other close filter of the window, so it sees the
    // request first. onClose runs when the window is let close.
    CloseRequestHandler(ServiceRegistry& registry, QWindow& window, std::function<void()> onClose = {});
    ~CloseRequestHandler() override;

    bool IsAsking() const { return m_asking; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> AskThenClose();

    ServiceRegistry& m_registry;
    QWindow& m_window;
    std::function<void()> m_onClose;
    bool m_asking = false;
    bool m_letClose = false;
};

} // namespace shell
