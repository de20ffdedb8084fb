#pragma once
// Window services as work of one page reaches them: once the page is gone
// (its window may be gone too) they do nothing and answer as if dismissed, so
// a check or download still running never reaches a freed window.
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace editor {

class PageBoundDialogs final : public shell::IPageDialogService {
public:
    PageBoundDialogs(QObject* page, std::shared_ptr<shell::IPageDialogService> dialogs);

    QCoro::Task<> DisplayAlertAsync(QString title, QString message, QString cancelButton) override;
    QCoro::Task<bool> DisplayAlertAsync(QString title, QString message, QString acceptButton,
                                        QString cancelButton) override;
    QCoro::Task<QString> DisplayActionSheetAsync(QString title, QString cancelButton, QString destroyButton,
                                                 QStringList otherButtons) override;
    QCoro::Task<std::optional<QString>> DisplayPromptAsync(QString title, QString message, QString accept,
                                                           QString cancel, QString placeholder, int maxLength,
                                                           shell::Keyboard keyboard, QString initialValue) override;

private:
    QPointer<QObject> m_page;
    std::shared_ptr<shell::IPageDialogService> m_dialogs;
};

class PageBoundNavigation final : public shell::INavigationService {
public:
    // `mayOpenEditor` false: the page's open was given up, so what it read opens no editor.
    PageBoundNavigation(QObject* page, std::shared_ptr<shell::INavigationService> navigation,
                        std::function<bool()> mayOpenEditor = {});

    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters parameters,
                                                       std::optional<bool> useModalNavigation,
                                                       bool animated) override;
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters parameters) override;

private:
    QPointer<QObject> m_page;
    std::shared_ptr<shell::INavigationService> m_navigation;
    std::function<bool()> m_mayOpenEditor;
};

} // namespace editor
