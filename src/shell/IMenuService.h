#pragma once
// The desktop menu bar's six drop-down menus. Initialize builds a menu (and
// replaces the one built before); Display refreshes its enabled states and
// opens it below the clicked label. A chosen item calls the callback of the
// latest build with its member's name ("SaveAs").
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"

#include <QString>

#include <functional>

class QQuickItem;

namespace shell {

class IMenuService {
public:
    using Callback = std::function<void(const QString& member)>;
    using EnabledStates = ICraftingMachineCanvasPageViewModel::EnabledStates;

    virtual ~IMenuService() = default;

    virtual void InitializeHelp(Callback callback) = 0;
    virtual void InitializeFile(Callback callback, const EnabledStates& states) = 0;
    virtual void InitializeEdit(Callback callback, const EnabledStates& states) = 0;
    virtual void InitializeView(Callback callback) = 0;
    virtual void InitializeObject(Callback callback, const EnabledStates& states) = 0;
    virtual void InitializeOutput(Callback callback, const EnabledStates& states) = 0;

    // A menu never built opens nothing.
    virtual void DisplayFile(QQuickItem* anchor, const EnabledStates& states) = 0;
    virtual void DisplayObject(QQuickItem* anchor, const EnabledStates& states) = 0;
    virtual void DisplayOutput(QQuickItem* anchor, const EnabledStates& states) = 0;
    virtual void DisplayEdit(QQuickItem* anchor, const EnabledStates& states) = 0;
    // Shows "Hide"/"Display" Ruler and Grid as the editor's view model says.
    virtual void DisplayView(QQuickItem* anchor) = 0;
    virtual void DisplayHelp(QQuickItem* anchor) = 0;
};

} // namespace shell
