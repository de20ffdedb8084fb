#pragma once
// What a view model may implement to take part in navigation.
#include "shell/navigation/NavigationParameters.h"

namespace shell {

// Called once, after the view model is built and before its view is placed.
class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void Initialize(const NavigationParameters& parameters) = 0;
};

class INavigationAware {
public:
    virtual ~INavigationAware() = default;
    // The view became the top one (placed, or revealed by a go-back).
    virtual void OnNavigatedTo(const NavigationParameters& parameters) = 0;
    // The view was covered or left.
    virtual void OnNavigatedFrom(const NavigationParameters& parameters) = 0;
};

} // namespace shell
