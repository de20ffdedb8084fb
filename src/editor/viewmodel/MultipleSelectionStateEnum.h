#pragma once
// What a selection of several elements is, for the edit panel's tabs.
namespace editor {

enum class MultipleSelectionStateEnum : int {
    None = 0,
    Multiple = 1,
    Group = 2,
    Attached = 3,
};

} // namespace editor
