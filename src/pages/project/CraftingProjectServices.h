#pragma once
// What the project page's view model is built with. Navigation and the click
// guard must be set; the print service and the pointer listener are the
// window's and may be missing.
#include <memory>

namespace core {
class IPreferences;
} // namespace core

namespace cutter {
class IPavonisUsbFactory;
} // namespace cutter

namespace shell {
class ClickHandler;
class EventAggregator;
class IAnalytics;
class II18n;
class INavigationService;
class IPageDialogService;
class IPrintService;
class IWindowPointerListenerService;
} // namespace shell

namespace editor {

class ICanvasTransformService;
class ICraftingMaterialsService;

struct CraftingProjectServices {
    std::shared_ptr<shell::IAnalytics> Analytics;
    std::shared_ptr<const shell::II18n> I18n;
    std::shared_ptr<core::IPreferences> Preferences;
    std::shared_ptr<const ICraftingMaterialsService> Catalogue;
    std::shared_ptr<shell::INavigationService> Navigation;
    std::shared_ptr<shell::IPageDialogService> PageDialogs;
    std::shared_ptr<ICanvasTransformService> CanvasTransform;
    std::shared_ptr<cutter::IPavonisUsbFactory> UsbFactory;
    std::shared_ptr<shell::EventAggregator> Events;
    std::shared_ptr<shell::IPrintService> PrintService;
    std::shared_ptr<shell::IWindowPointerListenerService> PointerListener;
    shell::ClickHandler* Clicks = nullptr;
};

} // namespace editor
