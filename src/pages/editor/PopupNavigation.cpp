#include "pages/editor/PopupNavigation.h"

#include "shell/navigation/INavigationService.h"

namespace editor::PopupNavigation {

QCoro::Task<> GoBack(shell::INavigationService& navigation, shell::NavigationParameters parameters) {
    const shell::NavigationResult result = co_await navigation.GoBackAsync(std::move(parameters));
    Q_UNUSED(result);
}

QCoro::Task<> GoBack(shell::INavigationService& navigation, const QString& key, const QVariant& value) {
    shell::NavigationParameters parameters;
    parameters.Add(key, value);
    return GoBack(navigation, std::move(parameters));
}

} // namespace editor::PopupNavigation
