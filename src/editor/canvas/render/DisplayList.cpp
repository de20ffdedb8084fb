#include "editor/canvas/render/DisplayList.h"

#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingElementDrawable.h"
#include "gfx/Bitmap.h"
#include "gfx/CancelScope.h"
#include "gfx/Canvas.h"
#include "gfx/DrawingPool.h"
#include "gfx/PictureRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <iterator>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace editor::render {
namespace {

// FNV-1a over the bytes of what an operation draws.
class Hasher {
public:
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            m_hash ^= b;
            m_hash *= 1099511628211ull;
        }
    }
    void add(const gfx::Matrix& m) {
        for (float v : m.entries()) add(v);
    }
    void add(const gfx::Rect& r) {
        add(r.left), add(r.top), add(r.right), add(r.bottom);
    }
    void add(const gfx::Path& path) {
        add(path.fillType());
        add(path.countVerbs());
        for (gfx::PathVerb verb : path.verbs()) add(verb);
        for (gfx::Point p : path.points()) add(p.x), add(p.y);
        for (float w : path.conicWeights()) add(w);
    }
    void add(const gfx::Paint& paint) {
        add(paint.getStyle()), add(paint.getColor()), add(paint.getStrokeWidth()), add(paint.getStrokeCap());
        add(paint.getStrokeJoin()), add(paint.getStrokeMiter()), add(paint.isAntiAlias());
        add(paint.getFilterQuality());
        if (const auto& dash = paint.getDashEffect()) {
            add(dash->phase);
            for (float v : dash->intervals) add(v);
        }
    }
    void add(const gfx::Picture& picture) {
        add(picture.cullRect());
        for (const gfx::PictureOp& op : picture.ops()) {
            add(op.kind);
            add(op.matrix);
            switch (op.kind) {
            case gfx::PictureOp::Kind::ClipRect: add(op.rect); break;
            case gfx::PictureOp::Kind::Clear: add(op.color); break;
            case gfx::PictureOp::Kind::DrawPath: add(op.path); break;
            case gfx::PictureOp::Kind::DrawImageRect:
            case gfx::PictureOp::Kind::DrawBitmap:
                add(op.rect);
                add(op.src.has_value());
                if (op.src) add(*op.src);
                // Images are immutable: their id names their pixels.
                add(op.image.uniqueId());
                break;
            case gfx::PictureOp::Kind::DrawPicture:
                add(op.localMatrix);
                add(op.picture);
                break;
            default: break;
            }
            add(op.paint.has_value());
            if (op.paint) add(*op.paint);
        }
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

// An item whose paths hold this many points takes long to draw (a cut path
// of 20,000 segments is four passes of strokes and fills): its tiles show
// the rest first.
constexpr std::size_t SlowItemPoints = 20000;
// Items a tile draws alone before its rows are split between threads, and the most bands.
constexpr std::size_t CrowdedTileItems = 200;
constexpr int MaxTileBands = 4;
constexpr int BandMargin = 4;
// What a drawing thread's heap grows by at once (below the size the heap
// hands to a mapping of its own).
constexpr std::size_t ThreadHeapBytes = 16u << 20;

float MaxScale(const gfx::Matrix& m) {
    return std::max(std::hypot(m.getScaleX(), m.getSkewY()), std::hypot(m.getSkewX(), m.getScaleY()));
}

// What the operations can touch, in the recording's pixels; generous on
// stroke joins, exact enough to find the tiles an item meets.
gfx::Rect OpsBounds(const gfx::Picture& picture, const gfx::Matrix& outer) {
    gfx::Rect bounds = gfx::Rect::fromLTRB(0, 0, -1, -1);
    for (const gfx::PictureOp& op : picture.ops()) {
        const gfx::Matrix matrix = outer * op.matrix;
        gfx::Rect r = gfx::Rect::fromLTRB(0, 0, -1, -1);
        switch (op.kind) {
        case gfx::PictureOp::Kind::DrawPath: {
            const std::optional<gfx::Rect> pathBounds = op.path.bounds();
            if (!pathBounds)
                continue;
            r = matrix.mapRect(*pathBounds);
            if (op.paint && op.paint->getStyle() == gfx::Paint::Style::Stroke) {
                const float width = op.paint->getStrokeWidth();
                const float miter = op.paint->getStrokeJoin() == gfx::Paint::Join::Miter
                                        ? std::max(1.0f, op.paint->getStrokeMiter())
                                        : 1.0f;
                // Square caps reach half a width times the square root of two.
                const float reach = width == 0 ? 1.0f : width * 0.5f * std::max(miter, 1.5f) * MaxScale(matrix);
                r = r.outset(reach, reach);
            }
            break;
        }
        case gfx::PictureOp::Kind::DrawImageRect:
        case gfx::PictureOp::Kind::DrawBitmap: r = matrix.mapRect(op.rect); break;
        case gfx::PictureOp::Kind::DrawPicture: {
            const gfx::Matrix inner = matrix * op.localMatrix;
            r = inner.mapRect(op.picture.cullRect());
            break;
        }
        case gfx::PictureOp::Kind::Clear: r = gfx::Rect::fromLTRB(-1e30f, -1e30f, 1e30f, 1e30f); break;
        default: continue;
        }
        bounds = bounds.joined(r);
    }
    // Antialiasing reaches into the next pixel.
    return bounds.isEmpty() ? bounds : bounds.outset(2, 2);
}

std::size_t PathPoints(const gfx::Picture& picture) {
    std::size_t points = 0;
    for (const gfx::PictureOp& op : picture.ops()) {
        if (op.kind == gfx::PictureOp::Kind::DrawPath)
            points += static_cast<std::size_t>(op.path.countPoints());
        else if (op.kind == gfx::PictureOp::Kind::DrawPicture)
            points += PathPoints(op.picture);
    }
    return points;
}

bool SelectedWithAncestors(const document::ICraftingDocumentElement* element) {
    for (; element; element = element->Parent())
        if (element->IsSelected())
            return true;
    return false;
}

std::uint64_t SettingsHashOf(const EditorCanvasContent& c, float scale) {
    Hasher h;
    h.add(scale), h.add(c.displayDensity), h.add(c.sheetWidth), h.add(c.sheetHeight), h.add(c.sheet);
    h.add(c.gridVisible), h.add(c.gridColor), h.add(c.gridSize), h.add(c.gridElementOutside);
    const MultiplyPreview& m = c.multiply;
    h.add(m.state), h.add(m.horizontalRepeats), h.add(m.horizontalSize), h.add(m.verticalRepeats);
    h.add(m.verticalSize), h.add(m.horizontalMirrorOn), h.add(m.verticalMirrorOn);
    return h.value();
}

// An item that only moved (a dropped selection) takes the caches of the
// earlier item in its place when no unchanged item took them: its paths then
// draw shifted from what was prepared for them (see PathCache.h) instead of
// being prepared and allocated again.
void LendMovedCaches(const DisplayList& previous, const std::unordered_map<std::uint64_t, const DisplayItem*>& earlier,
                     std::vector<DisplayItem>& items) {
    const std::vector<DisplayItem>& before = previous.Items();
    if (before.size() != items.size())
        return;
    std::unordered_set<const void*> taken;
    for (const DisplayItem& item : items)
        taken.insert(item.caches.get());
    const auto sameSize = [](const gfx::Rect& a, const gfx::Rect& b) {
        return std::abs(a.width() - b.width()) < 0.01f && std::abs(a.height() - b.height()) < 0.01f;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        DisplayItem& item = items[i];
        const DisplayItem& was = before[i];
        if (earlier.contains(item.hash) || !was.caches || taken.contains(was.caches.get()) || !item.caches ||
            was.caches->size() != item.caches->size() || !sameSize(was.bounds, item.bounds))
            continue;
        item.caches = was.caches;
        taken.insert(was.caches.get());
    }
}

} // namespace

std::shared_ptr<const DisplayList> DisplayList::Record(std::shared_ptr<const EditorCanvasContent> content, float scale,
                                                       const std::atomic<bool>* cancelled,
                                                       const DisplayList* previous) {
    std::unordered_map<std::uint64_t, const DisplayItem*> earlier;
    if (previous && previous->m_scale == scale)
        for (const DisplayItem& item : previous->m_items)
            earlier.emplace(item.hash, &item);
    auto list = std::make_shared<DisplayList>();
    list->m_content = content;
    list->m_scale = scale;
    list->m_settingsHash = SettingsHashOf(*content, scale);
    const gfx::Matrix level = gfx::Matrix::scale(scale, scale);
    // Lines reach half their width beyond the sheet (and the preview's lines
    // beyond it), antialiasing a pixel more.
    const MultiplyPreview& m = content->multiply;
    const float lineWidth = m.state != MultiplySelectionEnum::None
                                ? EditorCanvasLayers::ThickLineWidth(content->displayDensity, scale)
                                : EditorCanvasLayers::ThinLineWidth(content->displayDensity, scale);
    const float reach = lineWidth * scale * 0.5f + 1.5f;
    gfx::Rect sheet = gfx::Rect::fromLTRB(0, 0, content->sheetWidth, content->sheetHeight);
    if (m.state != MultiplySelectionEnum::None)
        sheet = sheet.joined(gfx::Rect::fromLTRB(0, 0, std::max(0.0f, m.horizontalSize * std::max(m.horizontalRepeats, 1)),
                                                 std::max(0.0f, m.verticalSize * std::max(m.verticalRepeats, 1))));
    list->m_sheetBounds = level.mapRect(sheet).outset(reach, reach);

    const gfx::Rect everywhere = gfx::Rect::fromLTRB(-1e9f, -1e9f, 1e9f, 1e9f);
    // One item: recorded, measured, hashed; an equal earlier item lends its picture and caches.
    const auto record = [&](gfx::PictureRecorder& recorder, const std::function<void(gfx::Canvas&)>& draw,
                            bool selected) -> std::optional<DisplayItem> {
        gfx::Canvas& canvas = recorder.beginRecording(everywhere);
        canvas.setMatrix(level);
        draw(canvas);
        DisplayItem item;
        item.picture = recorder.finishRecordingAsPicture();
        if (item.picture.ops().empty())
            return std::nullopt;
        item.bounds = OpsBounds(item.picture, gfx::Matrix());
        item.points = PathPoints(item.picture);
        Hasher hasher;
        hasher.add(item.picture);
        item.hash = hasher.value();
        item.selected = selected;
        if (const auto same = earlier.find(item.hash); same != earlier.end()) {
            item.picture = same->second->picture;
            item.caches = same->second->caches;
        } else {
            std::size_t paths = 0;
            for (const gfx::PictureOp& op : item.picture.ops())
                paths += op.kind == gfx::PictureOp::Kind::DrawPath ? 1 : 0;
            item.caches = std::make_shared<std::vector<gfx::PathCache>>(paths);
        }
        return item;
    };
    // Whoever records looks at `cancelled` as well as at the thread's own
    // scopes, and so does the decoding of a picture an element draws.
    const gfx::CancelScope scope(cancelled);
    gfx::PictureRecorder recorder;
    EditorCanvasLayers::ForEachMultiplyCopy(
        *content, [&](const document::ICraftingDocumentElement& copy, const gfx::Matrix& matrix) {
            if (gfx::CancelScope::Cancelled())
                return;
            if (auto item = record(
                    recorder,
                    [&](gfx::Canvas& canvas) { EditorCanvasLayers::DrawElementsForMultiply(canvas, matrix, copy); },
                    false))
                list->m_items.push_back(std::move(*item));
        });
    if (content->document) {
        const geometry::CanvasDrawParams params = EditorCanvasLayers::ElementDrawParams(scale, content->displayDensity);
        struct Leaf {
            const document::ICraftingElementDrawable* drawable;
            gfx::Matrix matrix;
            bool selected;
        };
        std::vector<Leaf> leaves;
        for (const document::ElementAndTransform& pair : content->document->ElementsAndTransforms()) {
            const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(pair.first);
            if (drawable && !pair.first->IsHidden())
                leaves.push_back({drawable, pair.second, SelectedWithAncestors(pair.first)});
        }
        // Chunks in parallel (drawing a snapshot from several threads is safe), joined in order.
        const std::size_t threads =
            std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 6);
        const std::size_t chunks = std::clamp<std::size_t>(leaves.size() / 256, 1, threads);
        std::vector<std::vector<DisplayItem>> parts(chunks);
        const auto recordChunk = [&](std::size_t chunk) {
            GrowThreadHeap();
            gfx::PictureRecorder own;
            const std::size_t begin = leaves.size() * chunk / chunks;
            const std::size_t end = leaves.size() * (chunk + 1) / chunks;
            for (std::size_t i = begin; i < end; ++i) {
                if (gfx::CancelScope::Cancelled())
                    return;
                const Leaf& leaf = leaves[i];
                try {
                    if (auto item = record(
                            own, [&](gfx::Canvas& canvas) { leaf.drawable->Draw(canvas, leaf.matrix, params); },
                            leaf.selected))
                        parts[chunk].push_back(std::move(*item));
                } catch (...) {
                    // An element that cannot be drawn is left out; the rest of the design shows.
                    gfx::DrawingPool::reportFailure("drawing an element", std::current_exception());
                }
            }
        };
        gfx::DrawingPool::runTogether(static_cast<int>(chunks),
                                      [&](int chunk) { recordChunk(static_cast<std::size_t>(chunk)); });
        for (std::vector<DisplayItem>& part : parts)
            std::move(part.begin(), part.end(), std::back_inserter(list->m_items));
    }
    if (gfx::CancelScope::Cancelled())
        return std::make_shared<DisplayList>();
    if (!earlier.empty())
        LendMovedCaches(*previous, earlier, list->m_items);
    const auto first = std::find_if(list->m_items.begin(), list->m_items.end(),
                                    [](const DisplayItem& item) { return item.selected; });
    list->m_firstSelected = static_cast<std::size_t>(first - list->m_items.begin());
    return list;
}

bool DisplayList::InLayer(std::size_t item, TileLayer layer) const {
    switch (layer) {
    case TileLayer::Full: return true;
    case TileLayer::Below: return item < m_firstSelected;
    case TileLayer::Moving: return m_items[item].selected;
    case TileLayer::Above: return item > m_firstSelected && !m_items[item].selected;
    }
    return false;
}

std::vector<std::size_t> DisplayList::ItemsMeeting(const gfx::Rect& levelRect, TileLayer layer, TilePass pass) const {
    std::vector<std::size_t> meeting;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (InLayer(i, layer) && m_items[i].bounds.intersects(levelRect) && (pass == TilePass::Whole || !Slow(i)))
            meeting.push_back(i);
    return meeting;
}

bool DisplayList::Slow(std::size_t item) const { return m_items[item].points >= SlowItemPoints; }

bool DisplayList::MeetsSlowItem(TileIndex tile, TileLayer layer) const {
    const gfx::Rect rect = tile.LevelRect();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (Slow(i) && InLayer(i, layer) && m_items[i].bounds.intersects(rect))
            return true;
    return false;
}

bool DisplayList::ShowsWithoutSlowItems(TileIndex tile, TileLayer layer) const {
    const gfx::Rect rect = tile.LevelRect();
    if ((layer == TileLayer::Full || layer == TileLayer::Below) && m_sheetBounds.intersects(rect))
        return true;
    return !ItemsMeeting(rect, layer, TilePass::Quick).empty();
}

std::uint64_t DisplayList::Signature(TileIndex tile, TileLayer layer) const {
    return Signatures({tile.col, tile.row, tile.col, tile.row}, layer).front();
}

std::vector<std::uint64_t> DisplayList::Signatures(const TileRange& range, TileLayer layer) const {
    const int count = range.Count();
    if (count <= 0)
        return {};
    const int columns = range.lastCol - range.firstCol + 1;
    // Each item goes to the tiles it meets, in paint order.
    std::vector<std::vector<std::size_t>> meeting(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!InLayer(i, layer))
            continue;
        const gfx::Rect& b = m_items[i].bounds;
        if (std::isnan(b.left) || std::isnan(b.top) || std::isnan(b.right) || std::isnan(b.bottom))
            continue;
        // A tile or so more on each side; the test below is the exact one.
        const auto index = [](float v, int low, int high) {
            return static_cast<int>(std::clamp(std::floor(static_cast<double>(v) / TileSize), double(low), double(high)));
        };
        const int firstCol = index(b.left, range.firstCol + 1, range.lastCol + 1) - 1;
        const int lastCol = index(b.right, range.firstCol - 1, range.lastCol - 1) + 1;
        const int firstRow = index(b.top, range.firstRow + 1, range.lastRow + 1) - 1;
        const int lastRow = index(b.bottom, range.firstRow - 1, range.lastRow - 1) + 1;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                if (b.intersects(TileIndex{col, row}.LevelRect()))
                    meeting[static_cast<std::size_t>((row - range.firstRow) * columns + col - range.firstCol)]
                        .push_back(i);
    }
    std::vector<std::uint64_t> signatures;
    signatures.reserve(meeting.size());
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int col = range.firstCol; col <= range.lastCol; ++col) {
            const std::vector<std::size_t>& items =
                meeting[static_cast<std::size_t>((row - range.firstRow) * columns + col - range.firstCol)];
            const bool sheet = (layer == TileLayer::Full || layer == TileLayer::Below) &&
                               m_sheetBounds.intersects(TileIndex{col, row}.LevelRect());
            if (!sheet && items.empty()) {
                signatures.push_back(0);
                continue;
            }
            Hasher h;
            h.add(m_settingsHash);
            h.add(layer);
            h.add(sheet);
            for (std::size_t i : items) {
                h.add(m_items[i].hash);
                h.add(m_items[i].bounds);
            }
            signatures.push_back(h.value() == 0 ? 1 : h.value());
        }
    }
    return signatures;
}

namespace {

// Picture playback with the item's path caches (a tile draws an unchanged
// item as fast as the element drawing itself again).
void PlayItem(gfx::Canvas& canvas, const DisplayItem& item) {
    if (item.caches)
        item.picture.playback(canvas, *item.caches);
    else
        item.picture.playback(canvas);
}

} // namespace

namespace {

// The sheet and the layer's items meeting a level rectangle, into a canvas
// whose pixel (0, 0) is the rectangle's corner.
bool PaintArea(gfx::Canvas& canvas, const DisplayList& list, const gfx::Rect& rect, TileLayer layer,
               const std::vector<std::size_t>& items, const std::atomic<bool>* cancelled) {
    // A big fill looks at the flag between its bands of rows.
    const gfx::CancelScope scope(cancelled);
    const int saved = canvas.save();
    canvas.translate(-rect.left, -rect.top);
    if ((layer == TileLayer::Full || layer == TileLayer::Below) && list.SheetBounds().intersects(rect)) {
        const int sheetSaved = canvas.save();
        canvas.scale(list.Scale(), list.Scale());
        const float toDocument = 1 / list.Scale();
        EditorCanvasLayers::DrawSheetAndLines(
            canvas, list.Content(),
            gfx::Rect::fromLTRB(rect.left * toDocument, rect.top * toDocument, rect.right * toDocument,
                                rect.bottom * toDocument));
        canvas.restoreToCount(sheetSaved);
    }
    const auto stopped = [cancelled] { return cancelled && cancelled->load(std::memory_order_relaxed); };
    for (std::size_t i : items) {
        if (stopped())
            break;
        PlayItem(canvas, list.Items()[i]);
    }
    canvas.restoreToCount(saved);
    return !stopped();
}

} // namespace

void GrowThreadHeap() {
#if defined(__GLIBC__)
    // A thread's own heap grows a page or so at a time as drawing allocates,
    // each step a call that takes the process's memory map for writing:
    // threads drawing at once queued there for half their time. Grown once
    // here, it is only reserved; its pages come in as they are used.
    static thread_local const bool grown = [] {
        void* block = std::malloc(ThreadHeapBytes);
        // Kept from being optimised away with the free.
        asm volatile("" : : "r"(block) : "memory");
        std::free(block);
        return true;
    }();
    (void)grown;
#endif
}

std::vector<int> TileBands(const DisplayList& list, TileIndex tile, TileLayer layer, int most, TilePass pass) {
    const gfx::Rect rect = tile.LevelRect();
    const std::vector<std::size_t> items = list.ItemsMeeting(rect, layer, pass);
    std::vector<int> tops{0};
    const int bands = static_cast<int>(std::clamp<std::size_t>(items.size() / CrowdedTileItems, 1,
                                                               static_cast<std::size_t>(std::max(most, 1))));
    if (bands > 1) {
        // Cut where the items' middles divide evenly: a design filling part of
        // the tile spreads over every band.
        std::vector<float> middles;
        middles.reserve(items.size());
        for (std::size_t i : items) {
            const gfx::Rect& b = list.Items()[i].bounds;
            middles.push_back(std::clamp((b.top + b.bottom) / 2 - rect.top, 0.0f, float(TileSize)));
        }
        std::sort(middles.begin(), middles.end());
        for (int band = 1; band < bands; ++band) {
            const int cut = static_cast<int>(std::lround(middles[middles.size() * std::size_t(band) / std::size_t(bands)]));
            if (cut > tops.back() && cut < TileSize)
                tops.push_back(cut);
        }
    }
    tops.push_back(TileSize);
    return tops;
}

bool PaintTileBand(gfx::Bitmap& part, const DisplayList& list, TileIndex tile, TileLayer layer, int top, int bottom,
                   const std::atomic<bool>* cancelled, TilePass pass) {
    // A few rows more on either side, where the rasteriser cuts its edges;
    // the join keeps only the band's own. The whole tile is the tile itself.
    const int margin = top <= 0 && bottom >= TileSize ? 0 : BandMargin;
    if (!part.allocate(TileSize, bottom - top + 2 * margin, gfx::ColorType::ARGB32Premul))
        return false;
    const gfx::Rect rect = tile.LevelRect();
    const gfx::Rect area = gfx::Rect::fromLTRB(rect.left, rect.top + static_cast<float>(top - margin), rect.right,
                                               rect.top + static_cast<float>(bottom + margin));
    gfx::Canvas canvas(part);
    return PaintArea(canvas, list, area, layer, list.ItemsMeeting(area, layer, pass), cancelled);
}

void JoinTileBands(gfx::Canvas& canvas, const std::vector<int>& tops, const std::vector<gfx::Bitmap>& parts) {
    // Over a fresh tile each band lands as it was drawn.
    for (std::size_t band = 0; band + 1 < tops.size(); ++band) {
        const int saved = canvas.save();
        canvas.clipRect(gfx::Rect::fromLTRB(0, static_cast<float>(tops[band]), TileSize,
                                            static_cast<float>(tops[band + 1])));
        canvas.drawBitmap(parts[band], 0, static_cast<float>(tops[band] - BandMargin));
        canvas.restoreToCount(saved);
    }
}

bool PaintTile(gfx::Canvas& canvas, const DisplayList& list, TileIndex tile, TileLayer layer,
               const std::atomic<bool>* cancelled) {
    const std::vector<int> tops = TileBands(list, tile, layer, MaxTileBands);
    const int bands = static_cast<int>(tops.size()) - 1;
    if (bands <= 1) {
        const gfx::Rect rect = tile.LevelRect();
        return PaintArea(canvas, list, rect, layer, list.ItemsMeeting(rect, layer), cancelled);
    }
    // A crowded tile (a whole design at a low zoom) is drawn in bands of rows
    // side by side: one worker would hold the view back alone.
    std::vector<gfx::Bitmap> parts(static_cast<std::size_t>(bands));
    std::vector<char> finished(static_cast<std::size_t>(bands), 0);
    // On pool threads: the raster engine blends each band on its own thread.
    gfx::DrawingPool::runTogether(bands, [&](int band) {
        const auto i = static_cast<std::size_t>(band);
        finished[i] = PaintTileBand(parts[i], list, tile, layer, tops[i], tops[i + 1], cancelled);
    });
    if (std::find(finished.begin(), finished.end(), 0) != finished.end())
        return false;
    JoinTileBands(canvas, tops, parts);
    return true;
}

} // namespace editor::render
