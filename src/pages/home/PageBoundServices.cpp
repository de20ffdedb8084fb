#include "pages/home/PageBoundServices.h"

namespace editor {
namespace {

const QString PageGone = QStringLiteral("The page is gone");
const QString OpenGivenUp = QStringLiteral("The open was given up");

} // namespace

PageBoundDialogs::PageBoundDialogs(QObject* page, std::shared_ptr<shell::IPageDialogService> dialogs)
    : m_page(page), m_dialogs(std::move(dialogs)) {}

QCoro::Task<> PageBoundDialogs::DisplayAlertAsync(QString title, QString message, QString cancelButton) {
    if (!m_page || !m_dialogs)
        co_return;
    QCoro::Task<> alert = m_dialogs->DisplayAlertAsync(title, message, cancelButton);
    co_await std::move(alert);
}

QCoro::Task<bool> PageBoundDialogs::DisplayAlertAsync(QString title, QString message, QString acceptButton,
                                                      QString cancelButton) {
    if (!m_page || !m_dialogs)
        co_return false;
    QCoro::Task<bool> alert = m_dialogs->DisplayAlertAsync(title, message, acceptButton, cancelButton);
    const bool accepted = co_await std::move(alert);
    co_return accepted;
}

QCoro::Task<QString> PageBoundDialogs::DisplayActionSheetAsync(QString title, QString cancelButton,
                                                               QString destroyButton, QStringList otherButtons) {
    if (!m_page || !m_dialogs)
        co_return cancelButton;
    QCoro::Task<QString> sheet = m_dialogs->DisplayActionSheetAsync(title, cancelButton, destroyButton, otherButtons);
    const QString chosen = co_await std::move(sheet);
    co_return chosen;
}

QCoro::Task<std::optional<QString>> PageBoundDialogs::DisplayPromptAsync(QString title, QString message,
                                                                         QString accept, QString cancel,
                                                                         QString placeholder, int maxLength,
                                                                         shell::Keyboard keyboard,
                                                                         QString initialValue) {
    if (!m_page || !m_dialogs)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> prompt = m_dialogs->DisplayPromptAsync(
        title, message, accept, cancel, placeholder, maxLength, keyboard, initialValue);
    const std::optional<QString> answer = co_await std::move(prompt);
    co_return answer;
}

PageBoundNavigation::PageBoundNavigation(QObject* page, std::shared_ptr<shell::INavigationService> navigation,
                                         std::function<bool()> mayOpenEditor)
    : m_page(page), m_navigation(std::move(navigation)), m_mayOpenEditor(std::move(mayOpenEditor)) {}

QCoro::Task<shell::NavigationResult> PageBoundNavigation::NavigateAsync(QString name,
                                                                       shell::NavigationParameters parameters,
                                                                       std::optional<bool> useModalNavigation,
                                                                       bool animated) {
    if (!m_page || !m_navigation)
        co_return shell::NavigationResult::Failed(PageGone);
    if (m_mayOpenEditor && name.endsWith(QLatin1String("CraftingMachineCanvasPage")) && !m_mayOpenEditor())
        co_return shell::NavigationResult::Failed(OpenGivenUp);
    QCoro::Task<shell::NavigationResult> navigating =
        m_navigation->NavigateAsync(name, parameters, useModalNavigation, animated);
    const shell::NavigationResult result = co_await std::move(navigating);
    co_return result;
}

QCoro::Task<shell::NavigationResult> PageBoundNavigation::GoBackAsync(shell::NavigationParameters parameters) {
    if (!m_page || !m_navigation)
        co_return shell::NavigationResult::Failed(PageGone);
    QCoro::Task<shell::NavigationResult> back = m_navigation->GoBackAsync(parameters);
    const shell::NavigationResult result = co_await std::move(back);
    co_return result;
}

} // namespace editor
