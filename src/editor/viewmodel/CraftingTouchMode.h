#pragma once
// What a one-finger drag on the editor canvas does.
namespace editor {

enum class CraftingTouchMode : int {
    default_ = 0,
    pan = 1,
    zoomToRectangle = 2,
    boxSelect = 3,
};

} // namespace editor
