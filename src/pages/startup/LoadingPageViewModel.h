#pragma once
// The loading page's view model: one start-up routine that prepares the
// account client and the remote configuration, offers a newer version and
// then routes to the first real page by the saved session.
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace core {
class IPreferences;
}
namespace cloud {
class IApi;
class IRecentFilesService;
class ISecureStorage;
} // namespace cloud
namespace shell {
class II18n;
class INavigationService;
class IPageDialogService;
class IRemoteConfig;
} // namespace shell

namespace pages {

// How the routine ended; kept past the view model, which the routine's last
// navigation releases.
struct StartupRoutine {
    bool Started = false;
    // The loading page was left (replaced by a route, or its window went).
    bool PageLeft = false;
    bool Finished = false;
    // The application is quitting: the window's services are about to go.
    bool Ending = false;
    // The routine has asked for its own navigation (which releases the page).
    bool Routed = false;
    // The error that left the routine (its last fallback failed); empty otherwise.
    QString Error;
};

class LoadingPageViewModel : public shell::BindableBase, public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
public:
    static constexpr const char* ShowIntro = "ShowIntro";

    // The localisation service is taken from the container when the page is
    // made; without it the update offer is skipped. The secure storage tells
    // whether the sign-in can be kept past this session.
    LoadingPageViewModel(std::shared_ptr<shell::INavigationService> navigation,
                         std::shared_ptr<shell::IRemoteConfig> remoteConfig,
                         std::shared_ptr<core::IPreferences> preferences, std::shared_ptr<cloud::IApi> api,
                         std::shared_ptr<shell::IPageDialogService> dialog,
                         std::shared_ptr<cloud::IRecentFilesService> recentFiles,
                         std::shared_ptr<shell::II18n> i18n = nullptr,
                         std::shared_ptr<cloud::ISecureStorage> secureStorage = nullptr);

    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters&) override { m_routine->PageLeft = true; }

    QCoro::Task<> OnNavigatedToAsync();
    // True once the last project was handed to the open step; false when there is none.
    QCoro::Task<bool> NavigateToCraftingCanvasPage();

    // The routine's record, kept past the view model.
    std::shared_ptr<const StartupRoutine> Routine() const { return m_routine; }

    struct Services {
        std::shared_ptr<shell::INavigationService> navigation;
        std::shared_ptr<shell::IRemoteConfig> remoteConfig;
        std::shared_ptr<core::IPreferences> preferences;
        std::shared_ptr<cloud::IApi> api;
        std::shared_ptr<shell::IPageDialogService> dialog;
        std::shared_ptr<cloud::IRecentFilesService> recentFiles;
        std::shared_ptr<shell::II18n> i18n;
        std::shared_ptr<cloud::ISecureStorage> secureStorage;
    };

private:
    // The services as the routine holds them: the window's navigation and
    // alerts stop at the application's end.
    Services RoutineServices();

    Services m_services;
    std::shared_ptr<StartupRoutine> m_routine = std::make_shared<StartupRoutine>();
};

} // namespace pages
