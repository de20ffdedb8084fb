#pragma once
// Closes a popup by going back with its result, without waiting for the navigation.
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <memory>

namespace pages {

inline void StartGoingBack(std::shared_ptr<shell::INavigationService> navigation,
                           shell::NavigationParameters parameters) {
    auto back = [](std::shared_ptr<shell::INavigationService> navigation,
                   shell::NavigationParameters parameters) -> QCoro::Task<> {
        co_await navigation->GoBackAsync(std::move(parameters));
    };
    shell::FireAndForgetSafeAsync(back(std::move(navigation), std::move(parameters)));
}

} // namespace pages
