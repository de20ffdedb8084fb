#pragma once
// Finds the editor page and its view model for the desktop head: "the current
// page" is the page the window shows (the top modal page, else the top of the
// main stack), its binding context the view's "vm".
#include <QString>

#include <cstdint>

class QObject;
class QQuickItem;

namespace shell {

class ICraftingMachineCanvasPage;
class ICraftingMachineCanvasPageViewModel;
class NavigationService;

namespace EditorPage {

// The editor page's navigation name (its page type).
QString Name();
QObject* BindingContext(const QQuickItem* page);
// The editor's view model when the current page is the editor page and its
// binding context is one; else null.
ICraftingMachineCanvasPageViewModel* CurrentViewModel(const NavigationService& navigation);
// The page's menu-event contract: its root item, else its binding context.
ICraftingMachineCanvasPage* Contract(QQuickItem* page);
// Whether keys typed now belong to the page: it is the window's top entry, no
// dialog shows, no text field has focus and focus is not elsewhere (an open
// menu or popup of the controls).
bool OwnsKeys(const NavigationService& navigation, const QQuickItem* page);
// Whether a key code reaches the page although a text field of the page has
// focus: only a field that hands the editor its keys (property
// "passesEditorKeys", the lettering's text box, whose text is the document's)
// and only keys that edit no text (save, undo and redo, zoom, grid, ruler,
// closing the design). Else as OwnsKeys.
bool OwnsKeyWhileTyping(const NavigationService& navigation, const QQuickItem* page, std::int32_t keyCode);

} // namespace EditorPage

} // namespace shell
