#include "app/AppNavigationTable.h"

#include "core/IPreferences.h"
#include "core/SystemClock.h"
#include "cloud/IApi.h"
#include "cloud/secure/IAuth.h"
#include "cloud/messages/ILarkspurMessageReceiver.h"
#include "cloud/sync/IVaultSynchronizeService.h"
#include "cloud/vault/IVault2API.h"
#include "cutter/IKestrelCommandFactoryFactory.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "cloud/IAppConnectivityService.h"
#include "pages/editor/DesignsAndShapesPopUpViewModel.h"
#include "pages/home/CraftingMachineHomePageViewModel.h"
#include "pages/editor/CraftingFontDialogViewModel.h"
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "editor/packages/ICraftingFontDownloaderService.h"
#include "editor/lettering/CraftingLetteringHelper.h"
#include "editor/lettering/ICraftingFontProvider.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "pages/editor/ColorPickerDialogViewModel.h"
#include "pages/prepareproject/PrepareProjectViewModel.h"
#include "pages/home/RequestDefaultsModalViewModel.h"
#include "pages/editor/CraftingAddBorderViewModel.h"
#include "pages/editor/CraftingEmptyCanvasViewModel.h"
#include "pages/project/CraftingProjectViewModel.h"
#include "editor/canvas/ICanvasTransformService.h"
#include "shell/IPrintService.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "editor/packages/ICraftingSamplesOrShapesService.h"
#include "cloud/store/IRecentFilesService.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/modals/CloseDocumentModalViewModel.h"
#include "cloud/files/IFilesCommonActionsService.h"
#include "cloud/files/VaultFileService.h"
#include "pages/embroidery/SaveDesignPopupPageViewModel.h"
#include "pages/embroidery/SelectHoopPopupPageViewModel.h"
#include "pages/embroidery/SendDesignPopupPageViewModel.h"
#include "pages/embroidery/SuccessPopupPageViewModel.h"
#include "pages/home/RecentFilesViewModel.h"
#include "pages/vault/CraftingMachineVaultPageViewModel.h"
#include "pages/vault/VaultFilesViewModel.h"
#include "pages/library/CraftingMachineLibraryPageViewModel.h"
#include "pages/library/LibraryFilesViewModel.h"
#include "cloud/files/ILibraryFileService.h"
#include "pages/machines/CraftingFirmwareUpdatePopupViewModel.h"
#include "pages/machines/CraftingMachineInformationPopupViewModel.h"
#include "pages/machines/ManageMachinesViewModel.h"
#include "cloud/config/CloudEndpoints.h"
#include "shell/config/DownloadQAService.h"
#include <QStandardPaths>
#include "pages/newconnection/NewConnectionViewModel.h"
#include "cutter/wifi/IWifiConnector.h"
#include "cutter/wifi/platform/DesktopPermissionService.h"
#include "pages/wifiwizard/WifiConnectionViewModel.h"
#include "pages/startup/AppIntroPageViewModel.h"
#include "pages/startup/LoadingPageViewModel.h"
#include "pages/startup/WelcomePageViewModel.h"
#include "pages/account/LoginPageViewModel.h"
#include "pages/account/RegisterAccountPageViewModel.h"
#include "pages/settings/AboutPageViewModel.h"
#include "pages/settings/AppSettingsPageViewModel.h"
#include "pages/settings/LicensePageViewModel.h"
#include "pages/settings/UserSettingsPageViewModel.h"
#include "cloud/ISecureStorage.h"
#include "cloud/secure/IAuth.h"
#include "shell/IRemoteConfig.h"
#include "shell/IAppFileService.h"
#include "shell/II18n.h"
#include "shell/IMenuService.h"
#include "shell/ICloseProjectPrompt.h"
#include "shell/IWindowCharListenerService.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/dialogs/BladeErrorModalViewModel.h"
#include "shell/dialogs/HelpButtonDialogViewModel.h"
#include "shell/dialogs/HelpInfoPopupViewModel.h"
#include "shell/dialogs/ErrorPopupPageViewModel.h"
#include "shell/embroidery/IHoopService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/PickerDialogViewModel.h"
#include "shell/dialogs/CommonDialogViewModel.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/navigation/IRegionManager.h"
#include "shell/navigation/NavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/IAnalytics.h"
#include "shell/IRemoteConfig.h"
#include "shell/colours/ICraftingLastUsedColors.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/theme/ThemeColorSets.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace app {

using shell::ServiceRegistry;

namespace {

// The container's double-press guard when there is one (tests hold their own clock), else the shared one.
shell::ClickHandler& ClicksOf(ServiceRegistry& r) {
    const auto clicks = r.tryResolve<shell::ClickHandler>();
    return clicks ? *clicks : shell::ClickHandler::Instance();
}

} // namespace

shell::NavigationTable MakeNavigationTable() {
    shell::NavigationTable table;
    const QString pages = QStringLiteral("Stitchwork.Pages");
    // Rows join as their pages are built, in the order of registration.
    table.page("LoadingPage", pages, "LoadingPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::LoadingPageViewModel>(
            r.resolve<shell::INavigationService>(), r.resolve<shell::IRemoteConfig>(),
            r.resolve<core::IPreferences>(), r.resolve<cloud::IApi>(), r.resolve<shell::IPageDialogService>(),
            r.resolve<cloud::IRecentFilesService>(), r.tryResolve<shell::II18n>(),
            r.tryResolve<cloud::ISecureStorage>());
    });
    table.page("AppIntroPage", pages, "AppIntroPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::AppIntroPageViewModel>(
            r.resolve<shell::IAnalytics>(), r.resolve<shell::II18n>(),
            [] { return shell::ThemeColorSets::LastApplied() == shell::AppTheme::Dark; });
    });
    // Reached by its name only: no road of the desktop opens it.
    table.page("WelcomePage", pages, "WelcomePage", [](ServiceRegistry& r) {
        pages::WelcomePageServices services;
        services.analytics = r.resolve<shell::IAnalytics>();
        services.remoteConfig = r.resolve<shell::IRemoteConfig>();
        services.auth = r.tryResolve<cloud::IAuth>();
        services.pageDialogs = r.resolve<shell::IPageDialogService>();
        services.preferences = r.resolve<core::IPreferences>();
        services.navigation = r.resolve<shell::INavigationService>();
        services.messageReceiver = r.tryResolve<cloud::ILarkspurMessageReceiver>();
        services.i18n = r.resolve<shell::II18n>();
        services.dialogs = r.tryResolve<shell::IDialogService>();
        services.lastUsedColors = r.tryResolve<shell::ICraftingLastUsedColors>();
        services.recentFiles = r.tryResolve<cloud::IRecentFilesService>();
        if (auto navigation = std::dynamic_pointer_cast<shell::NavigationService>(services.navigation)) {
            services.currentPage = cloud::LarkspurFileOpener::CurrentPageOf(navigation);
            // The screen of the window the page is shown in.
            services.display = [navigation]() -> pages::DisplayInfo {
                const QQuickItem* main = navigation->LayerItem(shell::NavigationService::Layer::Main);
                const QScreen* screen = main && main->window() ? main->window()->screen() : nullptr;
                if (!screen)
                    return {};
                const double density = screen->devicePixelRatio();
                return {(QSizeF(screen->size()) * density).toSize(), density};
            };
        }
        return std::make_unique<pages::WelcomePageViewModel>(std::move(services));
    });
    table.page("CraftingMachineCanvasPage", pages, "CraftingMachineCanvasPage", [](ServiceRegistry& r) {
        editor::EditorServices services;
        services.preferences = r.resolve<core::IPreferences>();
        services.i18n = r.resolve<shell::II18n>();
        services.files = r.tryResolve<shell::IAppFileService>();
        services.openPicker = r.tryResolve<shell::IOpenFilePicker>();
        services.dialogs = r.tryResolve<shell::IPageDialogService>();
        services.navigation = r.tryResolve<shell::INavigationService>();
        services.windowTitle = r.tryResolve<shell::IWindowsToolbarTitleService>();
        services.messages = r.tryResolve<shell::MessageCenter>();
        services.pointer = r.tryResolve<shell::IWindowPointerListenerService>();
        services.events = r.tryResolve<shell::EventAggregator>();
        services.recentFiles = r.tryResolve<cloud::IRecentFilesService>();
        services.keys = r.tryResolve<shell::IWindowCharListenerService>();
        services.dialogService = r.tryResolve<shell::IDialogService>();
        services.menus = r.tryResolve<shell::IMenuService>();
        if (auto fonts = r.tryResolve<editor::ICraftingFontProvider>()) {
            services.lettering = std::make_shared<editor::CraftingLetteringHelper>(fonts);
            services.fontProvider = fonts;
        }
        services.machines = r.tryResolve<cutter::ICraftingMachinesService>();
        services.zeroconf = r.tryResolve<cutter::IZeroconf>();
        services.probes = r.tryResolve<cutter::ReachableDevices>();
        services.usbFactory = r.tryResolve<cutter::IPavonisUsbFactory>();
        services.api = r.tryResolve<cloud::IApi>();
        services.synchronizer = r.tryResolve<cloud::IVaultSynchronizeService>();
        services.vault = r.tryResolve<cloud::IVault2API>();
        services.regions = r.tryResolve<shell::IRegionManager>();
        services.larkspur = r.tryResolve<cloud::ILarkspurMessageReceiver>();
        services.lastUsedColors = r.tryResolve<shell::ICraftingLastUsedColors>();
        services.samples = r.tryResolve<editor::ICraftingSamplesOrShapesService>();
        services.materials = r.tryResolve<editor::ICraftingMaterialsService>();
        return std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    });
    table.page("CraftingMachineHomePage", pages, "CraftingMachineHomePage", [](ServiceRegistry& r) {
        editor::CraftingMachineHomePageServices services;
        services.FilePicker = r.tryResolve<shell::IOpenFilePicker>();
        services.Navigation = r.resolve<shell::INavigationService>();
        services.PageDialogs = r.tryResolve<shell::IPageDialogService>();
        services.Preferences = r.resolve<core::IPreferences>();
        services.I18n = r.resolve<shell::II18n>();
        services.Regions = r.tryResolve<shell::IRegionManager>();
        services.LastUsedColors = r.tryResolve<shell::ICraftingLastUsedColors>();
        services.FontDownloader = r.tryResolve<editor::ICraftingFontDownloaderService>();
        services.FontProvider = r.tryResolve<editor::ICraftingFontProvider>();
        services.SamplesOrShapes = r.tryResolve<editor::ICraftingSamplesOrShapesService>();
        services.RecentFiles = r.tryResolve<cloud::IRecentFilesService>();
        services.MessageReceiver = r.tryResolve<cloud::ILarkspurMessageReceiver>();
        services.Dialogs = r.tryResolve<shell::IDialogService>();
        services.Connectivity = r.tryResolve<cloud::IAppConnectivityService>();
        services.Synchronizer = r.tryResolve<cloud::IVaultSynchronizeService>();
        if (auto navigation = std::dynamic_pointer_cast<shell::NavigationService>(services.Navigation)) {
            services.CurrentPage = cloud::LarkspurFileOpener::CurrentPageOf(navigation);
            services.MainPageWidth = [navigation] {
                const QQuickItem* main = navigation->LayerItem(shell::NavigationService::Layer::Main);
                return main ? main->width() : 0.0;
            };
        }
        // A guard of the container's when there is one (tests hold their own clock).
        const auto clicks = r.tryResolve<shell::ClickHandler>();
        services.Clicks = clicks ? clicks.get() : &shell::ClickHandler::Instance();
        return std::make_unique<editor::CraftingMachineHomePageViewModel>(std::move(services));
    });
    // The home page's recent files, shown in its "CraftingMainRegion".
    table.regionView("RecentFilesViewModel", pages, "RecentFilesView", [](ServiceRegistry& r) {
        pages::RecentFilesServices services;
        services.RecentFiles = r.tryResolve<cloud::IRecentFilesService>();
        services.Connectivity = r.tryResolve<cloud::IAppConnectivityService>();
        services.VaultFiles = r.tryResolve<cloud::IVaultFileService>();
        services.Synchronizer = r.tryResolve<cloud::IVaultSynchronizeService>();
        services.Events = r.tryResolve<shell::EventAggregator>();
        services.I18n = r.tryResolve<shell::II18n>();
        services.Navigation = r.tryResolve<shell::INavigationService>();
        services.PageDialogs = r.tryResolve<shell::IPageDialogService>();
        services.Dialogs = r.tryResolve<shell::IDialogService>();
        services.LastUsedColors = r.tryResolve<shell::ICraftingLastUsedColors>();
        services.Vault = r.tryResolve<cloud::IVault2API>();
        services.FileActions = r.tryResolve<cloud::IFilesCommonActionsService>();
        services.AppFiles = r.tryResolve<shell::IAppFileService>();
        if (const auto vaultFiles = std::dynamic_pointer_cast<cloud::VaultFileService>(services.VaultFiles))
            services.DownloadFolder = vaultFiles->DownloadFolder();
        const auto clicks = r.tryResolve<shell::ClickHandler>();
        services.Clicks = clicks ? clicks.get() : &shell::ClickHandler::Instance();
        return std::make_unique<pages::RecentFilesViewModel>(std::move(services));
    });
    // The vault browsed full-window, from the home page or the editor's insert action.
    table.page("CraftingMachineVaultPage", pages, "CraftingMachineVaultPage", [](ServiceRegistry& r) {
        pages::VaultPageServices services;
        services.Navigation = r.resolve<shell::INavigationService>();
        services.PageDialogs = r.tryResolve<shell::IPageDialogService>();
        services.LastUsedColors = r.tryResolve<shell::ICraftingLastUsedColors>();
        services.I18n = r.tryResolve<shell::II18n>();
        services.Vault = r.tryResolve<cloud::IVault2API>();
        services.VaultFiles = r.tryResolve<cloud::IVaultFileService>();
        services.FileActions = r.tryResolve<cloud::IFilesCommonActionsService>();
        return std::make_unique<pages::CraftingMachineVaultPageViewModel>(std::move(services));
    });
    // Registered as a region view; no page requests it.
    table.regionView("VaultFilesViewModel", pages, "VaultFilesView", [](ServiceRegistry& r) {
        return std::make_unique<pages::VaultFilesViewModel>(
            r.tryResolve<cloud::IVault2API>(), r.tryResolve<cloud::IVaultFileService>(),
            r.tryResolve<shell::INavigationService>(), r.tryResolve<shell::IPageDialogService>(),
            r.tryResolve<shell::II18n>(), r.tryResolve<shell::ICraftingLastUsedColors>(),
            r.tryResolve<shell::IOpenFilePicker>());
    });
    // The design library full-window, and its example-query region that nothing requests.
    table.page("CraftingMachineLibraryPage", pages, "CraftingMachineLibraryPage", [](ServiceRegistry& r) {
        pages::LibraryPageServices services;
        services.Preferences = r.tryResolve<core::IPreferences>();
        services.Navigation = r.resolve<shell::INavigationService>();
        services.Dialog = r.tryResolve<shell::IPageDialogService>();
        services.I18n = r.tryResolve<shell::II18n>();
        services.LibraryAPI = r.resolve<cloud::ILibraryAPI>();
        services.LibraryFileService = r.resolve<cloud::ILibraryFileService>();
        services.LastUsedColors = r.tryResolve<shell::ICraftingLastUsedColors>();
        return std::make_unique<pages::CraftingMachineLibraryPageViewModel>(std::move(services));
    });
    table.regionView("LibraryFilesViewModel", pages, "LibraryFilesView", [](ServiceRegistry& r) {
        return std::make_unique<pages::LibraryFilesViewModel>(
            r.resolve<cloud::ILibraryAPI>(), r.tryResolve<shell::INavigationService>(),
            r.tryResolve<shell::IPageDialogService>(), r.tryResolve<shell::II18n>(),
            r.tryResolve<shell::ICraftingLastUsedColors>());
    });
    // One view model type behind the two-step popup and the project page's three single popups.
    for (const char* name : {"PrepareProjectPopup", "PrepareProjectMatPopUp", "PrepareProjectMaterialOption",
                             "PrepareProjectMaterialSizePopUp"}) {
        table.popup(name, pages, name, [](ServiceRegistry& r) {
            return std::make_unique<editor::PrepareProjectViewModel>(
                r.resolve<shell::INavigationService>(), r.resolve<core::IPreferences>(),
                r.resolve<editor::ICraftingMaterialsService>(), r.resolve<shell::II18n>(),
                shell::ClickHandler::Instance());
        });
    }
    table.page("CraftingProject", pages, "CraftingProject", [](ServiceRegistry& r) {
        editor::CraftingProjectServices services;
        services.Analytics = r.resolve<shell::IAnalytics>();
        services.I18n = r.resolve<shell::II18n>();
        services.Preferences = r.resolve<core::IPreferences>();
        services.Catalogue = r.resolve<editor::ICraftingMaterialsService>();
        services.Navigation = r.resolve<shell::INavigationService>();
        services.PageDialogs = r.tryResolve<shell::IPageDialogService>();
        services.CanvasTransform = r.tryResolve<editor::ICanvasTransformService>();
        services.UsbFactory = r.tryResolve<cutter::IPavonisUsbFactory>();
        services.Events = r.tryResolve<shell::EventAggregator>();
        services.PrintService = r.tryResolve<shell::IPrintService>();
        services.PointerListener = r.tryResolve<shell::IWindowPointerListenerService>();
        // A guard of the container's when there is one (tests hold their own clock).
        const auto clicks = r.tryResolve<shell::ClickHandler>();
        services.Clicks = clicks ? clicks.get() : &shell::ClickHandler::Instance();
        return std::make_unique<editor::CraftingProjectViewModel>(std::move(services));
    });
    table.popup("DesignsAndShapesPopUp", pages, "DesignsAndShapesPopUp", [](ServiceRegistry& r) {
        return std::make_unique<editor::DesignsAndShapesPopUpViewModel>(
            *r.resolve<shell::INavigationService>(), r.resolve<shell::II18n>(), r.resolve<shell::IAnalytics>(),
            r.resolve<editor::ICraftingSamplesOrShapesService>(),
            [] { return shell::ThemeColorSets::LastApplied() == shell::AppTheme::Dark; },
            r.tryResolve<shell::IPageDialogService>());
    });
    table.page("InsertImageWizardPage", pages, "InsertImageWizardPage", [](ServiceRegistry& r) {
        const auto clicks = r.tryResolve<shell::ClickHandler>();
        return std::make_unique<editor::InsertImagePageViewModel>(
            r.resolve<shell::IAnalytics>(), *r.resolve<shell::INavigationService>(), r.resolve<shell::II18n>(),
            r.resolve<core::IPreferences>(), r.tryResolve<shell::IWindowPointerListenerService>(),
            clicks ? *clicks : shell::ClickHandler::Instance());
    });
    // The dialog's layout comes with its page; until then tests give the row a stand-in.
    // Shorter waits can be registered as a SendToCutterTimings record.
    table.popup("SendToCutterPopupPage", pages, "SendToCutterPopupPage", [](ServiceRegistry& r) {
        editor::SendToCutterServices services;
        services.Analytics = r.resolve<shell::IAnalytics>();
        services.I18n = r.resolve<shell::II18n>();
        services.Navigation = r.resolve<shell::INavigationService>().get();
        services.Clicks = &shell::ClickHandler::Instance();
        services.Preferences = r.resolve<core::IPreferences>();
        services.PageDialogs = r.resolve<shell::IPageDialogService>();
        services.Catalogue = r.resolve<editor::ICraftingMaterialsService>();
        services.FactoryMaker = r.resolve<cutter::IKestrelCommandFactoryFactory>();
        services.Clock = core::SystemClock::shared();
        services.Dialogs = r.tryResolve<shell::IDialogService>();
        services.Events = r.tryResolve<shell::EventAggregator>();
        if (auto timings = r.tryResolve<editor::SendToCutterTimings>())
            services.Timings = *timings;
        return std::make_unique<editor::SendToCutterPopupPageViewModel>(std::move(services));
    });
    table.dialog("PickerDialog", QStringLiteral("Stitchwork.Controls"), "PickerDialog",
                 [](ServiceRegistry&) { return std::make_unique<shell::PickerDialogViewModel>(); });
    // The yes/no question (the vault's delete confirmation).
    table.dialog("CommonDialogView", pages, "CommonDialogView", [](ServiceRegistry& r) {
        return std::make_unique<shell::CommonDialogViewModel>(r.resolve<shell::II18n>());
    });
    // Every colour choice.
    table.dialog("ColorPickerDialog", pages, "ColorPickerDialog", [](ServiceRegistry& r) {
        return std::make_unique<editor::ColorPickerDialogViewModel>(*r.resolve<shell::INavigationService>(),
                                                                    shell::ClickHandler::Instance(),
                                                                    r.resolve<shell::ICraftingLastUsedColors>());
    });
    // The lettering panel's font choice.
    table.dialog("CraftingFontDialog", pages, "CraftingFontDialog", [](ServiceRegistry& r) {
        return std::make_unique<editor::CraftingFontDialogViewModel>(
            *r.resolve<shell::INavigationService>(), shell::ClickHandler::Instance(),
            r.tryResolve<editor::ICraftingFontProvider>(), r.resolve<shell::II18n>());
    });
    // The save-changes question before the editor is left, and the warning
    // before the window closes over the project page or the send dialog.
    for (const char* name : {"CloseDocumentModal", "CraftProjectCloseModal"}) {
        table.dialog(name, pages, name, [](ServiceRegistry&) {
            return std::make_unique<editor::CloseDocumentModalViewModel>();
        });
    }
    // The wrong-tool notice over the send dialog.
    table.dialog("BladeErrorModal", pages, "BladeErrorModal", [](ServiceRegistry& r) {
        return std::make_unique<shell::BladeErrorModalViewModel>(*r.resolve<shell::EventAggregator>());
    });
    // The editor's add-border and new-canvas popups.
    table.popup("CraftingAddBorderPopup", pages, "CraftingAddBorderPopup", [](ServiceRegistry& r) {
        return std::make_unique<editor::CraftingAddBorderViewModel>(
            *r.resolve<shell::INavigationService>(), ClicksOf(r), r.resolve<core::IPreferences>(),
            r.resolve<shell::II18n>());
    });
    table.popup("CraftingEmptyCanvas", pages, "CraftingEmptyCanvas", [](ServiceRegistry& r) {
        return std::make_unique<editor::CraftingEmptyCanvasViewModel>(
            *r.resolve<shell::INavigationService>(), ClicksOf(r), r.resolve<core::IPreferences>(),
            r.resolve<shell::II18n>());
    });
    // The error card and the selection menu: nothing opens them but a page named on the command line.
    table.popup("ErrorPopupPage", pages, "ErrorPopupPage",
                [](ServiceRegistry&) { return std::make_unique<shell::ErrorPopupPageViewModel>(); });
    table.popup("SelectionMenuPage", pages, "SelectionMenuPage");
    // The embroidery-design popups: reached by name only (the command line's --page, or a caller's navigation).
    table.popup("SendDesignPopupPage", pages, "SendDesignPopupPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::SendDesignPopupPageViewModel>(
            r.resolve<shell::IAnalytics>(), r.resolve<shell::INavigationService>(), r.resolve<cloud::IApi>());
    });
    table.popup("SelectHoopPopupPage", pages, "SelectHoopPopupPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::SelectHoopPopupPageViewModel>(
            r.resolve<shell::IAnalytics>(), r.resolve<shell::INavigationService>(), r.resolve<shell::IHoopService>());
    });
    table.popup("SaveDesignPopupPage", pages, "SaveDesignPopupPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::SaveDesignPopupPageViewModel>(r.resolve<shell::IAnalytics>(),
                                                                     r.resolve<shell::INavigationService>());
    });
    table.popup("SuccessPopupPage", pages, "SuccessPopupPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::SuccessPopupPageViewModel>(r.resolve<shell::IAnalytics>());
    });
    // The first-start question millimetres or inches; its callers store the answer.
    table.dialog("RequestDefaultsModal", pages, "RequestDefaultsModal", [](ServiceRegistry& r) {
        return std::make_unique<editor::RequestDefaultsModalViewModel>(*r.resolve<shell::INavigationService>(),
                                                                       ClicksOf(r));
    });
    // The help page for a topic, from every help mode.
    table.popup("HelpButtonDialog", pages, "HelpButtonDialog", [](ServiceRegistry& r) {
        return std::make_unique<shell::HelpButtonDialogViewModel>(r.resolve<shell::INavigationService>(),
                                                                  r.resolve<core::IPreferences>());
    });
    // How help mode works, shown once when the editor first opens.
    table.dialog("HelpInfoPopup", pages, "HelpInfoPopup", [](ServiceRegistry& r) {
        return std::make_unique<shell::HelpInfoPopupViewModel>(r.resolve<shell::INavigationService>());
    });
    // The add-a-cutter wizard, from the editor's connection set-up and the machine list's Add.
    table.popup("NewConnection", pages, "NewConnection", [](ServiceRegistry& r) {
        pages::NewConnectionServices services;
        services.analytics = r.resolve<shell::IAnalytics>();
        services.navigation = r.resolve<shell::INavigationService>();
        services.pageDialog = r.tryResolve<shell::IPageDialogService>();
        services.machines = r.tryResolve<cutter::ICraftingMachinesService>();
        services.zeroconf = r.tryResolve<cutter::IZeroconf>();
        services.probes = r.tryResolve<cutter::ReachableDevices>();
        services.i18n = r.resolve<shell::II18n>();
        services.usbFactory = r.tryResolve<cutter::IPavonisUsbFactory>();
        services.events = r.tryResolve<shell::EventAggregator>();
        services.clicks = &ClicksOf(r);
        services.wifi = r.tryResolve<cutter::IWifiConnector>();
        services.permissions = r.tryResolve<cutter::IPermissionService>();
        if (!services.permissions)
            services.permissions = std::make_shared<cutter::DesktopPermissionService>();
        services.clock = core::SystemClock::shared();
        services.preferences = r.tryResolve<core::IPreferences>();
        return std::make_unique<pages::NewConnectionViewModel>(std::move(services));
    });
    // Reached by its name only: nothing in the application opens it.
    table.popup("WifiConnectionWizardPage", pages, "WifiConnectionWizardPage", [](ServiceRegistry& r) {
        pages::WifiConnectionServices services;
        services.navigation = r.resolve<shell::INavigationService>();
        services.preferences = r.tryResolve<core::IPreferences>();
        services.pageDialog = r.tryResolve<shell::IPageDialogService>();
        services.analytics = r.tryResolve<shell::IAnalytics>();
        services.i18n = r.tryResolve<shell::II18n>();
        services.probes = r.tryResolve<cutter::ReachableDevices>();
        services.wifi = r.tryResolve<cutter::IWifiConnector>();
        return std::make_unique<pages::WifiConnectionViewModel>(std::move(services));
    });
    table.popup("CantFindMachinePopupPage", pages, "CantFindMachinePopupPage");
    // The saved machines and their two dialogs; every view gets a view model of its own.
    const auto manageMachines = [](ServiceRegistry& r) {
        return std::make_unique<pages::ManageMachinesViewModel>(
            r.resolve<shell::IAnalytics>(), r.tryResolve<shell::IDialogService>(),
            r.tryResolve<cutter::ICraftingMachinesService>(), r.resolve<shell::INavigationService>(), ClicksOf(r));
    };
    table.popup("ManageMachines", pages, "ManageMachines", manageMachines);
    table.dialog("RenameMachineView", pages, "RenameMachineView", manageMachines);
    table.dialog("DeleteMachineConfirmationView", pages, "DeleteMachineConfirmationView", manageMachines);
    // The editor's two machine popups; both take the chosen cutter through "MachineGetter".
    table.popup("CraftingMachineInformationPopup", pages, "CraftingMachineInformationPopup", [](ServiceRegistry& r) {
        return std::make_unique<pages::CraftingMachineInformationPopupViewModel>(
            r.resolve<shell::INavigationService>(), r.resolve<shell::IAnalytics>(),
            r.tryResolve<cutter::ICraftingMachinesService>(), r.resolve<shell::II18n>(), ClicksOf(r));
    });
    table.popup("CraftingFirmwareUpdatePopup", pages, "CraftingFirmwareUpdatePopup", [](ServiceRegistry& r) {
        pages::CraftingFirmwareUpdateServices services;
        services.navigation = r.resolve<shell::INavigationService>();
        services.dialogs = r.tryResolve<shell::IPageDialogService>();
        services.analytics = r.resolve<shell::IAnalytics>();
        services.machines = r.tryResolve<cutter::ICraftingMachinesService>();
        services.i18n = r.resolve<shell::II18n>();
        services.usb = r.tryResolve<cutter::IPavonisUsbFactory>();
        services.clicks = &ClicksOf(r);
        // A registered download context (tests: their own folder and limits) wins over the application's.
        if (const auto download = r.tryResolve<editor::PackageServiceContext>()) {
            services.download = *download;
        } else {
            services.download.preferences = r.tryResolve<core::IPreferences>();
            services.download.downloadBaseUrl = [preferences = services.download.preferences] {
                return preferences ? cloud::CloudEndpoints::Resolve(*preferences).DOWNLOAD_BASE_URL : QString();
            };
            services.download.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
            services.download.downloadQA = shell::DownloadQAService::DownloadQA();
            // The firmware check may take its time; parts are large.
            services.download.timings.updateCheck = std::chrono::seconds(30);
            services.download.timings.package = std::chrono::minutes(10);
        }
        return std::make_unique<pages::CraftingFirmwareUpdatePopupViewModel>(std::move(services));
    });
    // Signing in and creating an account; a StaffCheckTimings record shortens the staff check (tests).
    table.page("LoginPage", pages, "LoginPage", [](ServiceRegistry& r) {
        const auto timings = r.tryResolve<pages::StaffCheckTimings>();
        return std::make_unique<pages::LoginPageViewModel>(
            r.resolve<shell::IAnalytics>(), r.resolve<shell::INavigationService>(),
            r.resolve<shell::IPageDialogService>(), r.resolve<shell::II18n>(), r.resolve<cloud::IApi>(),
            r.resolve<cloud::IAuth>(), r.resolve<cloud::ISecureStorage>(), r.resolve<core::IPreferences>(),
            timings ? *timings : pages::StaffCheckTimings{});
    });
    table.page("RegisterAccountPage", pages, "RegisterAccountPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::RegisterAccountPageViewModel>(
            r.resolve<shell::IPageDialogService>(), r.resolve<shell::IAnalytics>(), r.resolve<core::IPreferences>(),
            r.resolve<cloud::IApi>(), r.resolve<shell::II18n>(), r.resolve<shell::INavigationService>(),
            r.tryResolve<shell::IDialogService>());
    });
    // The settings hub and the pages it leads to; the two web pages are reached by their names only.
    table.page("SettingsPage", pages, "SettingsPage");
    table.page("UserSettingsPage", pages, "UserSettingsPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::UserSettingsPageViewModel>(
            r.resolve<shell::IAnalytics>(), r.resolve<shell::INavigationService>(), r.resolve<cloud::IApi>(),
            r.resolve<cloud::IAuth>(), r.tryResolve<shell::IWindowsToolbarTitleService>(),
            r.tryResolve<shell::ICloseProjectPrompt>());
    });
    table.page("AppSettingsPage", pages, "AppSettingsPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::AppSettingsPageViewModel>(
            r.resolve<shell::IAnalytics>(), r.resolve<core::IPreferences>(), r.tryResolve<shell::MessageCenter>());
    });
    table.page("AboutPage", pages, "AboutPage", [](ServiceRegistry& r) {
        pages::AboutPageServices services;
        services.analytics = r.resolve<shell::IAnalytics>();
        services.appInfo = pages::AppInfo::Current();
        services.preferences = r.resolve<core::IPreferences>();
        services.auth = r.tryResolve<cloud::IAuth>();
        services.api = r.tryResolve<cloud::IApi>();
        services.i18n = r.tryResolve<shell::II18n>();
        services.dialog = r.tryResolve<shell::IPageDialogService>();
        return std::make_unique<pages::AboutPageViewModel>(std::move(services));
    });
    table.page("LicensePage", pages, "LicensePage", [](ServiceRegistry& r) {
        return std::make_unique<pages::LicensePageViewModel>(r.resolve<shell::IAnalytics>(), r.resolve<core::IPreferences>());
    });
    table.page("WebViewPage", pages, "WebViewPage");
    table.page("MyVaultPage", pages, "MyVaultPage");
    table.navigationContainer();
    return table;
}

} // namespace app
