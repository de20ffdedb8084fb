#pragma once
// What the desktop head reads from the editor page's view model: the enabled
// states of its menus (the context menu's grouping items take the Object
// menu's), the flags the context menu and the View menu show, and
// the call that carries a menu action or shortcut out.
#include "shell/menu/AppMenuItem.h"

#include <QString>

#include <cstdint>
#include <map>

namespace shell {

class ICraftingMachineCanvasPageViewModel {
public:
    // A member with no entry is enabled.
    using EnabledStates = std::map<AppMenuItem, bool>;

    // True while an item of the editor's top toolbar is selected; the arrow
    // keys then publish nothing.
    static inline bool IsAnyTopToolbarItemSelected = false;

    virtual ~ICraftingMachineCanvasPageViewModel() = default;

    // Fresh dictionaries, each condition read once when made.
    virtual EnabledStates FileMenuEnabledActions() = 0;
    virtual EnabledStates EditMenuEnabledActions() = 0;
    virtual EnabledStates ObjectMenuEnabledActions() = 0;
    virtual EnabledStates OutputMenuEnabledActions() = 0;

    virtual bool IsRulerVisible() const = 0;
    virtual bool IsGridVisible() const = 0;
    virtual bool HasSelection() const = 0;
    virtual bool UndoIsAvailable() const = 0;
    virtual bool RedoIsAvailable() const = 0;
    // The local project store's clipboard holds something to paste.
    virtual bool CanPaste() const = 0;

    // keyCode -1: chosenItem names the member; otherwise the key code is mapped
    // with MenuItemHelper::GetUserSelectedAction.
    virtual void HandleMenuItemEvents(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                                      const QString& strokeKey) = 0;
};

} // namespace shell
