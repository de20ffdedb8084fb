#pragma once
#include "pages/sendtocutter/SendToCutterTimings.h"

#include <memory>

namespace core {
class IClock;
class IPreferences;
} // namespace core

namespace cutter {
class IKestrelCommandFactoryFactory;
} // namespace cutter

namespace shell {
class ClickHandler;
class EventAggregator;
class IAnalytics;
class IDialogService;
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace editor {

class ICraftingMaterialsService;

// What the services container gives the send dialog.
struct SendToCutterServices {
    std::shared_ptr<shell::IAnalytics> Analytics;
    std::shared_ptr<const shell::II18n> I18n;
    shell::INavigationService* Navigation = nullptr;
    shell::ClickHandler* Clicks = nullptr;
    std::shared_ptr<core::IPreferences> Preferences;
    std::shared_ptr<shell::IPageDialogService> PageDialogs;
    std::shared_ptr<const ICraftingMaterialsService> Catalogue;
    std::shared_ptr<cutter::IKestrelCommandFactoryFactory> FactoryMaker;
    std::shared_ptr<core::IClock> Clock;
    SendToCutterTimings Timings;
    // The blade-error notice: opened through the dialogs, closed by an event.
    std::shared_ptr<shell::IDialogService> Dialogs;
    std::shared_ptr<shell::EventAggregator> Events;
};

} // namespace editor
