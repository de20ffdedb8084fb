#pragma once
// What kind of selection the right-hand edit panel shows.
namespace editor {

enum class CraftingSelectionEnum : int {
    None = 0,
    Path = 1,
    Image = 2,
    Lettering = 3,
    Multiple = 4,
};

} // namespace editor
