#pragma once
// The editor page as the desktop head calls it: the keyboard listener and the
// page's own menu callback hand it menu events. The page ignores a call that
// comes within 200 ms of the one it last accepted, else passes it to its view
// model. Implemented by the page's root item or by its view model (the "vm"
// of the view); the head looks at the item first.
#include <QString>

#include <cstdint>

namespace shell {

class ICraftingMachineCanvasPage {
public:
    virtual ~ICraftingMachineCanvasPage() = default;
    virtual void HandleMenuItemEvent(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                                     const QString& strokeKey) = 0;
};

} // namespace shell
