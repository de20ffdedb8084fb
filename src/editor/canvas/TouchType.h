#pragma once
// What the current drag on a canvas does.
namespace editor {

enum class TouchType {
    rotation = 0,
    translate = 1,
    scale = 2,
    rotationAxis = 3,
    selectedOneNoMove = 4,
    flipDoNothing = 5,
    scrollbarHorizontal = 6,
    scrollbarVertical = 7,
};

} // namespace editor
