#pragma once
// The loading page's view model; the start-up routine that routes onwards
// from here builds on it.
#include "shell/viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>

namespace pages {

class LoadingPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
public:
    using shell::ViewModelBase::ViewModelBase;
};

} // namespace pages
