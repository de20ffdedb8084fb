#pragma once
// Dialogs by registered name, awaited for their result parameters.
#include "shell/navigation/NavigationParameters.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <utility>

namespace shell {

// Lets the caller of ShowDialogAsync close the dialog it opened, as if its
// backdrop had been tapped (dismissed, no parameters). Before the dialog
// shows and after it has gone, Close does nothing.
class DialogCloser {
public:
    void Close() {
        if (auto close = std::exchange(m_close, nullptr))
            close();
    }
    bool IsOpen() const { return bool(m_close); }
    // The dialog service's part: how to close the dialog while it is open,
    // null once it has gone.
    void Bind(std::function<void()> close) { m_close = std::move(close); }

private:
    std::function<void()> m_close;
};

struct DialogResult {
    NavigationParameters Parameters;
    // Set when the dialog could not be made.
    QString Exception;
    // Closed without an answer (backdrop tap) or ended with its window.
    bool Dismissed = false;
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // closer, when given, can close the dialog while it is open.
    virtual QCoro::Task<DialogResult> ShowDialogAsync(QString name, NavigationParameters parameters = {},
                                                      std::shared_ptr<DialogCloser> closer = nullptr) = 0;

    // The callback always runs once, also when the dialog cannot be made.
    void ShowDialog(const QString& name, const NavigationParameters& parameters,
                    std::function<void(const DialogResult&)> callback);
};

} // namespace shell
