#pragma once
// Dialogs by registered name, awaited for their result parameters.
#include "shell/navigation/NavigationParameters.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace shell {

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
    virtual QCoro::Task<DialogResult> ShowDialogAsync(QString name, NavigationParameters parameters = {}) = 0;

    // The callback always runs once, also when the dialog cannot be made.
    void ShowDialog(const QString& name, const NavigationParameters& parameters,
                    std::function<void(const DialogResult&)> callback);
};

} // namespace shell
