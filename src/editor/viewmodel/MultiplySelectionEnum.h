#pragma once
// The step-and-repeat mode the multiply panel shows.
namespace editor {

enum class MultiplySelectionEnum : int {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Tiles = 3,
};

} // namespace editor
