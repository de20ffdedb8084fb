#pragma once
// Tiles of the editor canvas rendered off the GUI thread. The GUI thread hands
// over a content snapshot (a generation) and asks for the tiles of a level
// rectangle; tasks of the shared drawing pool record the level's display list, then draw
// the asked tiles, those nearest the middle first and a one-tile ring last, a
// crowded tile in bands of rows that several tasks draw side by side.
// A tile whose signature is unchanged in a new generation keeps its pixels,
// and so does one whose signature matches a picture it had before (an undo
// shows the tiles of the step before); a new generation stops the jobs of
// the old one. Landed tiles wait in an LRU cache (by bytes) that never drops
// the tiles last asked for. Its end stops the running jobs without waiting
// for them and drops the queued ones.
#include "editor/canvas/render/DisplayList.h"
#include "editor/canvas/render/TileGrid.h"
#include "gfx/DrawingPool.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace editor::render {

class TileRenderer : public QObject {
    Q_OBJECT
public:
    struct Tile {
        QImage image;            // null: nothing to draw there
        std::uint64_t signature = 0;
        int generation = 0;      // the newest generation it is known good for
        std::uint64_t lastUse = 0;
        bool partial = false;    // drawn without the slow items; never current
    };
    // One drawn tile, for tests and benchmarks.
    struct Drawn {
        int generation;
        TileKey key;
    };
    // One part of a request: the tiles of these layers meeting the level
    // rectangle at the scale. Earlier parts come first.
    struct Wanted {
        float scale = 0;
        gfx::Rect rect;
        std::vector<TileLayer> layers{TileLayer::Full};
        bool ring = true;
        friend bool operator==(const Wanted&, const Wanted&) = default;
    };

    explicit TileRenderer(QObject* parent = nullptr);
    ~TileRenderer() override;

    // A new generation: running and queued jobs of the old one stop.
    void SetContent(std::shared_ptr<const EditorCanvasContent> content);
    int Generation() const { return m_generation; }
    // The tiles of the layers meeting the level rectangle, then a ring of one
    // tile; replaces the previous request (its queued jobs not asked again go).
    void Request(std::vector<Wanted> wanted);
    void Request(float scale, const gfx::Rect& levelRect) { Request({Wanted{scale, levelRect}}); }
    // The cached tile, current or stale; null when none was drawn.
    const Tile* Find(const TileKey& key) const;
    // True when the tile exists for the current generation.
    bool IsCurrent(const TileKey& key) const;
    // Whether every tile of the last request's rectangle (no ring) is current.
    bool Covered(float scale, const gfx::Rect& levelRect, TileLayer layer) const;
    // The display list of the current generation at the scale, once recorded.
    std::shared_ptr<const DisplayList> List(float scale) const;
    bool Idle() const { return m_pending.empty() && m_running == 0 && m_listsRecording == 0; }

    std::size_t CacheBytes() const { return m_cacheBytes; }
    std::size_t CacheLimit() const { return m_cacheLimit; }
    // The larger of 256 MiB and three screens of the given size.
    void SetScreenSize(int width, int height);
    std::vector<Drawn> TakeLog();
    int ThreadCount() const { return m_pool.maxTasks(); }
    // Waits for the running jobs (tests).
    void WaitForDone();

signals:
    // Tiles landed, or became current with the list of a new generation.
    void tilesLanded();

private:
    struct Job {
        TileKey key;
        std::uint64_t signature;
        int rank;
        TilePass pass = TilePass::Whole;
    };
    // A tile drawn in bands, by as many tasks.
    struct BandedTile {
        std::vector<int> tops;
        std::vector<gfx::Bitmap> parts;
        std::atomic<int> left = 0;
        std::atomic<bool> failed = false;
    };
    void StartList(float scale);
    void Plan();
    void Dispatch();
    void Land(int generation, const Job& job, QImage image, bool finished);
    // Whether a quick picture would show where nothing does: no picture of
    // the tile, none of another level over its place.
    bool WantsQuickPicture(const DisplayList& list, const TileKey& key, const Tile& tile,
                           std::optional<std::vector<std::pair<float, gfx::Rect>>>& otherLevels) const;
    // A band of a tile ended, not its last.
    void Ended();
    using Signatures = std::vector<std::pair<TileKey, std::uint64_t>>;
    void LandList(int generation, float scale, std::shared_ptr<const DisplayList> list,
                  const Signatures& signatures);
    std::uint64_t SignatureOf(const DisplayList& list, const TileKey& key);
    bool Protected(const TileKey& key) const;
    // Keeps the tile's picture as one it may show again.
    void Keep(const TileKey& key, Tile& tile);
    // Takes back a kept picture of the signature into the tile.
    bool TakeBack(const TileKey& key, Tile& tile, std::uint64_t signature);
    void Evict();
    void Retire(std::shared_ptr<const void> held);

    // Tasks of the global pool, so the raster engine blends on the drawing
    // thread; the GUI thread keeps a core of its own.
    gfx::DrawingPool m_pool{gfx::DrawingPool::sharedThreads(2)};
    std::shared_ptr<const EditorCanvasContent> m_content;
    int m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::unordered_map<float, std::shared_ptr<const DisplayList>> m_lists; // current generation
    // The newest list of each level, whose unchanged items the next recording takes over.
    std::unordered_map<float, std::shared_ptr<const DisplayList>> m_latestLists;
    std::unordered_map<float, int> m_recording;                            // scale -> generation being recorded
    int m_listsRecording = 0;
    std::unordered_map<TileKey, std::uint64_t, TileKeyHash> m_signatures;  // current generation
    std::unordered_map<TileKey, Tile, TileKeyHash> m_cache;
    // Earlier pictures of a tile, newest last, in the same byte budget.
    std::unordered_map<TileKey, std::vector<Tile>, TileKeyHash> m_earlier;
    std::size_t m_cacheBytes = 0;
    std::size_t m_cacheLimit = 256u << 20;
    std::uint64_t m_useClock = 0;
    std::vector<Wanted> m_wanted;
    std::deque<Job> m_pending;
    std::unordered_map<TileKey, std::uint64_t, TileKeyHash> m_inFlight; // key -> signature
    std::unordered_map<TileKey, std::uint64_t, TileKeyHash> m_quickInFlight;
    int m_running = 0;
    // The last plan made tiles of a view (no ring) current without drawing them.
    bool m_madeCurrent = false;
    std::vector<Drawn> m_log;
};

} // namespace editor::render
