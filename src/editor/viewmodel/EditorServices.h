#pragma once
// The services the editor's page object and its regions are given.
#include <QString>

#include <cstdint>
#include <memory>

namespace cloud {
enum class LarkspurDataType : std::int32_t;
class IApi;
class ILarkspurMessageReceiver;
class IRecentFilesService;
class IVault2API;
class IVaultSynchronizeService;
}
namespace cutter {
class ICraftingMachinesService;
class IPavonisUsbFactory;
class IZeroconf;
class ReachableDevices;
}
namespace core {
class IPreferences;
}
namespace document {
struct MultiplyProperties;
class ICraftingDocument;
class ICraftingDocumentElement;
class ICraftingLetteringHelper;
}
namespace shell {
class ClickHandler;
class ICraftingLastUsedColors;
class IDialogService;
class IMenuService;
class IWindowCharListenerService;
class EventAggregator;
class II18n;
class IWindowPointerListenerService;
class MessageCenter;
class IAppFileService;
class IOpenFilePicker;
class IPageDialogService;
class INavigationService;
class IWindowsToolbarTitleService;
class IRegionManager;
}

namespace editor {

class ICraftingMaterialsService;
class ICraftingFontProvider;
class ICraftingSamplesOrShapesService;
struct CraftingBorderSettings;
struct DesignAndShapeResult;
struct InsertImageResult;

// The services the editor's view model keeps; absent ones turn their
// features off (a test may leave out what it does not drive).
struct EditorServices {
    std::shared_ptr<core::IPreferences> preferences;
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<shell::IAppFileService> files;
    std::shared_ptr<shell::IOpenFilePicker> openPicker;
    std::shared_ptr<shell::IPageDialogService> dialogs;
    std::shared_ptr<shell::INavigationService> navigation;
    std::shared_ptr<shell::IWindowsToolbarTitleService> windowTitle;
    std::shared_ptr<document::ICraftingLetteringHelper> lettering;
    std::shared_ptr<shell::MessageCenter> messages;
    std::shared_ptr<shell::IWindowPointerListenerService> pointer;
    std::shared_ptr<shell::EventAggregator> events;
    std::shared_ptr<cloud::IRecentFilesService> recentFiles;

    // Machine choice and output.
    std::shared_ptr<cutter::ICraftingMachinesService> machines;
    std::shared_ptr<cutter::IZeroconf> zeroconf;
    // Probes of cutters on the network; none turns the network check off.
    std::shared_ptr<const cutter::ReachableDevices> probes;
    // None where the platform has no USB bridge.
    std::shared_ptr<cutter::IPavonisUsbFactory> usbFactory;
    std::shared_ptr<cloud::IApi> api;
    // Where plot files are written; empty: the application's cache folder.
    QString cacheFolder;
    // The double-tap guard of the machine buttons; none: the application's.
    shell::ClickHandler* clicks = nullptr;
    // Toolbars and menus: the key listener and the dialogs (the colour dialog).
    std::shared_ptr<shell::IWindowCharListenerService> keys;
    std::shared_ptr<shell::IDialogService> dialogService;
    std::shared_ptr<shell::IMenuService> menus;
    // Saving: the synchroniser that uploads a saved project and the vault
    // that drops the copy a save replaced; leaving: the page regions;
    // arrivals: the channel of pushed designs. Each may be absent.
    std::shared_ptr<cloud::IVaultSynchronizeService> synchronizer;
    std::shared_ptr<cloud::IVault2API> vault;
    std::shared_ptr<shell::IRegionManager> regions;
    std::shared_ptr<cloud::ILarkspurMessageReceiver> larkspur;
    // The pen list of the path panel; none leaves it empty.
    std::shared_ptr<ICraftingMaterialsService> materials;
    // The fonts of the lettering panel; none offers none.
    std::shared_ptr<ICraftingFontProvider> fontProvider;
    // Colours of converted paths are recorded here; none records nothing.
    std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors;
    // The installed samples and shapes; none inserts none.
    std::shared_ptr<ICraftingSamplesOrShapesService> samples;
};

} // namespace editor
