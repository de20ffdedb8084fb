#pragma once
// Which panel a tab of the multiple-selection panel shows.
namespace editor {

enum class CraftingEditPanelTabType : int {
    none = 0,
    multiSelection = 1,
    path = 2,
    lettering = 3,
    transform = 4,
    image = 5,
};

} // namespace editor
