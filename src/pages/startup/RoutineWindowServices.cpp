#include "pages/startup/RoutineWindowServices.h"

namespace pages {
namespace {

shell::NavigationResult WindowGone() { return shell::NavigationResult::Failed(QStringLiteral("The window has closed")); }

} // namespace

QCoro::Task<shell::NavigationResult> RoutineNavigation::NavigateAsync(QString name, shell::NavigationParameters parameters,
                                                                      std::optional<bool> useModalNavigation,
                                                                      bool animated) {
    if (m_ended())
        co_return WindowGone();
    auto navigating = m_window->NavigateAsync(std::move(name), std::move(parameters), useModalNavigation, animated);
    co_return co_await std::move(navigating);
}

QCoro::Task<shell::NavigationResult> RoutineNavigation::GoBackAsync(shell::NavigationParameters parameters) {
    if (m_ended())
        co_return WindowGone();
    auto going = m_window->GoBackAsync(std::move(parameters));
    co_return co_await std::move(going);
}

QCoro::Task<shell::NavigationResult> RoutineNavigation::PopAllPopupsAsync() {
    if (m_ended())
        co_return WindowGone();
    auto popping = m_window->PopAllPopupsAsync();
    co_return co_await std::move(popping);
}

QCoro::Task<> RoutineAlerts::DisplayAlertAsync(QString title, QString message, QString cancelButton) {
    if (m_ended())
        co_return;
    auto showing = m_window->DisplayAlertAsync(std::move(title), std::move(message), std::move(cancelButton));
    co_await std::move(showing);
}

QCoro::Task<bool> RoutineAlerts::DisplayAlertAsync(QString title, QString message, QString acceptButton,
                                                   QString cancelButton) {
    if (m_ended())
        co_return false;
    auto showing = m_window->DisplayAlertAsync(std::move(title), std::move(message), std::move(acceptButton),
                                               std::move(cancelButton));
    const bool accepted = co_await std::move(showing);
    co_return accepted && !m_ended();
}

QCoro::Task<QString> RoutineAlerts::DisplayActionSheetAsync(QString title, QString cancelButton, QString destroyButton,
                                                            QStringList otherButtons) {
    if (m_ended())
        co_return QString();
    auto showing = m_window->DisplayActionSheetAsync(std::move(title), std::move(cancelButton),
                                                     std::move(destroyButton), std::move(otherButtons));
    QString choice = co_await std::move(showing);
    // Dismissed as the window went: no choice, whatever the window answered.
    if (m_ended())
        co_return QString();
    co_return choice;
}

QCoro::Task<std::optional<QString>> RoutineAlerts::DisplayPromptAsync(QString title, QString message, QString accept,
                                                                      QString cancel, QString placeholder,
                                                                      int maxLength, shell::Keyboard keyboard,
                                                                      QString initialValue) {
    if (m_ended())
        co_return std::nullopt;
    auto showing = m_window->DisplayPromptAsync(std::move(title), std::move(message), std::move(accept),
                                                std::move(cancel), std::move(placeholder), maxLength, keyboard,
                                                std::move(initialValue));
    std::optional<QString> typed = co_await std::move(showing);
    if (m_ended())
        co_return std::nullopt;
    co_return typed;
}

} // namespace pages
