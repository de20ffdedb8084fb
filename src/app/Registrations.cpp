#include "app/Registrations.h"

#include "cloud/ReviewService.h"
#include "cloud/account/AccountRecords.h"
#include "cloud/account/Api.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/LibraryApiSetup.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/OfflineService.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/files/FilesCommonActionsService.h"
#include "cloud/files/LibraryFileService.h"
#include "cloud/files/VaultFileService.h"
#include "cloud/library/LibraryAPI.h"
#include "cloud/messages/LarkspurMessageReceiver.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/secure/SessionFallbackSecureStorage.h"
#include "cloud/platform/NetworkInformationSource.h"
#include "cloud/platform/NoReview.h"
#include "cloud/secure/Auth.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/sync/VaultSynchronizeService.h"
#include "cloud/vault/Vault2API.h"
#include "core/SystemClock.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/platform/DesktopNetworkPlatform.h"
#include "cutter/platform/WiFiConnectorUWP.h"
#include "cutter/platform/Zeroconf_Uwp.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "cutter/usb/platform/UsbUwp.h"
#include "editor/canvas/CanvasTransformService.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/lettering/CraftingFontProvider.h"
#include "editor/packages/CraftingFontDownloaderService.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/embroidery/FilterService.h"
#include "shell/embroidery/HoopService.h"
#include "shell/config/DownloadQAService.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/helpers/PopupHandler.h"
#include "shell/helpers/ThreeButtonAlert.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/NavigationService.h"
#include "shell/platform/Analytics.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/PrintService.h"
#include "shell/platform/QtOpenFilePicker.h"
#include "shell/platform/QtPrintDialogs.h"
#include "shell/platform/QtSaveFilePicker.h"
#include "shell/platform/ToolkitDevice.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QSettings>
#include <QStandardPaths>

namespace app {
namespace {

using shell::ServiceRegistry;

cutter::UsbBridgeSettings BridgeSettings(const PlatformContext& context) {
    if (context.settingsFile.isEmpty())
        return cutter::UsbBridgeSettings::Load(QSettings());
    return cutter::UsbBridgeSettings::Load(QSettings(context.settingsFile, QSettings::IniFormat));
}

// The package services' preferences, download host and folders.
editor::PackageServiceContext PackageContext(ServiceRegistry& registry) {
    editor::PackageServiceContext context;
    context.preferences = registry.resolve<core::IPreferences>();
    context.downloadBaseUrl = [preferences = context.preferences] {
        return cloud::CloudEndpoints::Resolve(*preferences).DOWNLOAD_BASE_URL;
    };
    context.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    context.downloadQA = shell::DownloadQAService::DownloadQA();
    return context;
}

// A parameter, not a capture: the coroutine's frame keeps it.
QCoro::Task<> FetchAccount(std::shared_ptr<cloud::IApi> api) {
    auto fetching = api->GetUserAsync();
    co_await std::move(fetching);
}

} // namespace

void RegisterPlatformTypes(ServiceRegistry& r, const PlatformContext& context) {
    r.addSingleton<cutter::IZeroconf, cutter::Zeroconf_Uwp>(
        [](ServiceRegistry&) { return std::make_shared<cutter::Zeroconf_Uwp>(); });
    // Probes of cutters on the network (the editor's connection checks).
    r.addSingleton<cutter::ReachableDevices>([bus = context.systemBus](ServiceRegistry&) {
        return std::make_shared<cutter::ReachableDevices>(std::make_shared<cutter::DesktopNetworkPlatform>(bus));
    });
    r.addSingleton<shell::IRemoteConfig, shell::RemoteConfigStatic>(
        [](ServiceRegistry&) { return std::make_shared<shell::RemoteConfigStatic>(); });
    r.addSingleton<cutter::IWifiConnector, cutter::WiFiConnectorUWP>(
        [bus = context.systemBus](ServiceRegistry&) { return std::make_shared<cutter::WiFiConnectorUWP>(bus); });
    r.addSingleton<shell::IAnalytics, shell::Analytics>(
        [](ServiceRegistry&) { return std::make_shared<shell::Analytics>(); });
    r.addSingleton<shell::IPrintService, shell::PrintService>([](ServiceRegistry&) {
        return std::make_shared<shell::PrintService>(std::make_shared<shell::QtPrintDialogs>());
    });
    // The dialogs keep the folder last used for each kind of file.
    r.addSingleton<shell::IAppFileService, shell::AppFileService>([](ServiceRegistry& registry) {
        const auto preferences = registry.resolve<core::IPreferences>();
        return std::make_shared<shell::AppFileService>(std::make_shared<shell::QtSaveFilePicker>(preferences),
                                                       preferences);
    });
    r.addSingleton<shell::IOpenFilePicker, shell::QtOpenFilePicker>([](ServiceRegistry& registry) {
        return std::make_shared<shell::QtOpenFilePicker>(registry.resolve<core::IPreferences>());
    });
    // Never resolved: the factory below starts the bridge through a channel of its own.
    r.addSingleton<cutter::IUsbUwp, cutter::UsbUwp>([context](ServiceRegistry&) {
        return std::make_shared<cutter::UsbUwp>(context.activation, BridgeSettings(context));
    });
    r.addSingleton<cutter::IPavonisUsbFactory, cutter::PavonisUsbFactoryUwp>([context](ServiceRegistry&) {
        return std::make_shared<cutter::PavonisUsbFactoryUwp>(context.activation, BridgeSettings(context));
    });
    // Without a keyring the sign-in is kept for the session only.
    r.addSingleton<cloud::ISecureStorage, cloud::SessionFallbackSecureStorage>(
        [service = context.keyringService](ServiceRegistry&) {
            return std::make_shared<cloud::SessionFallbackSecureStorage>(
                std::make_shared<cloud::KeychainSecureStorage>(service));
        });
    r.addSingleton<cloud::IConnectivitySource, cloud::NetworkInformationSource>(
        [](ServiceRegistry&) { return std::make_shared<cloud::NetworkInformationSource>(); });
    r.addSingleton<cloud::IReview, cloud::NoReview>(
        [](ServiceRegistry&) { return std::make_shared<cloud::NoReview>(); });
}

void RegisterTypes(ServiceRegistry& r, const PlatformContext& context) {
    // The window's navigation, region, dialog and alert services are registered
    // by the window (shell::WindowServices) before these.
    r.addSingleton<core::IPreferences>([file = context.settingsFile](ServiceRegistry&) {
        return file.isEmpty() ? std::make_shared<shell::SettingsPreferences>()
                              : std::make_shared<shell::SettingsPreferences>(file);
    });
    r.addSingleton<shell::II18n, shell::I18n>([](ServiceRegistry& registry) {
        auto config = registry.resolve<shell::IRemoteConfig>();
        auto preferences = registry.resolve<core::IPreferences>();
        // The service keeps references: its owner keeps what they point to.
        return std::shared_ptr<shell::I18n>(new shell::I18n(*config, preferences.get()),
                                            [config, preferences](shell::I18n* i18n) { delete i18n; });
    });
    r.addSingleton<shell::EventAggregator>(
        [](ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
    r.addSingleton<shell::MessageCenter>([](ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
    r.addSingleton<shell::IToolkitDevice, shell::ToolkitDevice>(
        [](ServiceRegistry&) { return std::make_shared<shell::ToolkitDevice>(); });
    r.addSingleton<shell::PopupHandler>([](ServiceRegistry& registry) {
        return std::make_shared<shell::PopupHandler>(registry.resolve<shell::INavigationService>());
    });
    r.addSingleton<shell::IThreeButtonAlert, shell::ThreeButtonAlert>([](ServiceRegistry& registry) {
        return std::make_shared<shell::ThreeButtonAlert>(registry.resolve<shell::IPageDialogService>());
    });
    r.addSingleton<cloud::IAppConnectivityService, cloud::AppConnectivityService>([](ServiceRegistry& registry) {
        // The cloud addresses in use, so a local cloud on loopback counts as reachable.
        auto preferences = registry.resolve<core::IPreferences>();
        return std::make_shared<cloud::AppConnectivityService>(
            registry.resolve<cloud::IConnectivitySource>(), registry.resolve<shell::EventAggregator>(),
            [preferences] { return cloud::CloudEndpoints::InUse(*preferences); });
    });
    r.addSingleton<cloud::IOfflineService, cloud::OfflineService>([](ServiceRegistry& registry) {
        return std::make_shared<cloud::OfflineService>(registry.resolve<cloud::ISecureStorage>(),
                                                       registry.resolve<shell::IPageDialogService>(),
                                                       core::SystemClock::shared());
    });
    // The session every cloud client builds its headers from.
    r.addSingleton<cloud::SessionTokenHolder>(
        [](ServiceRegistry&) { return std::make_shared<cloud::SessionTokenHolder>(); });
    r.addSingleton<cloud::IApi, cloud::API>([](ServiceRegistry& registry) {
        cloud::ApiServices services;
        services.connectivity = registry.resolve<cloud::IAppConnectivityService>();
        services.session = registry.resolve<cloud::SessionTokenHolder>();
        services.i18n = registry.resolve<shell::II18n>();
        services.clock = core::SystemClock::shared();
        return std::make_shared<cloud::API>(
            registry.resolve<cloud::ISecureStorage>(),
            std::make_shared<cloud::ApiConfig>(registry.resolve<core::IPreferences>()),
            registry.resolve<cloud::IOfflineService>(), std::move(services));
    });
    // Made when the first page that takes pushed designs is; its loop runs
    // until the registry goes, which stops and joins it.
    r.addSingleton<cloud::ILarkspurMessageReceiver, cloud::LarkspurMessageReceiver>([](ServiceRegistry& registry) {
        return std::make_shared<cloud::LarkspurMessageReceiver>(
            registry.resolve<cloud::ISecureStorage>(), registry.resolve<cloud::IApi>(),
            std::make_shared<cloud::ApiConfig>(registry.resolve<core::IPreferences>()));
    });
    r.addSingleton<cloud::IVault2API, cloud::Vault2API>([](ServiceRegistry& registry) {
        cloud::RestClientServices services;
        services.session = registry.resolve<cloud::SessionTokenHolder>();
        return std::make_shared<cloud::Vault2API>(
            registry.resolve<cloud::ISecureStorage>(),
            std::make_shared<cloud::VaultApiSetup>(registry.resolve<core::IPreferences>()), std::move(services));
    });
    r.addSingleton<cloud::ILibraryAPI, cloud::LibraryAPI>([](ServiceRegistry& registry) {
        cloud::RestClientServices services;
        services.session = registry.resolve<cloud::SessionTokenHolder>();
        return std::make_shared<cloud::LibraryAPI>(
            registry.resolve<cloud::ISecureStorage>(),
            std::make_shared<cloud::LibraryApiSetup>(registry.resolve<core::IPreferences>()), std::move(services));
    });
    r.addSingleton<cloud::IAuth, cloud::Auth>([](ServiceRegistry& registry) {
        return std::make_shared<cloud::Auth>(registry.resolve<cloud::IApi>(), registry.resolve<cloud::ISecureStorage>(),
                                             registry.resolve<core::IPreferences>());
    });
    r.addSingleton<cloud::IDeviceIdentifier, cloud::DeviceIdentifier>([](ServiceRegistry& registry) {
        return std::make_shared<cloud::DeviceIdentifier>(registry.resolve<cloud::ISecureStorage>());
    });
    r.addSingleton<cloud::IReviewService, cloud::ReviewService>([](ServiceRegistry& registry) {
        return std::make_shared<cloud::ReviewService>(registry.resolve<cloud::ISecureStorage>(),
                                                      registry.resolve<shell::IRemoteConfig>(),
                                                      registry.resolve<cloud::IReview>());
    });
    r.addSingleton<shell::ICraftingLastUsedColors, shell::CraftingLastUsedColors>(
        [](ServiceRegistry&) { return std::make_shared<shell::CraftingLastUsedColors>(); });
    r.addSingleton<cloud::IRecentFilesService, cloud::RecentFilesService>([folder = context.localDataFolder](
                                                                              ServiceRegistry& registry) {
        cloud::RecentFilesContext context;
        context.rootFolder = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                              : folder;
        context.clock = core::SystemClock::shared();
        const auto session = registry.resolve<cloud::SessionTokenHolder>();
        context.signedInAccount = [session]() -> std::optional<QString> {
            const QString id = session->AccountId();
            if (id.isEmpty())
                return std::nullopt;
            return id;
        };
        auto store = std::make_shared<cloud::RecentFilesService>(registry.resolve<shell::IPageDialogService>(),
                                                                 registry.resolve<shell::ICraftingLastUsedColors>(),
                                                                 registry.resolve<shell::II18n>(), std::move(context));
        // Who signs in is noted at once: work saved without an owner stays the previous account's.
        session->OnAccountKnown([weak = std::weak_ptr<cloud::RecentFilesService>(store)](const QString& account) {
            if (const auto known = weak.lock())
                known->NoteSignedInAccount(account);
        });
        if (const QString account = session->AccountId(); !account.isEmpty())
            store->NoteSignedInAccount(account);
        return store;
    });
    r.addSingleton<cloud::IVaultFileService, cloud::VaultFileService>([](ServiceRegistry& registry) {
        cloud::VaultFileServiceContext context;
        context.clock = core::SystemClock::shared();
        return std::make_shared<cloud::VaultFileService>(registry.resolve<core::IPreferences>(),
                                                         registry.resolve<cloud::IVault2API>(),
                                                         registry.resolve<shell::II18n>(), std::move(context));
    });
    r.addSingleton<cloud::ILibraryFileService, cloud::LibraryFileService>([](ServiceRegistry& registry) {
        return std::make_shared<cloud::LibraryFileService>(registry.resolve<cloud::ILibraryAPI>());
    });
    // One object: the panels' vault-card actions and the window's close question.
    r.addSingleton<cloud::FilesCommonActionsService>([](ServiceRegistry& registry) {
        cloud::FilesCommonActionsContext context;
        context.appFileService = registry.tryResolve<shell::IAppFileService>();
        context.clock = core::SystemClock::shared();
        auto navigation = std::dynamic_pointer_cast<shell::NavigationService>(
            registry.tryResolve<shell::INavigationService>());
        context.shownPage = [weak = std::weak_ptr<shell::NavigationService>(navigation)] {
            const auto shown = weak.lock();
            return shown ? cloud::ShownPage{shown->TopName(), shown->TopViewModel()} : cloud::ShownPage{};
        };
        context.openProject = [weak = std::weak_ptr<shell::NavigationService>(navigation)]() -> QObject* {
            const auto shown = weak.lock();
            return shown ? shown->FindViewModel([](QObject* viewModel) {
                return qobject_cast<shell::IOpenProjectSaving*>(viewModel) != nullptr;
            })
                         : nullptr;
        };
        return std::make_shared<cloud::FilesCommonActionsService>(
            registry.resolve<shell::II18n>(), registry.resolve<shell::IPageDialogService>(),
            registry.resolve<shell::IDialogService>(), registry.resolve<cloud::IVaultFileService>(),
            registry.resolve<core::IPreferences>(), registry.resolve<cloud::IRecentFilesService>(),
            std::move(context));
    });
    r.addAlias<cloud::IFilesCommonActionsService, cloud::FilesCommonActionsService>();
    r.addAlias<shell::ICloseProjectPrompt, cloud::FilesCommonActionsService>();
    r.addSingleton<cloud::IVaultSynchronizeService, cloud::VaultSynchronizeService>([](ServiceRegistry& registry) {
        cloud::VaultSynchronizeContext context;
        context.session = registry.resolve<cloud::SessionTokenHolder>();
        // Fetching the current user fills the session's account id.
        context.fetchAccount = [api = registry.resolve<cloud::IApi>()] { return FetchAccount(api); };
        context.clock = core::SystemClock::shared();
        return std::make_shared<cloud::VaultSynchronizeService>(registry.resolve<cloud::IRecentFilesService>(),
                                                                registry.resolve<cloud::IVault2API>(),
                                                                registry.resolve<shell::EventAggregator>(),
                                                                std::move(context));
    });
    r.addSingleton<editor::ICraftingFontDownloaderService, editor::CraftingFontDownloaderService>(
        [](ServiceRegistry& registry) {
            return std::make_shared<editor::CraftingFontDownloaderService>(PackageContext(registry));
        });
    // Enumerates every installed and system font at its first resolution.
    r.addSingleton<editor::ICraftingFontProvider, editor::CraftingFontProvider>([](ServiceRegistry& registry) {
        return std::make_shared<editor::CraftingFontProvider>(registry.resolve<editor::ICraftingFontDownloaderService>(),
                                                              gfx::FontManager::makeDefault());
    });
    r.addSingleton<editor::ICraftingSamplesOrShapesService, editor::CraftingSamplesOrShapesService>(
        [](ServiceRegistry& registry) {
            return std::make_shared<editor::CraftingSamplesOrShapesService>(PackageContext(registry));
        });
    // A saved-machines list that cannot be built leaves the service absent.
    r.addSingleton<cutter::ICraftingMachinesService, cutter::CraftingMachinesService>(
        [](ServiceRegistry& registry) -> std::shared_ptr<cutter::CraftingMachinesService> {
            try {
                auto preferences = registry.resolve<core::IPreferences>();
                auto usb = registry.resolve<cutter::IPavonisUsbFactory>();
                return std::make_shared<cutter::CraftingMachinesService>(preferences, usb);
            } catch (const std::exception&) {
                return nullptr;
            }
        });
    r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>([](ServiceRegistry& registry) {
        return std::make_shared<editor::CraftingMaterialsService>(registry.resolve<shell::IRemoteConfig>(),
                                                                  registry.resolve<shell::II18n>());
    });
    r.addSingleton<editor::ICanvasTransformService, editor::CanvasTransformService>(
        [](ServiceRegistry&) { return std::make_shared<editor::CanvasTransformService>(); });
    // The embroidery catalogues: machines and hoops from the configuration, the embedded conversion presets.
    r.addSingleton<shell::IHoopService, shell::HoopService>([](ServiceRegistry& registry) {
        return std::make_shared<shell::HoopService>(registry.resolve<shell::IRemoteConfig>());
    });
    r.addSingleton<shell::IFilterService, shell::FilterService>(
        [](ServiceRegistry&) { return std::make_shared<shell::FilterService>(); });
    r.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
        [](ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
}

} // namespace app
