#pragma once
// The tile grid of the editor canvas: 512 x 512 device pixels of content at
// one scale (a level), anchored at the document's origin, so a pan reuses
// every tile. Level pixels are document millimetres times the scale.
#include "gfx/Rect.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace editor::render {

constexpr int TileSize = 512;

// What a tile holds: everything, or the parts of a drag (the unselected items
// below the first selected one with the sheet, the selection, the rest).
enum class TileLayer : std::uint8_t { Full = 0, Below = 1, Moving = 2, Above = 3 };

struct TileIndex {
    int col = 0;
    int row = 0;
    friend bool operator==(const TileIndex&, const TileIndex&) = default;
    gfx::Rect LevelRect() const {
        return gfx::Rect::fromXYWH(static_cast<float>(col * TileSize), static_cast<float>(row * TileSize), TileSize,
                                   TileSize);
    }
};

struct TileKey {
    float scale = 0;
    TileLayer layer = TileLayer::Full;
    TileIndex index;
    friend bool operator==(const TileKey&, const TileKey&) = default;
};

struct TileKeyHash {
    std::size_t operator()(const TileKey& key) const {
        std::size_t h = std::hash<float>()(key.scale);
        h = h * 1000003u ^ static_cast<std::size_t>(key.layer);
        h = h * 1000003u ^ std::hash<int>()(key.index.col);
        h = h * 1000003u ^ std::hash<int>()(key.index.row);
        return h;
    }
};

// The tiles a level rectangle meets.
struct TileRange {
    int firstCol = 0, firstRow = 0, lastCol = -1, lastRow = -1;
    static TileRange Covering(const gfx::Rect& levelRect) {
        if (levelRect.isEmpty())
            return {};
        const auto index = [](float v) { return static_cast<int>(std::floor(v / TileSize)); };
        // A right or bottom edge on a tile border does not reach the next tile.
        return {index(levelRect.left), index(levelRect.top), index(std::nextafter(levelRect.right, -1e30f)),
                index(std::nextafter(levelRect.bottom, -1e30f))};
    }
    bool Contains(TileIndex t) const {
        return t.col >= firstCol && t.col <= lastCol && t.row >= firstRow && t.row <= lastRow;
    }
    TileRange Grown(int by) const { return {firstCol - by, firstRow - by, lastCol + by, lastRow + by}; }
    int Count() const { return lastCol < firstCol ? 0 : (lastCol - firstCol + 1) * (lastRow - firstRow + 1); }
};

} // namespace editor::render
