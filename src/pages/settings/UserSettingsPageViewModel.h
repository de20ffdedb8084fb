#pragma once
// The user settings page's view model: shows the signed-in account's e-mail
// (the account service's record, else the cloud's current-user record) and
// signs out: unsaved work in the editor is first offered for saving, as
// leaving the editor asks; then the session and most preferences are cleared,
// the window title emptied and the login page becomes the only page.
#include "cloud/account/AccountRecords.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace cloud {
class IApi;
class IAuth;
} // namespace cloud
namespace shell {
class ICloseProjectPrompt;
class INavigationService;
class IWindowsToolbarTitleService;
} // namespace shell

namespace pages {

// QML name: Email stands for the page's User.Email (empty while there is no record).
class UserSettingsPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString Email READ Email NOTIFY UserChanged)
    Q_PROPERTY(shell::Command* Logout READ Logout CONSTANT)
public:
    static inline const QString LoginPath = QStringLiteral("/LoginPage");

    // windowTitle may be none (no window-title service): the title is then
    // left alone; closePrompt may be none: nothing is asked before signing out.
    UserSettingsPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                              std::shared_ptr<shell::INavigationService> navigation, std::shared_ptr<cloud::IApi> api,
                              std::shared_ptr<cloud::IAuth> auth,
                              std::shared_ptr<shell::IWindowsToolbarTitleService> windowTitle,
                              std::shared_ptr<shell::ICloseProjectPrompt> closePrompt = nullptr,
                              QObject* parent = nullptr);

    QString ScreenName() const override { return QStringLiteral("user_settings"); }
    // Reports the screen, then loads the user (InitializeAsync, not waited for).
    void Initialize(const shell::NavigationParameters& parameters) override;
    QCoro::Task<> InitializeAsync();

    const std::optional<cloud::User>& User() const { return m_user; }
    void SetUser(std::optional<cloud::User> user);
    QString Email() const { return m_user ? m_user->Email : QString(); }
    shell::Command* Logout() const { return m_logout; }

    QCoro::Task<> OnLogout();

signals:
    void UserChanged();

private:
    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<cloud::IApi> m_api;
    std::shared_ptr<cloud::IAuth> m_auth;
    std::shared_ptr<shell::IWindowsToolbarTitleService> m_windowTitle;
    std::shared_ptr<shell::ICloseProjectPrompt> m_closePrompt;
    std::optional<cloud::User> m_user;
    shell::Command* m_logout = nullptr;
};

} // namespace pages
