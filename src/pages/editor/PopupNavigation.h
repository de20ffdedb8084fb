#pragma once
// How the editor's popups answer: back to their opener, with or without a result.
#include "shell/navigation/NavigationParameters.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoro/QCoroTask>

namespace shell {
class INavigationService;
}

namespace editor::PopupNavigation {

// Takes what it needs by value: the popup's view model may go during the navigation.
QCoro::Task<> GoBack(shell::INavigationService& navigation, shell::NavigationParameters parameters = {});
// Back with the one result the opener reads under key.
QCoro::Task<> GoBack(shell::INavigationService& navigation, const QString& key, const QVariant& value);

// Starts the answer unless the tap repeats one within the guard's second.
template <typename StartAnswer>
void AnswerUnlessRepeated(shell::ClickHandler& clicks, StartAnswer start) {
    if (!clicks.IsDoubleClick())
        shell::FireAndForgetSafeAsync(start());
}

} // namespace editor::PopupNavigation
