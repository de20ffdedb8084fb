#include "pages/startup/LoadingPageViewModel.h"

#include "pages/startup/AppUpdateOffer.h"
#include "pages/startup/RoutineWindowServices.h"
#include "pages/startup/UnkeptSignInNotice.h"

#include "cloud/IApi.h"
#include "cloud/SecureStorageException.h"
#include "cloud/account/AccountRecords.h"
#include "cloud/account/ApiErrorsException.h"
#include "cloud/http/HttpErrors.h"
#include "cloud/store/IRecentFilesService.h"
#include "core/IPreferences.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoreApplication>
#include <QDebug>

#include <stdexcept>

namespace pages {

namespace {

using Services = LoadingPageViewModel::Services;

// Whether the loading page is still the one shown, and whether the routine
// may still touch the window.
struct LoadingPageRef {
    QPointer<LoadingPageViewModel> viewModel;
    std::shared_ptr<StartupRoutine> routine;
    bool Left() const { return !viewModel || routine->PageLeft; }
    // The application quits, or the page went with its window before the
    // routine routed anywhere: whatever resumes the routine now, it stops.
    bool Ended() const { return routine->Ending || (!viewModel && !routine->Routed); }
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
    page.routine->Routed = true;
    const shell::NavigationResult result = co_await navigation->NavigateAsync(route);
    if (!result.Success)
        throw std::runtime_error(result.Exception.isEmpty() ? ("Navigation to " + route).toStdString() + " failed"
                                                            : result.Exception.toStdString());
}

QCoro::Task<> OfferNewerVersion(Services s, LoadingPageRef page) {
    if (!s.i18n)
        co_return;
    const cloud::UpdateCheckResponse reply = co_await s.api->CheckUwpAppUpdate(QCoreApplication::applicationVersion());
    if (page.Ended())
        co_return;
    co_await OfferAppUpdate(reply, s.dialog, s.i18n);
}

QCoro::Task<bool> ReopenLastProject(Services s, LoadingPageRef page, QString route = CanvasRoute) {
    const QString id = s.preferences->Get(QStringLiteral("CraftingProjectID"), QString());
    if (!s.recentFiles->HasAutoSaveFile(id))
        co_return false;
    const QString path = s.recentFiles->GetAutoSaveFilePath(id);
    const cloud::ProjectInformation info = s.recentFiles->GetAutoSaveFileInfo(id);
    page.routine->Routed = true;
    // The open step says what became of work that does not open, or whose details do not read.
    co_await s.recentFiles->OpenInCanvas(s.navigation, route, path, info.Name.value_or(QString()),
                                         info.FolderPath.value_or(QString()), s.dialog);
    co_return true;
}

// Failures of the cloud lead to the sign-in, which says its own; any other is said in the window.
bool IsCloudFailure(const std::exception& error) {
    return dynamic_cast<const cloud::HttpRequestException*>(&error) ||
           dynamic_cast<const cloud::RequestTimedOutException*>(&error) ||
           dynamic_cast<const cloud::ReplyFormatException*>(&error) ||
           dynamic_cast<const cloud::ApiErrorsException*>(&error) ||
           dynamic_cast<const cloud::SecureStorageException*>(&error);
}

QCoro::Task<> TellWhatFailed(Services s, QString failure) {
    if (!s.dialog || !s.i18n)
        co_return;
    namespace Ext = shell::II18nExtensions;
    auto telling = s.dialog->DisplayAlertAsync(
        Ext::GetString2(*s.i18n, shell::LanguageKeys::startup_error_title, QStringLiteral("Start-up Error")),
        Ext::GetStringFormat(*s.i18n, shell::LanguageKeys::startup_routine_failed,
                             QStringLiteral("The start could not go on: {0}"), {failure}),
        Ext::GetString2(*s.i18n, shell::LanguageKeys::ok_button, QStringLiteral("OK")));
    co_await std::move(telling);
}

// The routine over copies of the services: its last navigation releases the
// view model, which `page` tells.
QCoro::Task<> Route(Services s, LoadingPageRef page) {
    QString failure; // what the window is told
    try {
        auto account = s.api->InitializeAsync();
        auto configuration = s.remoteConfig->InitializeAsync(true);
        co_await std::move(account);
        co_await std::move(configuration);
        if (page.Ended())
            co_return;
        // No keyring: said once, before the routine goes on to where one signs in.
        co_await TellOnceIfTheSignInIsNotKept(s.secureStorage, s.dialog, s.i18n);
        if (page.Ended())
            co_return;

        co_await OfferNewerVersion(s, page);
        if (page.Ended())
            co_return;

        qInfo().noquote() << "Checking if logged in... ";
        if (s.api->SessionToken().isEmpty()) {
            qInfo().noquote() << "No saved session token";
            // Work left by a signed-out run (a start straight into the editor)
            // is reopened as that run had it, never left to a question
            // asked over another page.
            const bool handed = co_await ReopenLastProject(s, page, SignedOutCanvasRoute);
            if (page.Ended() || (handed && page.Left()))
                co_return;
            const bool showIntro = s.preferences->Get(QString::fromLatin1(LoadingPageViewModel::ShowIntro), true);
            co_await Navigate(s.navigation, showIntro ? IntroRoute : LoginRoute, page);
        } else {
            const bool verified = co_await s.api->VerifyLogin();
            if (page.Ended())
                co_return;
            if (!verified) {
                co_await Navigate(s.navigation, IntroRoute, page);
            } else {
                co_await s.api->CheckIfSessionTokenIsOld();
                if (page.Ended())
                    co_return;
                qInfo().noquote() << "Logged in OK!";
                const bool handed = co_await ReopenLastProject(s, page);
                if (page.Ended())
                    co_return;
                // The open step reports an unreadable project itself and does not
                // navigate: the loading page is still shown then.
                if (!handed || !page.Left())
                    co_await Navigate(s.navigation, HomeRoute, page);
            }
        }
        co_return;
    } catch (const std::exception& error) {
        if (auto* reporter = shell::ICrashReporter::Current())
            reporter->TrackError(QString::fromUtf8(error.what()));
        if (!IsCloudFailure(error))
            failure = QString::fromUtf8(error.what());
    }
    if (page.Ended())
        co_return;
    // Where one signs in, then what failed is said over it (also when that page cannot be shown).
    std::exception_ptr noSignIn;
    try {
        co_await Navigate(s.navigation, LoginRoute, page);
    } catch (const std::exception&) {
        noSignIn = std::current_exception();
    }
    if (!failure.isEmpty() && !page.Ended())
        co_await TellWhatFailed(s, failure);
    if (noSignIn)
        std::rethrow_exception(noSignIn);
}

QCoro::Task<> Watch(QCoro::Task<> routine, std::shared_ptr<StartupRoutine> state, QMetaObject::Connection quitting) {
    try {
        co_await std::move(routine);
    } catch (const std::exception& error) {
        QObject::disconnect(quitting);
        state->Error = QString::fromUtf8(error.what());
        state->Finished = true;
        throw;
    }
    QObject::disconnect(quitting);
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
    // The application's end stops the routine before the window's services go.
    QMetaObject::Connection quitting;
    if (QCoreApplication* application = QCoreApplication::instance())
        quitting = connect(application, &QCoreApplication::aboutToQuit, application,
                           [routine = m_routine] { routine->Ending = true; });
    // A failure after the last fallback still reaches the crash reporter.
    shell::FireAndForgetSafeAsync(Watch(OnNavigatedToAsync(), m_routine, quitting));
}

LoadingPageViewModel::Services LoadingPageViewModel::RoutineServices() {
    Services s = m_services;
    const LoadingPageRef page{this, m_routine};
    const RoutineEnded ended = [page] { return page.Ended(); };
    if (s.navigation)
        s.navigation = std::make_shared<RoutineNavigation>(s.navigation, ended);
    if (s.dialog)
        s.dialog = std::make_shared<RoutineAlerts>(s.dialog, ended);
    return s;
}

QCoro::Task<> LoadingPageViewModel::OnNavigatedToAsync() {
    return Route(RoutineServices(), LoadingPageRef{this, m_routine});
}

QCoro::Task<bool> LoadingPageViewModel::NavigateToCraftingCanvasPage() {
    return ReopenLastProject(RoutineServices(), LoadingPageRef{this, m_routine});
}

} // namespace pages
