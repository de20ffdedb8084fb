#pragma once
// The window's navigation and alerts as the start-up routine holds them. The
// window's own services go before the application object does, and a routine
// resumed after that (a keyring or cloud answer, an alert dismissed as its
// window goes) must not reach them: once the application is quitting these
// refuse every navigation and show no alert, and an alert that was open
// answers as dismissed (a sheet with no choice).
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"

#include <functional>
#include <memory>

namespace pages {

// True once the routine must not touch the window any more.
using RoutineEnded = std::function<bool()>;

class RoutineNavigation final : public shell::INavigationService {
public:
    RoutineNavigation(std::shared_ptr<shell::INavigationService> window, RoutineEnded ended)
        : m_window(std::move(window)), m_ended(std::move(ended)) {}
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters parameters,
                                                       std::optional<bool> useModalNavigation,
                                                       bool animated) override;
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters parameters) override;
    QCoro::Task<shell::NavigationResult> PopAllPopupsAsync() override;

private:
    std::shared_ptr<shell::INavigationService> m_window;
    RoutineEnded m_ended;
};

class RoutineAlerts final : public shell::IPageDialogService {
public:
    RoutineAlerts(std::shared_ptr<shell::IPageDialogService> window, RoutineEnded ended)
        : m_window(std::move(window)), m_ended(std::move(ended)) {}
    QCoro::Task<> DisplayAlertAsync(QString title, QString message, QString cancelButton) override;
    QCoro::Task<bool> DisplayAlertAsync(QString title, QString message, QString acceptButton,
                                        QString cancelButton) override;
    // A null text when the routine ended meanwhile.
    QCoro::Task<QString> DisplayActionSheetAsync(QString title, QString cancelButton, QString destroyButton,
                                                 QStringList otherButtons) override;
    QCoro::Task<std::optional<QString>> DisplayPromptAsync(QString title, QString message, QString accept,
                                                           QString cancel, QString placeholder, int maxLength,
                                                           shell::Keyboard keyboard, QString initialValue) override;

private:
    std::shared_ptr<shell::IPageDialogService> m_window;
    RoutineEnded m_ended;
};

} // namespace pages
