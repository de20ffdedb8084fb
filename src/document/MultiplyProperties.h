#pragma once
// Step-and-repeat settings of a document, copied on read and write.
#include <cstdint>

namespace document {

enum class MultiplySelectionEnum : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Tiles = 3 };

enum class MultiplyActionEnum : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Tiles = 3, Apply = 4, Cancel = 5 };

struct MultiplyProperties {
    std::int32_t HorizontalRepeats = 0; // columns, the source's own cell included
    std::int32_t VerticalRepeats = 0;   // rows, the source's own cell included
    float HorizontalSize = 0;           // mm between columns
    float VerticalSize = 0;             // mm between rows
    bool HorizontalMirrorOn = false;
    bool VerticalMirrorOn = false;
    bool GroupOn = false;
    MultiplySelectionEnum MultiplySelectionState = MultiplySelectionEnum::None;
    MultiplyActionEnum MultiplyUndoAction = MultiplyActionEnum::None;
    MultiplyActionEnum MultiplyRedoAction = MultiplyActionEnum::None;
    bool MultiplyEnabled = false;

    friend bool operator==(const MultiplyProperties&, const MultiplyProperties&) = default;
};

} // namespace document
