#pragma once
// The contract of a dialog's view model: it is told when it opens and closes,
// may refuse to close, and closes itself through the installed RequestClose.
#include "shell/navigation/NavigationParameters.h"

#include <functional>

namespace shell {

class IDialogAware {
public:
    virtual ~IDialogAware() = default;
    virtual bool CanCloseDialog() { return true; }
    virtual void OnDialogClosed() {}
    virtual void OnDialogOpened(const NavigationParameters& parameters) = 0;

    // Installed by the dialog service while the dialog is open.
    std::function<void(const NavigationParameters&)> RequestClose = [](const NavigationParameters&) {};
};

} // namespace shell
