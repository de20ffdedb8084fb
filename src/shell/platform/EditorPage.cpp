#include "shell/platform/EditorPage.h"

#include "shell/menu/ICraftingMachineCanvasPage.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/menu/ShortcutKeyCodes.h"
#include "shell/navigation/NavigationService.h"
#include "shell/ui/VisualTreeHelper.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace shell::EditorPage {

QString Name() { return QStringLiteral("CraftingMachineCanvasPage"); }

QObject* BindingContext(const QQuickItem* page) {
    return page ? page->property("vm").value<QObject*>() : nullptr;
}

ICraftingMachineCanvasPageViewModel* CurrentViewModel(const NavigationService& navigation) {
    if (navigation.ShownPageName() != Name())
        return nullptr;
    return dynamic_cast<ICraftingMachineCanvasPageViewModel*>(BindingContext(navigation.ShownPage()));
}

ICraftingMachineCanvasPage* Contract(QQuickItem* page) {
    if (auto* contract = dynamic_cast<ICraftingMachineCanvasPage*>(page))
        return contract;
    return dynamic_cast<ICraftingMachineCanvasPage*>(BindingContext(page));
}

namespace {

// The page is on top and no dialog covers it.
bool PageOnTop(const NavigationService& navigation, const QQuickItem* page) {
    if (!page || navigation.TopItem() != page)
        return false;
    if (const QQuickItem* dialogs = navigation.LayerItem(NavigationService::Layer::Dialog)) {
        const QList<QQuickItem*> shown = dialogs->childItems();
        if (std::any_of(shown.begin(), shown.end(), [](const QQuickItem* item) { return item->isVisible(); }))
            return false;
    }
    return true;
}

// The editor's keys that type or edit no text.
bool EditsNoText(std::int32_t keyCode) {
    namespace Codes = ShortcutKeyCodes;
    switch (keyCode) {
    case Codes::CtrlS:
    case Codes::CtrlShiftS:
    case Codes::CtrlZ:
    case Codes::CtrlShiftZ:
    case Codes::CtrlW:
    case Codes::CtrlG:
    case Codes::CtrlR:
    case Codes::CtrlMinus:
    case Codes::CtrlEquals: return true;
    default: return false;
    }
}

} // namespace

bool OwnsKeyWhileTyping(const NavigationService& navigation, const QQuickItem* page, std::int32_t keyCode) {
    if (OwnsKeys(navigation, page))
        return true;
    const QQuickItem* focused = page && page->window() ? page->window()->activeFocusItem() : nullptr;
    return focused && EditsNoText(keyCode) && VisualTreeHelper::IsTextInput(focused) && page->isAncestorOf(focused) &&
           focused->property("passesEditorKeys").toBool() && PageOnTop(navigation, page);
}

bool OwnsKeys(const NavigationService& navigation, const QQuickItem* page) {
    if (!PageOnTop(navigation, page))
        return false;
    // A field with active focus is the window's focus item: no walk of the page's tree.
    const QQuickItem* focused = page->window() ? page->window()->activeFocusItem() : nullptr;
    if (!focused)
        return true;
    if (VisualTreeHelper::IsTextInput(focused))
        return false;
    // Focus in the page, or above it in the window's frame.
    if (focused == page || page->isAncestorOf(focused) || focused->isAncestorOf(page))
        return true;
    // Or in the frame beside the pages: an application window focuses its own
    // content item when it is activated, before the user clicks anything.
    using Layer = NavigationService::Layer;
    for (const Layer layer : {Layer::Main, Layer::Modal, Layer::Popup, Layer::Dialog}) {
        const QQuickItem* item = navigation.LayerItem(layer);
        if (item && (item == focused || item->isAncestorOf(focused)))
            return false;
    }
    return true;
}

} // namespace shell::EditorPage
