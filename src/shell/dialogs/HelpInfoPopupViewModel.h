#pragma once
// The editor's help-info popup ("HelpInfoPopup"): one OK button; it has the
// help mode of every view model.
#include "shell/dialogs/IDialogAware.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace shell {

class HelpInfoPopupViewModel : public BindableBaseEx, public IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
public:
    explicit HelpInfoPopupViewModel(std::shared_ptr<INavigationService> navigation, QObject* parent = nullptr);

    // The parameter is ignored.
    Q_INVOKABLE void OkButtonCommand(const QVariant& = {}) { RequestClose({}); }
    void OnDialogOpened(const NavigationParameters&) override {}

private:
    std::shared_ptr<INavigationService> m_navigationOwner;
};

} // namespace shell
