#pragma once
// Which alignment or distribution the align commands apply to the selection.
namespace editor {

enum class AlignSelectedEnum : int {
    HorizontalLeft = 0,
    HorizontalCenter = 1,
    HorizontalRight = 2,
    HorizontalDistribute = 3,
    VerticalTop = 4,
    VerticalCenter = 5,
    VerticalBottom = 6,
    VerticalDistribute = 7,
};

} // namespace editor
