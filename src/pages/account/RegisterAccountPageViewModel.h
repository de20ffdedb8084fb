#pragma once
// The registration page's view model: five fields and the terms agreement
// checked all at once, each failing field with its own error text; then the
// account is created (and signed in) through the cloud client and the page
// leaves for the crafting home page, or for the login page when that sign-in
// was refused or failed (a failure is reported). The service's error keys come back translated in one alert. The
// legal documents are offered in the list picker and opened in the browser: pages of the maker's web site
// (shell::WebSites, as the About page's privacy policy).
#include "shell/dialogs/PickerItem.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace cloud {
class IApi;
}
namespace core {
class IPreferences;
}
namespace shell {
class IDialogService;
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace pages {

#define STITCHWORK_ACCOUNT_FIELD(Name)                                                                           \
    Q_PROPERTY(QString Name READ Name WRITE Set##Name NOTIFY Name##Changed)                                      \
public:                                                                                                          \
    QString Name() const { return m_##Name.value_or(QString()); }                                                \
    const std::optional<QString>& Name##Text() const { return m_##Name; }                                        \
    void Set##Name(const QString& value) { Set##Name##Text(value); }                                             \
    void Set##Name##Text(const std::optional<QString>& value) {                                                  \
        SetProperty(m_##Name, value, &RegisterAccountPageViewModel::Name##Changed);                              \
    }                                                                                                            \
    Q_SIGNAL void Name##Changed();                                                                               \
                                                                                                                 \
private:                                                                                                         \
    std::optional<QString> m_##Name;

class RegisterAccountPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    // Texts start as none; the page's entries write "" once typed in and emptied.
    STITCHWORK_ACCOUNT_FIELD(FirstName)
    STITCHWORK_ACCOUNT_FIELD(FirstNameError)
    STITCHWORK_ACCOUNT_FIELD(LastName)
    STITCHWORK_ACCOUNT_FIELD(LastNameError)
    STITCHWORK_ACCOUNT_FIELD(Email)
    STITCHWORK_ACCOUNT_FIELD(EmailError)
    STITCHWORK_ACCOUNT_FIELD(Password)
    STITCHWORK_ACCOUNT_FIELD(PasswordError)
    STITCHWORK_ACCOUNT_FIELD(ConfirmPassword)
    STITCHWORK_ACCOUNT_FIELD(ConfirmPasswordError)
    STITCHWORK_ACCOUNT_FIELD(ConfirmTermsError)
    Q_PROPERTY(bool IsConfirmed READ IsConfirmed WRITE SetIsConfirmed NOTIFY IsConfirmedChanged)
    Q_PROPERTY(bool IsBusy READ IsBusy WRITE SetIsBusy NOTIFY IsBusyChanged)
public:
    static inline const QString HomePath = QStringLiteral("/NavigationPage/CraftingMachineHomePage");
    static inline const QString LoginPath = QStringLiteral("/LoginPage");
    // The legal documents' pages on the web site.
    static inline const QString TermsOfUsePath = QStringLiteral("/terms-of-use");
    static inline const QString PrivacyPolicyPath = QStringLiteral("/privacy-policy");

    // dialogs: the list picker's service (none: the legal documents cannot be offered).
    RegisterAccountPageViewModel(std::shared_ptr<shell::IPageDialogService> pageDialogs,
                                 std::shared_ptr<shell::IAnalytics> analytics,
                                 std::shared_ptr<core::IPreferences> preferences, std::shared_ptr<cloud::IApi> api,
                                 std::shared_ptr<shell::II18n> i18n,
                                 std::shared_ptr<shell::INavigationService> navigation,
                                 std::shared_ptr<shell::IDialogService> dialogs, QObject* parent = nullptr);
    ~RegisterAccountPageViewModel() override;

    QString ScreenName() const override { return QStringLiteral("register"); }

    bool IsConfirmed() const { return m_isConfirmed; }
    void SetIsConfirmed(bool value) {
        SetProperty(m_isConfirmed, value, &RegisterAccountPageViewModel::IsConfirmedChanged);
    }
    bool IsBusy() const { return m_isBusy; }
    void SetIsBusy(bool value) { SetProperty(m_isBusy, value, &RegisterAccountPageViewModel::IsBusyChanged); }

    // ---- commands ----
    Q_INVOKABLE void SignUp();
    Q_INVOKABLE void ShowTerms();

    QCoro::Task<> OnSignUp();
    // Clears and recomputes every error text; true when all fields pass.
    bool Validate();
    QCoro::Task<> OnShowTerms();

signals:
    void IsConfirmedChanged();
    void IsBusyChanged();

private:
    QString Text(const char* key) const;
    void ShowServiceErrors(const QStringList& errors);
    // `path` on the web site as it is configured now; empty when the site is no web address.
    QString LegalAddress(const QString& path) const;
    // Only https addresses leave for the browser, plain http for a loopback host; false when nothing opened.
    static bool OpenLegalAddress(const QString& address);

    std::shared_ptr<shell::IPageDialogService> m_pageDialogs;
    std::shared_ptr<core::IPreferences> m_preferences;
    std::shared_ptr<cloud::IApi> m_api;
    std::shared_ptr<shell::II18n> m_i18n;
    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<shell::IDialogService> m_dialogs;
    bool m_isConfirmed = false;
    bool m_isBusy = false;
    // The picker's rows, kept until the next offer: its view outlives its answer by a turn.
    std::vector<std::unique_ptr<shell::PickerItem>> m_termRows;
};

#undef STITCHWORK_ACCOUNT_FIELD

} // namespace pages
