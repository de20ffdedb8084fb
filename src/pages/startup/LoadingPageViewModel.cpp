#include "pages/startup/LoadingPageViewModel.h"

#include "pages/startup/AppUpdateOffer.h"
#include "pages/startup/UnkeptSignInNotice.h"

#include "cloud/IApi.h"
#include "cloud/account/AccountRecords.h"
#include "cloud/store/IRecentFilesService.h"
#include "core/IPreferences.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoreApplication>
#include <QDebug>

#include <stdexcept>

namespace pages {

namespace {

using Services = LoadingPageViewModel::Services;

// Whether the loading page is still the one shown.
struct LoadingPageRef {
    QPointer<LoadingPageViewModel> viewModel;
    std::shared_ptr<const StartupRoutine> routine;
    bool Left() const { return !viewModel || routine->PageLeft; }
};

const QString CanvasRoute = QStringLiteral("/NavigationPage/CraftingMachineHomePage/CraftingMachineCanvasPage");
// The editor alone, as a start straight into it shows it: nobody is signed in.
const QString SignedOutCanvasRoute = QStringLiteral("/CraftingMachineCanvasPage");
const QString HomeRoute = QStringLiteral("/NavigationPage/CraftingMachineHomePage");
const QString IntroRoute = QStringLiteral("/AppIntroPage");
const QString LoginRoute = QStringLiteral("/LoginPage");

// Every route is checked: a failed navigation becomes the routine's error.
// A loading page that was left meanwhile routes nowhere.
QCoro::Task<> Navigate(std::shared_ptr<shell::INavigationService> navigation, QString route, LoadingPageRef page) {
    if (page.Left())
        co_return;
    const shell::NavigationResult result = co_await navigation->NavigateAsync(route);
    if (!result.Success)
        throw std::runtime_error(result.Exception.isEmpty() ? ("Navigation to " + route).toStdString() + " failed"
                                                            : result.Exception.toStdString());
}

QCoro::Task<> OfferNewerVersion(Services s) {
    if (!s.i18n)
        co_return;
    const cloud::UpdateCheckResponse reply = co_await s.api->CheckUwpAppUpdate(QCoreApplication::applicationVersion());
    co_await OfferAppUpdate(reply, s.dialog, s.i18n);
}

QCoro::Task<bool> ReopenLastProject(Services s, QString route = CanvasRoute) {
    const QString id = s.preferences->Get(QStringLiteral("CraftingProjectID"), QString());
    if (!s.recentFiles->HasAutoSaveFile(id))
        co_return false;
    const QString path = s.recentFiles->GetAutoSaveFilePath(id);
    const cloud::ProjectInformation info = s.recentFiles->GetAutoSaveFileInfo(id);
    co_await s.recentFiles->OpenInCanvas(s.navigation, route, path, info.Name.value_or(QString()),
                                         info.FolderPath.value_or(QString()));
    co_return true;
}

// The routine over copies of the services: its last navigation releases the
// view model, which `page` tells.
QCoro::Task<> Route(Services s, LoadingPageRef page) {
    try {
        auto account = s.api->InitializeAsync();
        auto configuration = s.remoteConfig->InitializeAsync(true);
        co_await std::move(account);
        co_await std::move(configuration);
        // No keyring: said once, before the routine goes on to where one signs in.
        co_await TellOnceIfTheSignInIsNotKept(s.secureStorage, s.dialog, s.i18n);

        co_await OfferNewerVersion(s);

        qInfo().noquote() << "Checking if logged in... ";
        if (s.api->SessionToken().isEmpty()) {
            qInfo().noquote() << "No saved session token";
            // Work left by a signed-out run (a start straight into the editor)
            // is reopened as that run had it, never left to a question
            // asked over another page.
            const bool handed = co_await ReopenLastProject(s, SignedOutCanvasRoute);
            if (handed && page.Left())
                co_return;
            const bool showIntro = s.preferences->Get(QString::fromLatin1(LoadingPageViewModel::ShowIntro), true);
            co_await Navigate(s.navigation, showIntro ? IntroRoute : LoginRoute, page);
        } else if (!co_await s.api->VerifyLogin()) {
            co_await Navigate(s.navigation, IntroRoute, page);
        } else {
            co_await s.api->CheckIfSessionTokenIsOld();
            qInfo().noquote() << "Logged in OK!";
            const bool handed = co_await ReopenLastProject(s);
            // The open step reports an unreadable project itself and does not
            // navigate: the loading page is still shown then.
            if (!handed || !page.Left())
                co_await Navigate(s.navigation, HomeRoute, page);
        }
        co_return;
    } catch (const std::exception& error) {
        if (auto* reporter = shell::ICrashReporter::Current())
            reporter->TrackError(QString::fromUtf8(error.what()));
    }
    co_await Navigate(s.navigation, LoginRoute, page);
}

QCoro::Task<> Watch(QCoro::Task<> routine, std::shared_ptr<StartupRoutine> state) {
    try {
        co_await std::move(routine);
    } catch (const std::exception& error) {
        state->Error = QString::fromUtf8(error.what());
        state->Finished = true;
        throw;
    }
    state->Finished = true;
}

} // namespace

LoadingPageViewModel::LoadingPageViewModel(std::shared_ptr<shell::INavigationService> navigation,
                                           std::shared_ptr<shell::IRemoteConfig> remoteConfig,
                                           std::shared_ptr<core::IPreferences> preferences,
                                           std::shared_ptr<cloud::IApi> api,
                                           std::shared_ptr<shell::IPageDialogService> dialog,
                                           std::shared_ptr<cloud::IRecentFilesService> recentFiles,
                                           std::shared_ptr<shell::II18n> i18n,
                                           std::shared_ptr<cloud::ISecureStorage> secureStorage)
    : m_services{std::move(navigation), std::move(remoteConfig), std::move(preferences), std::move(api),
                 std::move(dialog),     std::move(recentFiles),  std::move(i18n),        std::move(secureStorage)} {}

void LoadingPageViewModel::OnNavigatedTo(const shell::NavigationParameters&) {
    if (m_routine->Started)
        return;
    m_routine->Started = true;
    // A failure after the last fallback still reaches the crash reporter.
    shell::FireAndForgetSafeAsync(Watch(OnNavigatedToAsync(), m_routine));
}

QCoro::Task<> LoadingPageViewModel::OnNavigatedToAsync() { return Route(m_services, LoadingPageRef{this, m_routine}); }

QCoro::Task<bool> LoadingPageViewModel::NavigateToCraftingCanvasPage() { return ReopenLastProject(m_services); }

} // namespace pages
