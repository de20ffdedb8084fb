#pragma once
// Navigation by registered name. "/A" makes A the only page, "/NavigationPage/A/B"
// a stack [A, B] inside a navigation container; a name without "/" is pushed:
// onto the container's stack, else as a modal page; popups go over both.
#include "shell/navigation/NavigationParameters.h"
#include "shell/navigation/NavigationResult.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace shell {

class INavigationService {
public:
    virtual ~INavigationService() = default;
    virtual QCoro::Task<NavigationResult> NavigateAsync(QString name, NavigationParameters parameters = {},
                                                        std::optional<bool> useModalNavigation = std::nullopt,
                                                        bool animated = true) = 0;
    // Closes the window's top entry and hands the parameters to the one revealed.
    virtual QCoro::Task<NavigationResult> GoBackAsync(NavigationParameters parameters = {}) = 0;
    // Closes every popup of the window at once; the entry revealed hears OnNavigatedTo without parameters.
    virtual QCoro::Task<NavigationResult> PopAllPopupsAsync() {
        co_return NavigationResult::Failed(QStringLiteral("No popup layer"));
    }
};

} // namespace shell
