#pragma once
// Enumerations shared across the document model, stored as 32-bit integers.
#include <cstdint>

namespace document {

// What the machine does with a path.
enum class CraftingPathType : std::int32_t {
    print = 0,
    pen = 1,
    cut = 2,
    perforated_cut = 3,
    score = 4,
    engrave = 5,
    deboss = 6,
    guide = 7,
};

// What a leaf is used for.
enum class CraftingUsage : std::int32_t { cutting = 0, printing = 1, guide = 2, none = 3 };

enum class CraftingGuideColor : std::int32_t { Red = 0, Yellow = 1, Green = 2, Cyan = 3, Blue = 4, Magenta = 5 };

enum class CraftingElementType : std::int32_t {
    group = 0,
    embeddedSvg = 1,
    image = 2,
    root = 3,
    path = 4,
    lettering = 5,
    unknown = 6,
};

enum class FillRule : std::int32_t { nonzero = 0, evenodd = 1 };

// A property over a selection: nothing seen yet, one common value, or differing values.
enum class PathPropertyState : std::int32_t { unknown = 0, on = 1, mixed = 2 };

// Where moved elements go.
enum class InsertPosition : std::int32_t { start = 0, end = 1, before = 2, after = 3 };

enum class PasteResult : std::int32_t { successOneElement = 0, successGroup = 1, error_opening = 2, error_no_elements = 3 };

} // namespace document
