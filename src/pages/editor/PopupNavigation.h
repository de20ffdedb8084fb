#pragma once
// How the editor's popups answer: back to their opener, with or without a result.
#include "shell/navigation/NavigationParameters.h"

#include <QCoro/QCoroTask>

namespace shell {
class INavigationService;
}

namespace editor::PopupNavigation {

// Takes what it needs by value: the popup's view model may go during the navigation.
QCoro::Task<> GoBack(shell::INavigationService& navigation, shell::NavigationParameters parameters = {});

} // namespace editor::PopupNavigation
