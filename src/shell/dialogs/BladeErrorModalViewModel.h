#pragma once
// The blade-error notice ("BladeErrorModal"): closes on OK or when
// BladeErrorEvent is published, with an empty parameter set either way.
#include "shell/dialogs/IDialogAware.h"
#include "shell/events/EventAggregator.h"
#include "shell/viewmodels/BindableBase.h"

#include <QtQml/qqmlregistration.h>

namespace shell {

class BladeErrorModalViewModel : public BindableBase, public IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
public:
    // Subscribes for as long as this view model lives.
    explicit BladeErrorModalViewModel(EventAggregator& events, QObject* parent = nullptr);

    Q_INVOKABLE void BtnOk() { CloseDialog(); }
    void CloseDialog() { RequestClose(NavigationParameters()); }
    void OnDialogOpened(const NavigationParameters&) override {}
};

} // namespace shell
