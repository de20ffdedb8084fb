#include "pages/settings/UserSettingsPageViewModel.h"

#include "cloud/IApi.h"
#include "cloud/secure/IAuth.h"
#include "shell/ICloseProjectPrompt.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>

namespace pages {

UserSettingsPageViewModel::UserSettingsPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                                     std::shared_ptr<shell::INavigationService> navigation,
                                                     std::shared_ptr<cloud::IApi> api, std::shared_ptr<cloud::IAuth> auth,
                                                     std::shared_ptr<shell::IWindowsToolbarTitleService> windowTitle,
                                                     std::shared_ptr<shell::ICloseProjectPrompt> closePrompt,
                                                     QObject* parent)
    : ViewModelBase(std::move(analytics), parent),
      m_navigation(std::move(navigation)),
      m_api(std::move(api)),
      m_auth(std::move(auth)),
      m_windowTitle(std::move(windowTitle)),
      m_closePrompt(std::move(closePrompt)) {
    m_logout = new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnLogout()); }, {}, this);
}

void UserSettingsPageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBase::Initialize(parameters);
    shell::FireAndForgetSafeAsync(InitializeAsync());
}

void UserSettingsPageViewModel::SetUser(std::optional<cloud::User> user) {
    if (!user && !m_user)
        return;
    m_user = std::move(user);
    emit UserChanged();
    emit propertyRaised(QStringLiteral("User"));
}

QCoro::Task<> UserSettingsPageViewModel::InitializeAsync() {
    // The page may go while a request runs: its answer is then dropped.
    const QPointer<UserSettingsPageViewModel> self(this);
    const auto auth = m_auth;
    const auto api = m_api;
    auto fromAccount = auth->GetUserAsync(false);
    std::optional<cloud::User> user = co_await std::move(fromAccount);
    if (!self)
        co_return;
    self->SetUser(std::move(user));
    if (self->m_user)
        co_return;
    auto fromCloud = api->GetUserAsync();
    user = co_await std::move(fromCloud);
    if (self)
        self->SetUser(std::move(user));
}

QCoro::Task<> UserSettingsPageViewModel::OnLogout() {
    // Signing out releases this view model with the rest of the stack.
    const auto auth = m_auth;
    const auto navigation = m_navigation;
    const auto windowTitle = m_windowTitle;
    // Signing out forgets which project was open: its unsaved work is saved
    // or given up first, and the answer None stays signed in.
    if (const auto prompt = m_closePrompt) {
        auto asking = prompt->ShowClosePopup();
        if (co_await std::move(asking) == shell::SelectedActionForCloseProject::None)
            co_return;
    }
    co_await auth->Logout();
    if (windowTitle)
        windowTitle->SetTitle(QString());
    co_await navigation->NavigateAsync(LoginPath);
}

} // namespace pages
