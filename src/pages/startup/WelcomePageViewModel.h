#pragma once
// The welcome page's view model: the signed-in user's name, a small-screen
// flag, the crafting entry, and on every arrival the pushed-design hook, the
// one-time units question and the one-time analytics consent.
#include "cloud/account/AccountRecords.h"
#include "cloud/messages/LarkspurFileOpener.h"
#include "cloud/messages/LarkspurMessageHandler.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace core {
class IPreferences;
}
namespace cloud {
class IAuth;
class ILarkspurMessageReceiver;
class IRecentFilesService;
} // namespace cloud
namespace document {
class ICraftingDocument;
}
namespace shell {
class ICraftingLastUsedColors;
class IDialogService;
class II18n;
class INavigationService;
class IPageDialogService;
class IRemoteConfig;
} // namespace shell

namespace pages {

// The main display as the view model reads it: pixels and their density.
struct DisplayInfo {
    QSize pixels;
    double density = 1;
};

struct WelcomePageServices {
    std::shared_ptr<shell::IAnalytics> analytics;
    std::shared_ptr<shell::IRemoteConfig> remoteConfig;
    std::shared_ptr<cloud::IAuth> auth;
    std::shared_ptr<shell::IPageDialogService> pageDialogs;
    std::shared_ptr<core::IPreferences> preferences;
    std::shared_ptr<shell::INavigationService> navigation;
    std::shared_ptr<cloud::ILarkspurMessageReceiver> messageReceiver;
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<shell::IDialogService> dialogs;
    std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors;
    std::shared_ptr<cloud::IRecentFilesService> recentFiles;
    std::function<DisplayInfo()> display;
    // The page on screen, so a design pushed over the editor goes into it.
    std::function<cloud::LarkspurFileOpener::Page()> currentPage;
};

class WelcomePageViewModel : public shell::ViewModelBase, public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    // {FirstName, LastName}; empty texts without a user.
    Q_PROPERTY(QVariantMap User READ UserForView NOTIFY UserChanged)
    Q_PROPERTY(bool IsPhone READ IsPhone CONSTANT)
    Q_PROPERTY(bool IsQRCodeAvailable READ IsQRCodeAvailable CONSTANT)
public:
    static constexpr const char* FirstLoad = "FirstLoad";

    explicit WelcomePageViewModel(WelcomePageServices services);

    QString ScreenName() const override { return QStringLiteral("welcome"); }
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;

    QCoro::Task<> InitializeAsync(shell::NavigationParameters parameters);
    QCoro::Task<> OnNavigatedToAsync(shell::NavigationParameters parameters);
    // The user record first, then the arrival steps, as a page's initialisation precedes its arrival.
    QCoro::Task<> ArriveAsync(shell::NavigationParameters parameters);
    // Completes with true once the units dialog has closed.
    QCoro::Task<bool> RequestDefaultsAsync();
    QCoro::Task<> OnNavigateToCraftingCommand();
    Q_INVOKABLE void NavigateToCraftingCommand();

    static int PixelsToDp(float pixels, double density);
    static bool IsSmallDisplay(const DisplayInfo& display);
    void CheckDeviceScreenSize();

    const std::optional<cloud::User>& User() const { return m_user; }
    void SetUser(std::optional<cloud::User> user);
    bool IsPhone() const { return m_isPhone; }
    void SetIsPhone(bool value) { m_isPhone = value; }
    bool IsQRCodeAvailable() const { return true; }
    bool IsHookedForDesigns() const { return m_messages.IsHooked(); }

    static QCoro::Task<> MsgLarkspurDesignHandler(WelcomePageViewModel* vm, QByteArray data,
                                                  cloud::LarkspurDataType dataType, QString filename, QString sender);
    void HandleLarkspurDesign(QByteArray data, cloud::LarkspurDataType dataType, QString filename, QString sender);

signals:
    void UserChanged();

private:
    QVariantMap UserForView() const;

    WelcomePageServices m_services;
    cloud::LarkspurMessageHandler<WelcomePageViewModel> m_messages;
    std::optional<cloud::User> m_user;
    bool m_isPhone = false;
};

} // namespace pages
