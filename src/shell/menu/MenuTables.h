#pragma once
// The desktop menus as data: the six menus of the menu bar and the context
// menu, top to bottom. Texts are language keys.
#include "shell/menu/AppMenuItem.h"

#include <span>

namespace shell::MenuTables {

enum class RowKind { Item, SubMenu, Separator };

struct Row {
    RowKind kind = RowKind::Item;
    const char* text = nullptr;
    AppMenuItem action = AppMenuItem::None;
    // The action is also the item's tag and enabled-state key.
    bool tagged = false;
    // Shown beside the text; the keys themselves take the keyboard listener's road.
    const char* accelerator = nullptr;
    // An item of the sub-menu row above it.
    bool nested = false;
    // The View menu's ruler and grid rows: the text while the ruler or grid is shown.
    const char* shownText = nullptr;
};

std::span<const Row> File();
std::span<const Row> Edit();
std::span<const Row> Object();
std::span<const Row> View();
std::span<const Row> Output();
std::span<const Row> Help();

// What enables a context-menu item when the editor's view model is found.
enum class Condition { Always, Undo, Redo, Selection, Paste, Group, Ungroup, Attach, Detach };

struct ContextRow {
    RowKind kind = RowKind::Item;
    const char* text = nullptr;
    AppMenuItem action = AppMenuItem::None;
    Condition condition = Condition::Always;
};

std::span<const ContextRow> ContextMenu();

} // namespace shell::MenuTables
