#include "pages/account/LoginPageViewModel.h"

#include "cloud/IApi.h"
#include "cloud/ISecureStorage.h"
#include "cloud/account/AccountRecords.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/secure/IAuth.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "core/IPreferences.h"
#include "pages/settings/EmployeeAccountCheck.h"
#include "pages/startup/UnkeptSignInNotice.h"
#include "shell/II18n.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/preferences/PreferencesExtensions.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace pages {

using LoginVM = LoginPageViewModel;

LoginVM::LoginPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                       std::shared_ptr<shell::INavigationService> navigation,
                       std::shared_ptr<shell::IPageDialogService> pageDialogs, std::shared_ptr<shell::II18n> i18n,
                       std::shared_ptr<cloud::IApi> api, std::shared_ptr<cloud::IAuth> auth,
                       std::shared_ptr<cloud::ISecureStorage> secureStorage,
                       std::shared_ptr<core::IPreferences> preferences, StaffCheckTimings staffCheck,
                       QObject* parent)
    : shell::ViewModelBase(std::move(analytics), parent), m_navigation(std::move(navigation)),
      m_pageDialogs(std::move(pageDialogs)), m_i18n(std::move(i18n)), m_api(std::move(api)), m_auth(std::move(auth)),
      m_secureStorage(std::move(secureStorage)), m_preferences(std::move(preferences)), m_staffCheck(staffCheck) {}

void LoginVM::Initialize(const shell::NavigationParameters& parameters) {
    shell::ViewModelBase::Initialize(parameters);
    shell::FireAndForgetSafeAsync(InitializeAsync());
}

QCoro::Task<> LoginVM::InitializeAsync() {
    const QPointer<LoginVM> self(this);
    const auto storage = m_secureStorage;
    auto reading = storage->GetAsync(cloud::SecureStorageExtensions::Email);
    const std::optional<QString> stored = co_await std::move(reading);
    if (self && stored)
        self->SetEmailText(*stored);
}

void LoginVM::SetEmailText(const std::optional<QString>& value) { SetProperty(m_email, value, &LoginVM::EmailChanged); }

void LoginVM::SetPasswordText(const std::optional<QString>& value) {
    SetProperty(m_password, value, &LoginVM::PasswordChanged);
}

bool LoginVM::UseStagingEnvironment() const { return cloud::UseStagingEnvironment(*m_preferences); }

QString LoginVM::ForgotPasswordAddress() const { return cloud::ApiConfig(m_preferences).FORGOT_PASSWORD_URL(); }

void LoginVM::SetUseStagingEnvironment(bool value) {
    m_preferences->Set(QString::fromLatin1(cloud::UseStagingEnvironmentKey), value);
    // Written straight to the store: raised on every write.
    RaisePropertyChanged("UseStagingEnvironment");
}

bool LoginVM::IsQAToggleVisible() const { return shell::PreferencesExtensions::GetIsQAToggleVisible(*m_preferences); }

void LoginVM::OnEmailCompleted() {
    if (m_email)
        SetEmailText(m_email->trimmed());
}

void LoginVM::Login() { shell::FireAndForgetSafeAsync(OnLoginAsync()); }

QCoro::Task<> LoginVM::ShowAlert(QString message) {
    const auto dialogs = m_pageDialogs;
    const auto i18n = m_i18n;
    co_await dialogs->DisplayAlertAsync(i18n->GetString(QStringLiteral("login_error_title")), message,
                                        i18n->GetString(QStringLiteral("ok_button")));
}

QCoro::Task<> LoginVM::OnLoginAsync() {
    const QPointer<LoginVM> self(this);
    // The page may go while a step waits: the services stay with the run.
    const auto api = m_api;
    const auto auth = m_auth;
    const auto storage = m_secureStorage;
    const auto navigation = m_navigation;
    const auto i18n = m_i18n;
    SetIsBusy(true);
    bool failed = false;
    QString failure;
    try {
        OnEmailCompleted();
        auto signingIn = api->Login(Email(), Password());
        // Absent fields go as absent: the service's answer decides.
        const bool accepted = co_await std::move(signingIn);
        if (!self)
            co_return;
        if (!accepted) {
            SetIsBusy(false);
            auto alerting = ShowAlert(i18n->GetString(QStringLiteral("error_login_email_missing")));
            co_await std::move(alerting);
            if (self)
                self->SetPasswordText(std::nullopt);
            co_return;
        }
        m_preferences->Set(ShowIntroKey, false);
        auto refreshing = auth->GetUserAsync(true);
        co_await std::move(refreshing);
        if (!self)
            co_return;
        UpdateIsQAToggleVisibleFlagAfterDelay();
        Analytics().TrackEvent(QStringLiteral("login"), {});
        auto storing = storage->SetAsync(cloud::SecureStorageExtensions::Email, Email());
        co_await std::move(storing);
        if (!self)
            co_return;
        // A keyring first found missing by this sign-in is said here.
        auto telling = TellOnceIfTheSignInIsNotKept(storage, m_pageDialogs, i18n);
        co_await std::move(telling);
        if (!self)
            co_return;
        // IsBusy stays set: the page is on its way out.
        co_await navigation->NavigateAsync(HomePath);
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failed = true;
        failure = QStringLiteral("Unknown failure while signing in");
    }
    if (!failed || !self)
        co_return;
    SetIsBusy(false);
    if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
        reporter->TrackError(failure);
    auto alerting = ShowAlert(i18n->GetString(QStringLiteral("login_generic_error")));
    co_await std::move(alerting);
}

namespace {

using Answer = std::promise<std::optional<bool>>;

// Set once the application object starts to go: a worker still waiting gives
// up instead of holding the application's end (its pool is waited for).
std::atomic<bool> g_stopping{false};

void WatchApplicationEnd() {
    static std::once_flag once;
    std::call_once(once, [] { qAddPostRoutine([] { g_stopping = true; }); });
}

// Waits in short slices; false when the application started to go.
template <class Ready>
bool WaitUntil(std::chrono::milliseconds limit, Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (g_stopping || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !g_stopping;
}

// Asks on the UI thread and hands the answer to the waiting worker.
QCoro::Task<> AnswerWorker(std::weak_ptr<cloud::IAuth> auth, int limitMs, std::shared_ptr<Answer> answer) {
    std::optional<bool> isStaff;
    if (std::shared_ptr<cloud::IAuth> service = auth.lock()) {
        auto checking = GetIsLarkspurEmployeeAccount(std::move(service), limitMs);
        isStaff = co_await std::move(checking);
    }
    answer->set_value(isStaff);
}

} // namespace

void LoginVM::UpdateIsQAToggleVisibleFlagAfterDelay() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    WatchApplicationEnd();
    // The worker holds no service: what it touches lives on the UI thread.
    const QPointer<LoginVM> self(this);
    const QPointer<QCoreApplication> ui(app);
    const std::weak_ptr<cloud::IAuth> auth = m_auth;
    const std::weak_ptr<core::IPreferences> preferences = m_preferences;
    const StaffCheckTimings timings = m_staffCheck;
    QThreadPool::globalInstance()->start([self, ui, auth, preferences, timings] {
        try {
            WaitUntil(timings.delay, [] { return false; });
            if (g_stopping)
                return;
            auto answer = std::make_shared<Answer>();
            std::future<std::optional<bool>> answered = answer->get_future();
            const auto ask = [auth, limit = timings.limitMs, answer] {
                shell::FireAndForgetSafeAsync(AnswerWorker(auth, limit, answer));
            };
            if (!ui || !QMetaObject::invokeMethod(ui.data(), ask, Qt::QueuedConnection))
                return;
            // The check ends within its limit; the margin covers a busy UI thread.
            const auto margin = std::chrono::milliseconds(timings.limitMs) + std::chrono::seconds(5);
            if (!WaitUntil(margin, [&] {
                    return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                }))
                return;
            const std::optional<bool> isStaff = answered.get();
            if (!isStaff || !ui)
                return;
            const auto apply = [self, preferences, value = *isStaff] {
                if (const std::shared_ptr<core::IPreferences> store = preferences.lock())
                    shell::PreferencesExtensions::SetIsQAToggleVisible(store, value);
                if (self)
                    self->RaisePropertyChanged("IsQAToggleVisible");
            };
            QMetaObject::invokeMethod(ui.data(), apply, Qt::QueuedConnection);
        } catch (...) {
            // The check never reports: without an answer nothing changes.
        }
    });
}

} // namespace pages
