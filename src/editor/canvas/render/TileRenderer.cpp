#include "editor/canvas/render/TileRenderer.h"

#include "gfx/Bitmap.h"
#include "gfx/CancelScope.h"
#include "gfx/Canvas.h"
#include "gfx/DrawingPool.h"
#include "gfx/QtInterop.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace editor::render {
namespace {

constexpr std::size_t MinCacheBytes = 256u << 20;
constexpr std::size_t TileBytes = std::size_t(TileSize) * TileSize * 4;
// A request no view makes (a level far zoomed in) signs its tiles as they are planned.
constexpr int MaxSignedTiles = 4096;
// Earlier pictures kept per tile: an undo and a redo of one step.
constexpr std::size_t EarlierPictures = 2;

} // namespace

TileRenderer::TileRenderer(QObject* parent) : QObject(parent), m_cancel(std::make_shared<std::atomic<bool>>(false)) {}

TileRenderer::~TileRenderer() {
    // What runs stops at its next look and is not waited for: every task holds
    // its list, content and tile by shared ownership and lands through the
    // application object. The pool's end drops what is queued.
    m_cancel->store(true);
    // A big design's pictures, lists and paths go off the GUI thread, as the
    // editor page that closes holds it up otherwise.
    struct Held {
        std::shared_ptr<const EditorCanvasContent> content;
        std::unordered_map<float, std::shared_ptr<const DisplayList>> lists, latestLists;
        std::unordered_map<TileKey, Tile, TileKeyHash> cache;
        std::unordered_map<TileKey, std::vector<Tile>, TileKeyHash> earlier;
    };
    gfx::DrawingPool::letGo(std::make_shared<const Held>(Held{std::move(m_content), std::move(m_lists),
                                                              std::move(m_latestLists), std::move(m_cache),
                                                              std::move(m_earlier)}));
}

void TileRenderer::WaitForDone() { m_pool.waitForDone(); }

void TileRenderer::SetScreenSize(int width, int height) {
    const std::size_t screens = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4 * 3;
    m_cacheLimit = std::max(MinCacheBytes, screens);
}

void TileRenderer::Retire(std::shared_ptr<const void> held) {
    // Thousands of pictures or elements are freed off the GUI thread. Always
    // handed over: a drawing task may let go of its share meanwhile, leaving
    // this one the last.
    if (held)
        m_pool.start([held = std::move(held)]() mutable { held.reset(); }, -1);
}

void TileRenderer::SetContent(std::shared_ptr<const EditorCanvasContent> content) {
    Retire(std::exchange(m_content, std::move(content)));
    for (auto& [scale, list] : m_lists)
        Retire(std::move(list));
    ++m_generation;
    m_cancel->store(true);
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_lists.clear();
    m_signatures.clear();
    m_pending.clear();
    // The running jobs were told to stop: their tiles are asked for again.
    m_inFlight.clear();
    m_quickInFlight.clear();
    Plan();
}

void TileRenderer::Request(std::vector<Wanted> wanted) {
    if (wanted == m_wanted)
        return;
    m_wanted = std::move(wanted);
    Plan();
}

std::shared_ptr<const DisplayList> TileRenderer::List(float scale) const {
    const auto it = m_lists.find(scale);
    return it == m_lists.end() ? nullptr : it->second;
}

const TileRenderer::Tile* TileRenderer::Find(const TileKey& key) const {
    const auto it = m_cache.find(key);
    return it == m_cache.end() ? nullptr : &it->second;
}

bool TileRenderer::IsCurrent(const TileKey& key) const {
    const Tile* tile = Find(key);
    return tile && tile->generation == m_generation && !tile->partial;
}

bool TileRenderer::Covered(float scale, const gfx::Rect& levelRect, TileLayer layer) const {
    const TileRange range = TileRange::Covering(levelRect);
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int col = range.firstCol; col <= range.lastCol; ++col)
            if (!IsCurrent({scale, layer, {col, row}}))
                return false;
    return true;
}

std::vector<TileRenderer::Drawn> TileRenderer::TakeLog() { return std::exchange(m_log, {}); }

void TileRenderer::StartList(float scale) {
    if (!m_content)
        return;
    const auto recording = m_recording.find(scale);
    if (recording != m_recording.end() && recording->second == m_generation)
        return;
    m_recording[scale] = m_generation;
    ++m_listsRecording;
    const QPointer<TileRenderer> self(this);
    const int generation = m_generation;
    // The list comes before any tile of it.
    const auto latest = m_latestLists.find(scale);
    std::shared_ptr<const DisplayList> previous = latest != m_latestLists.end() ? latest->second : nullptr;
    // The tiles asked for at this level get their signatures with the list,
    // off the GUI thread.
    std::vector<std::pair<TileRange, TileLayer>> asked;
    for (const Wanted& wanted : m_wanted) {
        if (wanted.scale != scale)
            continue;
        const TileRange visible = TileRange::Covering(wanted.rect);
        for (TileLayer layer : wanted.layers)
            asked.emplace_back(wanted.ring ? visible.Grown(1) : visible, layer);
    }
    m_pool.start(
        [self, generation, scale, content = m_content, cancel = m_cancel, previous, asked = std::move(asked)] {
            // Decoding a picture under the recording looks at the generation's flag too.
            const gfx::CancelScope scope(cancel.get());
            std::shared_ptr<const DisplayList> list;
            Signatures signatures;
            try {
                list = DisplayList::Record(content, scale, cancel.get(), previous.get());
                for (const auto& [range, layer] : asked) {
                    if (cancel->load() || range.Count() <= 0 || range.Count() > MaxSignedTiles)
                        continue;
                    const std::vector<std::uint64_t> values = list->Signatures(range, layer);
                    std::size_t i = 0;
                    for (int row = range.firstRow; row <= range.lastRow; ++row)
                        for (int col = range.firstCol; col <= range.lastCol; ++col)
                            signatures.emplace_back(TileKey{scale, layer, {col, row}}, values[i++]);
                }
            } catch (...) {
                // Landed without a list: the level's tiles stay empty, the view goes on.
                gfx::DrawingPool::reportFailure("recording the canvas", std::current_exception());
                list.reset();
                signatures.clear();
            }
            if (gfx::CancelScope::Cancelled())
                list.reset();
            gfx::DrawingPool::land(
                [self, generation, scale, list = std::move(list), signatures = std::move(signatures)]() mutable {
                    if (self)
                        self->LandList(generation, scale, std::move(list), signatures);
                    else
                        gfx::DrawingPool::letGo(std::move(list));
                });
        },
        1);
}

void TileRenderer::LandList(int generation, float scale, std::shared_ptr<const DisplayList> list,
                            const Signatures& signatures) {
    --m_listsRecording;
    const auto recording = m_recording.find(scale);
    if (recording != m_recording.end() && recording->second == generation)
        m_recording.erase(recording);
    if (generation != m_generation || !list) {
        Retire(std::move(list));
        return;
    }
    m_lists[scale] = list;
    for (const auto& [key, signature] : signatures)
        m_signatures.emplace(key, signature);
    Retire(std::exchange(m_latestLists[scale], std::move(list)));
    // Other levels' lists go once a level is left for good.
    for (auto it = m_latestLists.begin(); it != m_latestLists.end();) {
        if (m_lists.contains(it->first)) {
            ++it;
            continue;
        }
        Retire(std::move(it->second));
        it = m_latestLists.erase(it);
    }
    Plan();
    // Unchanged tiles are current now without a draw: the view must hear it,
    // or it waits for a landing that never comes. With none (a first list,
    // whose tiles all are to draw) a frame would show nothing new.
    if (m_madeCurrent)
        emit tilesLanded();
}

std::uint64_t TileRenderer::SignatureOf(const DisplayList& list, const TileKey& key) {
    const auto it = m_signatures.find(key);
    if (it != m_signatures.end())
        return it->second;
    const std::uint64_t signature = list.Signature(key.index, key.layer);
    m_signatures.emplace(key, signature);
    return signature;
}

void TileRenderer::Plan() {
    m_pending.clear();
    m_madeCurrent = false;
    int rank = 0;
    std::vector<Job> later;
    std::optional<std::vector<std::pair<float, gfx::Rect>>> otherLevels;
    for (const Wanted& wanted : m_wanted) {
        const std::shared_ptr<const DisplayList> list = List(wanted.scale);
        if (!list) {
            StartList(wanted.scale);
            continue;
        }
        const TileRange visible = TileRange::Covering(wanted.rect);
        const TileRange all = wanted.ring ? visible.Grown(1) : visible;
        std::vector<std::pair<float, TileIndex>> order;
        const float cx = wanted.rect.centerX() / TileSize - 0.5f;
        const float cy = wanted.rect.centerY() / TileSize - 0.5f;
        for (int row = all.firstRow; row <= all.lastRow; ++row) {
            for (int col = all.firstCol; col <= all.lastCol; ++col) {
                const TileIndex index{col, row};
                // Ring tiles after every visible one.
                const float ring = visible.Contains(index) ? 0.0f : 1e6f;
                order.emplace_back(ring + std::hypot(static_cast<float>(col) - cx, static_cast<float>(row) - cy),
                                   index);
            }
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (TileLayer layer : wanted.layers) {
            for (const auto& [distance, index] : order) {
                const TileKey key{wanted.scale, layer, index};
                const std::uint64_t signature = SignatureOf(*list, key);
                Tile& tile = m_cache[key];
                tile.lastUse = ++m_useClock;
                if ((!tile.partial && tile.signature == signature) || TakeBack(key, tile, signature)) {
                    // Unchanged, or as it was before: the pixels carry over to this generation.
                    m_madeCurrent = m_madeCurrent || (tile.generation != m_generation && visible.Contains(index));
                    tile.generation = m_generation;
                    continue;
                }
                if (signature == 0) {
                    Keep(key, tile);
                    m_madeCurrent = m_madeCurrent || (tile.generation != m_generation && visible.Contains(index));
                    tile = Tile{QImage(), 0, m_generation, tile.lastUse};
                    continue;
                }
                const auto inFlight = m_inFlight.find(key);
                if (inFlight != m_inFlight.end() && inFlight->second == signature)
                    continue;
                if (layer != TileLayer::Full || !list->MeetsSlowItem(index, layer)) {
                    m_pending.push_back({key, signature, rank++});
                    continue;
                }
                // Its slow items wait until the other tiles are drawn.
                const auto quick = m_quickInFlight.find(key);
                const bool quickRuns = quick != m_quickInFlight.end() && quick->second == signature;
                if (!quickRuns && !(tile.partial && tile.signature == signature) &&
                    WantsQuickPicture(*list, key, tile, otherLevels))
                    m_pending.push_back({key, signature, rank++, TilePass::Quick});
                later.push_back({key, signature, 0});
            }
        }
    }
    for (Job& job : later) {
        job.rank = rank++;
        m_pending.push_back(job);
    }
    Dispatch();
}

bool TileRenderer::WantsQuickPicture(const DisplayList& list, const TileKey& key, const Tile& tile,
                                     std::optional<std::vector<std::pair<float, gfx::Rect>>>& otherLevels) const {
    if (!tile.image.isNull() || !list.ShowsWithoutSlowItems(key.index, key.layer))
        return false;
    // The view shows another level scaled until this one covers it: the
    // places (document units) of the pictures, by level, once a plan.
    if (!otherLevels) {
        otherLevels.emplace();
        for (const auto& [other, kept] : m_cache)
            if (other.layer == TileLayer::Full && !kept.image.isNull())
                otherLevels->emplace_back(
                    other.scale, gfx::Matrix::scale(1 / other.scale, 1 / other.scale).mapRect(other.index.LevelRect()));
    }
    const gfx::Rect place = gfx::Matrix::scale(1 / key.scale, 1 / key.scale).mapRect(key.index.LevelRect());
    return std::none_of(otherLevels->begin(), otherLevels->end(), [&](const auto& there) {
        return there.first != key.scale && there.second.intersects(place);
    });
}

void TileRenderer::Dispatch() {
    while (m_running < m_pool.maxTasks() && !m_pending.empty()) {
        const Job job = m_pending.front();
        m_pending.pop_front();
        const std::shared_ptr<const DisplayList> list = List(job.key.scale);
        if (!list)
            continue;
        (job.pass == TilePass::Quick ? m_quickInFlight : m_inFlight)[job.key] = job.signature;
        // A crowded tile's bands are tasks of their own, which threads take
        // up as they come free: one thread would hold the view back alone.
        auto tile = std::make_shared<BandedTile>();
        tile->tops = TileBands(*list, job.key.index, job.key.layer, m_pool.maxTasks(), job.pass);
        const int bands = static_cast<int>(tile->tops.size()) - 1;
        tile->parts.resize(static_cast<std::size_t>(bands));
        tile->left = bands;
        m_running += bands;
        const QPointer<TileRenderer> self(this);
        for (int band = 0; band < bands; ++band) {
            m_pool.start([self, job, list, tile, band, generation = m_generation, cancel = m_cancel] {
                const auto i = static_cast<std::size_t>(band);
                const gfx::CancelScope scope(cancel.get());
                GrowThreadHeap();
                bool painted = false;
                try {
                    painted = !cancel->load() && PaintTileBand(tile->parts[i], *list, job.key.index, job.key.layer,
                                                               tile->tops[i], tile->tops[i + 1], cancel.get(),
                                                               job.pass);
                } catch (...) {
                    // The tile lands unfinished (left empty); the others go on.
                    gfx::DrawingPool::reportFailure("drawing a canvas tile", std::current_exception());
                }
                if (!painted)
                    tile->failed = true;
                // The last band to end joins them.
                const bool last = --tile->left == 0;
                bool finished = false;
                QImage image;
                if (last && !tile->failed && tile->parts.size() == 1) {
                    image = gfx::qimage(tile->parts.front());
                    finished = true;
                } else if (last && !tile->failed) {
                    gfx::Bitmap bitmap;
                    if (bitmap.allocate(TileSize, TileSize, gfx::ColorType::ARGB32Premul)) {
                        gfx::Canvas canvas(bitmap);
                        JoinTileBands(canvas, tile->tops, tile->parts);
                        image = gfx::qimage(bitmap);
                        finished = true;
                    }
                }
                if (last)
                    tile->parts.clear();
                gfx::DrawingPool::land([self, generation, job, image = std::move(image), finished, last]() mutable {
                    if (!self)
                        return;
                    if (last)
                        self->Land(generation, job, std::move(image), finished);
                    else
                        self->Ended();
                });
            });
        }
    }
}

void TileRenderer::Ended() {
    --m_running;
    Dispatch();
}

void TileRenderer::Land(int generation, const Job& job, QImage image, bool finished) {
    --m_running;
    const TileKey& key = job.key;
    const std::uint64_t signature = job.signature;
    const bool quick = job.pass == TilePass::Quick;
    auto& running = quick ? m_quickInFlight : m_inFlight;
    const auto inFlight = running.find(key);
    if (inFlight != running.end() && inFlight->second == signature)
        running.erase(inFlight);
    if (quick && finished && !image.isNull()) {
        // Only where nothing shows yet: never over a picture, whole or not.
        Tile& tile = m_cache[key];
        if (tile.image.isNull() && tile.generation <= generation) {
            m_cacheBytes += TileBytes;
            tile.image = std::move(image);
            tile.signature = signature;
            tile.generation = generation;
            tile.partial = true;
            tile.lastUse = ++m_useClock;
            Evict();
            emit tilesLanded();
        }
    } else if (finished && !image.isNull()) {
        Tile& tile = m_cache[key];
        if (tile.generation <= generation) {
            if (tile.signature != signature)
                Keep(key, tile);
            if (tile.image.isNull())
                m_cacheBytes += TileBytes;
            tile.image = std::move(image);
            tile.signature = signature;
            tile.partial = false;
            // Drawn for an older generation that wants the same picture: current.
            const auto wanted = m_signatures.find(key);
            tile.generation = wanted != m_signatures.end() && wanted->second == signature ? m_generation : generation;
            tile.lastUse = ++m_useClock;
            m_log.push_back({generation, key});
            Evict();
            emit tilesLanded();
        }
    }
    Dispatch();
}

bool TileRenderer::Protected(const TileKey& key) const {
    for (const Wanted& wanted : m_wanted) {
        if (wanted.scale != key.scale ||
            std::find(wanted.layers.begin(), wanted.layers.end(), key.layer) == wanted.layers.end())
            continue;
        if (TileRange::Covering(wanted.rect).Contains(key.index))
            return true;
    }
    return false;
}

void TileRenderer::Keep(const TileKey& key, Tile& tile) {
    if (tile.image.isNull())
        return;
    if (tile.partial) {
        // Nothing to show again: a whole picture replaces it.
        m_cacheBytes -= TileBytes;
        tile.image = QImage();
        tile.partial = false;
        return;
    }
    std::vector<Tile>& earlier = m_earlier[key];
    m_cacheBytes -= TileBytes * std::erase_if(earlier, [&](const Tile& kept) { return kept.signature == tile.signature; });
    earlier.push_back(std::exchange(tile, Tile{QImage(), 0, tile.generation, tile.lastUse}));
    if (earlier.size() > EarlierPictures) {
        earlier.erase(earlier.begin());
        m_cacheBytes -= TileBytes;
    }
}

bool TileRenderer::TakeBack(const TileKey& key, Tile& tile, std::uint64_t signature) {
    const auto found = m_earlier.find(key);
    if (found == m_earlier.end() || signature == 0)
        return false;
    std::vector<Tile>& earlier = found->second;
    const auto kept = std::find_if(earlier.begin(), earlier.end(),
                                   [signature](const Tile& t) { return t.signature == signature; });
    if (kept == earlier.end())
        return false;
    Tile back = std::move(*kept);
    earlier.erase(kept);
    const std::uint64_t lastUse = tile.lastUse;
    Keep(key, tile);
    tile = std::move(back);
    tile.lastUse = lastUse;
    if (earlier.empty())
        m_earlier.erase(key);
    return true;
}

void TileRenderer::Evict() {
    // Earlier pictures go first, oldest first.
    while (m_cacheBytes > m_cacheLimit && !m_earlier.empty()) {
        auto oldest = m_earlier.begin();
        for (auto it = m_earlier.begin(); it != m_earlier.end(); ++it)
            if (it->second.front().lastUse < oldest->second.front().lastUse)
                oldest = it;
        oldest->second.erase(oldest->second.begin());
        m_cacheBytes -= TileBytes;
        if (oldest->second.empty())
            m_earlier.erase(oldest);
    }
    while (m_cacheBytes > m_cacheLimit) {
        auto oldest = m_cache.end();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
            if (it->second.image.isNull() || Protected(it->first))
                continue;
            if (oldest == m_cache.end() || it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        }
        if (oldest == m_cache.end())
            return;
        m_cacheBytes -= TileBytes;
        m_cache.erase(oldest);
    }
}

} // namespace editor::render
