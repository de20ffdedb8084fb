#pragma once
// A navigation service that goes nowhere: every request fails.
#include "shell/navigation/INavigationService.h"

namespace {

struct NoNavigation final : shell::INavigationService {
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString, shell::NavigationParameters, std::optional<bool>,
                                                       bool) override {
        co_return shell::NavigationResult::Failed(QStringLiteral("none"));
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters) override {
        co_return shell::NavigationResult::Failed(QStringLiteral("none"));
    }
};

} // namespace
