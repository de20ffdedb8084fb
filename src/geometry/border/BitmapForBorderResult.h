#pragma once
// A 0/1 bitmap of artwork grown by a border margin, with the matrix that maps
// its pixels back to document millimetres.
#include "document/CraftingMatrix.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace geometry {

struct BitmapForBorderResult {
    std::vector<std::uint8_t> bytes; // one per pixel, row by row, 1 = set
    int finalWidth = 0;
    int finalHeight = 0;
    document::CraftingMatrix matrix; // bitmap pixels to document coordinates

    // Inspection images: set pixels black, others white, encoded as PNG; none
    // when encoding fails. The grid's lines are given in document coordinates.
    std::optional<std::vector<std::uint8_t>> ToPngFileBytes() const;
    std::optional<std::vector<std::uint8_t>> ToPngFileBytesWithGrid(float x1, float y1, float x2, float y2,
                                                                    float gridStep) const;
};

} // namespace geometry
