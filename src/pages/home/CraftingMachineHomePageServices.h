#pragma once
// What the crafting home page's view model is built with. Services that are
// missing switch their feature off (no package checks, no synchronisation, no
// pushed designs).
#include "cloud/messages/LarkspurFileOpener.h"

#include <functional>
#include <memory>

namespace core {
class IPreferences;
}

namespace cloud {
class IAppConnectivityService;
class ILarkspurMessageReceiver;
class IRecentFilesService;
class IVaultSynchronizeService;
} // namespace cloud

namespace shell {
class ClickHandler;
class ICraftingLastUsedColors;
class IDialogService;
class II18n;
class INavigationService;
class IOpenFilePicker;
class IPageDialogService;
class IRegionManager;
} // namespace shell

namespace editor {

class ICraftingFontDownloaderService;
class ICraftingFontProvider;
class ICraftingSamplesOrShapesService;

struct CraftingMachineHomePageServices {
    std::shared_ptr<shell::IOpenFilePicker> FilePicker;
    std::shared_ptr<shell::INavigationService> Navigation;
    std::shared_ptr<shell::IPageDialogService> PageDialogs;
    std::shared_ptr<core::IPreferences> Preferences;
    std::shared_ptr<shell::II18n> I18n;
    std::shared_ptr<shell::IRegionManager> Regions;
    std::shared_ptr<shell::ICraftingLastUsedColors> LastUsedColors;
    std::shared_ptr<ICraftingFontDownloaderService> FontDownloader;
    std::shared_ptr<ICraftingFontProvider> FontProvider;
    std::shared_ptr<ICraftingSamplesOrShapesService> SamplesOrShapes;
    std::shared_ptr<cloud::IRecentFilesService> RecentFiles;
    std::shared_ptr<cloud::ILarkspurMessageReceiver> MessageReceiver;
    std::shared_ptr<shell::IDialogService> Dialogs;
    std::shared_ptr<cloud::IAppConnectivityService> Connectivity;
    std::shared_ptr<cloud::IVaultSynchronizeService> Synchronizer;
    // The application's main page now: its navigation name and binding context.
    std::function<cloud::LarkspurFileOpener::Page()> CurrentPage;
    // The width of the application's main page; 0 when not known.
    std::function<double()> MainPageWidth;
    // The shared double-press guard unless set.
    shell::ClickHandler* Clicks = nullptr;
};

} // namespace editor
