#pragma once
// The login page's view model: signs in with the cloud account's e-mail and
// password, remembers the e-mail, marks the introduction as seen and leaves
// for the crafting home page; a refused sign-in or a failed exchange ends in an
// alert. After each sign-in a staff check runs on a worker and stores the
// tester flag "IsQAToggleVisible" (no page shows the switch here).
#include "shell/viewmodels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace cloud {
class IApi;
class IAuth;
class ISecureStorage;
} // namespace cloud
namespace core {
class IPreferences;
}
namespace shell {
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace pages {

// When the staff check asks after a sign-in, and how long it waits for the record.
struct StaffCheckTimings {
    std::chrono::milliseconds delay{5000};
    int limitMs = 3000;
};

class LoginPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString Email READ Email WRITE SetEmail NOTIFY EmailChanged)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword NOTIFY PasswordChanged)
    Q_PROPERTY(bool IsBusy READ IsBusy WRITE SetIsBusy NOTIFY IsBusyChanged)
    Q_PROPERTY(bool UseStagingEnvironment READ UseStagingEnvironment WRITE SetUseStagingEnvironment NOTIFY
                   UseStagingEnvironmentChanged)
    Q_PROPERTY(bool IsQAToggleVisible READ IsQAToggleVisible NOTIFY IsQAToggleVisibleChanged)
public:
    // Boolean preference read by start-up routing: true (absent) opens the introduction.
    static inline const QString ShowIntroKey = QStringLiteral("ShowIntro");
    static inline const QString HomePath = QStringLiteral("/NavigationPage/CraftingMachineHomePage");

    LoginPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                       std::shared_ptr<shell::INavigationService> navigation,
                       std::shared_ptr<shell::IPageDialogService> pageDialogs, std::shared_ptr<shell::II18n> i18n,
                       std::shared_ptr<cloud::IApi> api, std::shared_ptr<cloud::IAuth> auth,
                       std::shared_ptr<cloud::ISecureStorage> secureStorage,
                       std::shared_ptr<core::IPreferences> preferences, StaffCheckTimings staffCheck = {},
                       QObject* parent = nullptr);

    QString ScreenName() const override { return QStringLiteral("login"); }
    // Reports the screen, then pre-fills the e-mail (InitializeAsync, not waited for).
    void Initialize(const shell::NavigationParameters& parameters) override;
    QCoro::Task<> InitializeAsync();

    // Null stays null, as the page's empty entry would write "".
    QString Email() const { return m_email.value_or(QString()); }
    const std::optional<QString>& EmailText() const { return m_email; }
    void SetEmail(const QString& value) { SetEmailText(value); }
    void SetEmailText(const std::optional<QString>& value);
    QString Password() const { return m_password.value_or(QString()); }
    const std::optional<QString>& PasswordText() const { return m_password; }
    void SetPassword(const QString& value) { SetPasswordText(value); }
    void SetPasswordText(const std::optional<QString>& value);
    bool IsBusy() const { return m_isBusy; }
    void SetIsBusy(bool value) { SetProperty(m_isBusy, value, &LoginPageViewModel::IsBusyChanged); }
    bool UseStagingEnvironment() const;
    void SetUseStagingEnvironment(bool value);
    bool IsQAToggleVisible() const;

    // ---- commands ----
    Q_INVOKABLE void EmailCompleted() { OnEmailCompleted(); }
    // Runs the sign-in; a second press while one runs starts another (the page disables the button).
    Q_INVOKABLE void Login();
    // The password-reset page of the account service in use, read at each call.
    Q_INVOKABLE QString ForgotPasswordAddress() const;

    void OnEmailCompleted();
    QCoro::Task<> OnLoginAsync();
    // Starts the staff check on a worker and returns at once.
    void UpdateIsQAToggleVisibleFlagAfterDelay();

signals:
    void EmailChanged();
    void PasswordChanged();
    void IsBusyChanged();
    void UseStagingEnvironmentChanged();
    void IsQAToggleVisibleChanged();

private:
    QCoro::Task<> ShowAlert(QString message);

    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<shell::IPageDialogService> m_pageDialogs;
    std::shared_ptr<shell::II18n> m_i18n;
    std::shared_ptr<cloud::IApi> m_api;
    std::shared_ptr<cloud::IAuth> m_auth;
    std::shared_ptr<cloud::ISecureStorage> m_secureStorage;
    std::shared_ptr<core::IPreferences> m_preferences;
    StaffCheckTimings m_staffCheck;
    bool m_isBusy = false;
    std::optional<QString> m_email;
    std::optional<QString> m_password;
};

} // namespace pages
