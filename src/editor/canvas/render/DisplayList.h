#pragma once
// What the canvas draws at one level, recorded once per content generation on
// a worker: every step-and-repeat copy and every drawable leaf, in paint
// order, each in its own picture (level pixels) with its bounds and a hash of
// its operations. Tiles play back the items meeting them; two lists of a
// level compare tile by tile through those hashes, so a tile meeting no
// change keeps its pixels.
#include "editor/canvas/EditorCanvasContent.h"
#include "editor/canvas/render/TileGrid.h"
#include "gfx/Bitmap.h"
#include "gfx/PathCache.h"
#include "gfx/Picture.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace editor::render {

struct DisplayItem {
    gfx::Picture picture;
    // What drawing each path prepared (one per path operation), kept while
    // later generations record the same item: an edit draws the rest warm.
    std::shared_ptr<std::vector<gfx::PathCache>> caches;
    gfx::Rect bounds; // level pixels, strokes and antialiasing included
    std::uint64_t hash = 0;
    bool selected = false;
    // Points of its paths: what its drawing time follows.
    std::size_t points = 0;
};

// What a pass over a tile draws: everything, or all but the slow items (a
// path of tens of thousands of points), so that the sheet and the rest show
// while those are drawn in a later pass.
enum class TilePass : std::uint8_t { Whole, Quick };

class DisplayList {
public:
    // Records the content at the scale; stops early (an empty list) when
    // `cancelled` turns true or the calling thread's cancel scopes do, looked
    // at between elements and within the decoding of a picture.
    // Items equal to one of `previous` (same level) take over its picture and
    // caches; an item that only moved takes the caches of its place in `previous`.
    static std::shared_ptr<const DisplayList> Record(std::shared_ptr<const EditorCanvasContent> content, float scale,
                                                     const std::atomic<bool>* cancelled = nullptr,
                                                     const DisplayList* previous = nullptr);

    float Scale() const { return m_scale; }
    const EditorCanvasContent& Content() const { return *m_content; }
    const std::vector<DisplayItem>& Items() const { return m_items; }
    // Index of the first selected item, or the item count.
    std::size_t FirstSelected() const { return m_firstSelected; }
    bool InLayer(std::size_t item, TileLayer layer) const;
    // Items of the layer meeting the level rectangle, in paint order; the
    // quick pass leaves the slow ones out.
    std::vector<std::size_t> ItemsMeeting(const gfx::Rect& levelRect, TileLayer layer,
                                          TilePass pass = TilePass::Whole) const;
    // An item whose drawing a tile would wait for.
    bool Slow(std::size_t item) const;
    // Whether a slow item of the layer meets the tile, and whether anything
    // else would show there before it (the sheet, other items).
    bool MeetsSlowItem(TileIndex tile, TileLayer layer) const;
    bool ShowsWithoutSlowItems(TileIndex tile, TileLayer layer) const;
    // The sheet with its grid and preview lines, in level pixels.
    gfx::Rect SheetBounds() const { return m_sheetBounds; }
    // Everything a tile's pixels depend on: a tile with the same signature in
    // another list of the same level is the same picture. 0: nothing to draw.
    std::uint64_t Signature(TileIndex tile, TileLayer layer) const;
    // The signatures of a range of tiles, row by row, in one pass over the items.
    std::vector<std::uint64_t> Signatures(const TileRange& range, TileLayer layer) const;
    std::uint64_t SettingsHash() const { return m_settingsHash; }

private:
    std::shared_ptr<const EditorCanvasContent> m_content;
    float m_scale = 1;
    std::vector<DisplayItem> m_items;
    std::size_t m_firstSelected = 0;
    gfx::Rect m_sheetBounds;
    std::uint64_t m_settingsHash = 0;
};

// Plays the tile back into a canvas whose pixel (0, 0) is the tile's corner.
// False when cancelled on the way. A crowded tile is drawn in bands on
// several threads.
bool PaintTile(gfx::Canvas& canvas, const DisplayList& list, TileIndex tile, TileLayer layer,
               const std::atomic<bool>* cancelled = nullptr);

// Grows the calling thread's heap once, by as much as drawing a crowded
// tile takes.
void GrowThreadHeap();

// The rows a tile is drawn in apart, at most `most` bands: the tops of the
// bands, then the tile's bottom. One band unless the tile is crowded; the
// bands of a crowded one hold about as many items each.
std::vector<int> TileBands(const DisplayList& list, TileIndex tile, TileLayer layer, int most,
                           TilePass pass = TilePass::Whole);
// The tile's rows [top, bottom) into a bitmap of their own (a few rows more
// on either side, none for the whole tile); false when cancelled on the way,
// which a big fill looks at between its bands of rows.
bool PaintTileBand(gfx::Bitmap& part, const DisplayList& list, TileIndex tile, TileLayer layer, int top, int bottom,
                   const std::atomic<bool>* cancelled = nullptr, TilePass pass = TilePass::Whole);
// The bands drawn for `tops` into a canvas whose pixel (0, 0) is the tile's corner.
void JoinTileBands(gfx::Canvas& canvas, const std::vector<int>& tops, const std::vector<gfx::Bitmap>& parts);

} // namespace editor::render
