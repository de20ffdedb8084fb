#pragma once
// What a raster canvas prepares to draw one path: the path as the rasteriser
// takes it (dashed, conics as quads), each wide stroke's outline and, on an
// ARGB target, the pixels a small fill or outline painted (composited again
// at any whole-pixel offset). Entries hold for one scale and skew of the matrix, so
// panning reuses them and a new zoom level rebuilds them; the same path moved
// (a dropped selection) draws from them shifted, and a different path drops
// them. Owners keep one per drawn element and hand it to Canvas::drawPath.
// Copies start empty. Safe to share between threads: a draw waits while
// another prepares the element, then paints beside it.
#include <atomic>
#include <cstddef>

namespace gfx {

class PathCache {
public:
    PathCache();
    ~PathCache();
    PathCache(const PathCache&);
    PathCache& operator=(const PathCache&);

    void clear();
    // Prepared paths held now (for tests and benchmarks).
    int entryCount() const;
    // About how much memory the prepared paths and pixels hold.
    std::size_t byteCount() const;

    struct Data;
    Data& data();

private:
    // Made when first used: documents copy thousands of elements for every
    // snapshot, and most of the copies' caches stay unused.
    std::atomic<Data*> m_data{nullptr};
};

} // namespace gfx
