#include "pages/account/RegisterAccountPageViewModel.h"

#include "cloud/IApi.h"
#include "cloud/account/ApiErrorsException.h"
#include "cloud/connectivity/LoopbackCloud.h"
#include "controls/picker/PickerDialogRequest.h"
#include "pages/account/AccountValidation.h"
#include "shell/II18n.h"
#include "shell/config/WebSites.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/LayoutServices.h"
#include "shell/helpers/OpenUrl.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

namespace pages {

using RegisterVM = RegisterAccountPageViewModel;

namespace {

std::optional<QString> Trimmed(const std::optional<QString>& text) {
    return text ? std::optional<QString>(text->trimmed()) : std::nullopt;
}

bool IsEmpty(const std::optional<QString>& text) { return !text || text->isEmpty(); }

} // namespace

RegisterVM::RegisterAccountPageViewModel(std::shared_ptr<shell::IPageDialogService> pageDialogs,
                                 std::shared_ptr<shell::IAnalytics> analytics,
                                 std::shared_ptr<core::IPreferences> preferences, std::shared_ptr<cloud::IApi> api,
                                 std::shared_ptr<shell::II18n> i18n,
                                 std::shared_ptr<shell::INavigationService> navigation,
                                 std::shared_ptr<shell::IDialogService> dialogs, QObject* parent)
    : shell::ViewModelBase(std::move(analytics), parent), m_pageDialogs(std::move(pageDialogs)),
      m_preferences(std::move(preferences)), m_api(std::move(api)), m_i18n(std::move(i18n)),
      m_navigation(std::move(navigation)), m_dialogs(std::move(dialogs)) {}

RegisterVM::~RegisterAccountPageViewModel() = default;

QString RegisterVM::Text(const char* key) const { return m_i18n->GetString(QString::fromLatin1(key)); }

bool RegisterVM::Validate() {
    for (auto clear : {&RegisterVM::SetConfirmTermsErrorText, &RegisterVM::SetConfirmPasswordErrorText, &RegisterVM::SetPasswordErrorText,
                       &RegisterVM::SetEmailErrorText, &RegisterVM::SetLastNameErrorText, &RegisterVM::SetFirstNameErrorText})
        (this->*clear)(std::nullopt);
    bool valid = true;
    const auto fail = [&](void (RegisterVM::*set)(const std::optional<QString>&), const char* key) {
        (this->*set)(Text(key));
        valid = false;
    };

    SetFirstNameText(Trimmed(FirstNameText()));
    if (IsEmpty(FirstNameText()))
        fail(&RegisterVM::SetFirstNameErrorText, "register_account_first_name_required");
    SetLastNameText(Trimmed(LastNameText()));
    if (IsEmpty(LastNameText()))
        fail(&RegisterVM::SetLastNameErrorText, "register_account_last_name_required");

    SetEmailText(Trimmed(EmailText()));
    if (IsEmpty(EmailText()))
        fail(&RegisterVM::SetEmailErrorText, "register_account_email_required");
    else if (!AccountValidation::IsValidEmail(*EmailText()))
        fail(&RegisterVM::SetEmailErrorText, "register_account_invalid_email");

    if (IsEmpty(PasswordText()))
        fail(&RegisterVM::SetPasswordErrorText, "register_account_password_required");
    else if (!AccountValidation::validatePassword(*PasswordText()))
        fail(&RegisterVM::SetPasswordErrorText, "register_password_requirements_new");
    else if (PasswordText() != ConfirmPasswordText()) // none differs from every text, "" included
        fail(&RegisterVM::SetConfirmPasswordErrorText, "register_account_password_must_match");

    if (!IsConfirmed())
        fail(&RegisterVM::SetConfirmTermsErrorText, "register_account_confirm_terms");
    return valid;
}

void RegisterVM::SignUp() { shell::FireAndForgetSafeAsync(OnSignUp()); }

QCoro::Task<> RegisterVM::OnSignUp() {
    const QPointer<RegisterVM> self(this);
    const auto api = m_api;
    const auto navigation = m_navigation;
    SetIsBusy(true);
    try {
        if (Validate()) {
            auto registering =
                api->RegisterAsync(FirstName(), LastName(), Email(), Password(), ConfirmPassword());
            std::optional<QString> signInFailure;
            try {
                co_await std::move(registering);
            } catch (const cloud::ApiErrorsException&) {
                throw;
            } catch (const std::exception& error) {
                // Only the sign-in after the account was made fails this way: the account stands.
                signInFailure = QString::fromUtf8(error.what());
            }
            if (self)
                Analytics().TrackEvent(QStringLiteral("sign_up"), {});
            if (signInFailure) {
                if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
                    reporter->TrackError(*signInFailure);
            }
            // The automatic sign-in is not reported: without a session the home page cannot work.
            const QString path = api->SessionToken().isEmpty() ? LoginPath : HomePath;
            co_await navigation->NavigateAsync(path);
        }
    } catch (const cloud::ApiErrorsException& error) {
        if (self)
            self->ShowServiceErrors(error.Errors());
    } catch (...) {
        // Not ours to report (the command's runner does); the form is usable again.
        if (self)
            self->SetIsBusy(false);
        throw;
    }
    if (self)
        self->SetIsBusy(false);
}

void RegisterVM::ShowServiceErrors(const QStringList& errors) {
    const QString title = Text("IAM_signup_error_title");
    const QString ok = Text("ok_button");
    QString message;
    if (errors.isEmpty()) {
        message = Text("IAM_unable_to_signup_now");
    } else {
        QStringList texts;
        for (const QString& key : errors)
            texts << m_i18n->GetString(key);
        message = texts.join(QStringLiteral("\r\n"));
    }
    // Not waited for: the form is usable again while the alert shows.
    shell::FireAndForgetSafeAsync(m_pageDialogs->DisplayAlertAsync(title, message, ok));
}

void RegisterVM::ShowTerms() { shell::FireAndForgetSafeAsync(OnShowTerms()); }

QCoro::Task<> RegisterVM::OnShowTerms() {
    if (!m_dialogs)
        co_return;
    const QPointer<RegisterVM> self(this);
    const auto dialogs = m_dialogs;
    const QString terms = Text("terms");
    const QString privacy = Text("about_privacy_policy");
    m_termRows.clear();
    m_termRows.push_back(std::make_unique<shell::PickerItem>(terms));
    m_termRows.push_back(std::make_unique<shell::PickerItem>(privacy));
    const shell::PickerItems rows{m_termRows[0].get(), m_termRows[1].get()};
    auto choosing = controls::PickerDialogRequest::ChooseAsync(*dialogs, rows);
    shell::PickerItem* chosen = co_await std::move(choosing);
    if (!self || !chosen)
        co_return;
    const QString address = LegalAddress(chosen->Text() == privacy ? PrivacyPolicyPath : TermsOfUsePath);
    if (!OpenLegalAddress(address)) {
        QCoro::Task<> telling = shell::OpenUrl::TellNotOpened(address, m_pageDialogs, m_i18n);
        co_await std::move(telling);
    }
}

QString RegisterVM::LegalAddress(const QString& path) const {
    return shell::LayoutServices::SitePage(shell::WebSites::Resolve(m_preferences.get()).ServiceWebsiteUrl, path);
}

bool RegisterVM::OpenLegalAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https") ||
                        (scheme == QLatin1String("http") && cloud::LoopbackCloud::IsLoopbackHost(url.host()));
    if (!url.isValid() || url.host().isEmpty() || !secure) {
        qWarning().noquote() << "Refused to open a legal document at an address that is not https:" << address;
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace pages
