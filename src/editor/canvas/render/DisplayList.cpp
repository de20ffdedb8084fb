#include "editor/canvas/render/DisplayList.h"

#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingElementDrawable.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <iterator>
#include <optional>
#include <thread>
#include <unordered_map>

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
    gfx::PictureRecorder recorder;
    EditorCanvasLayers::ForEachMultiplyCopy(
        *content, [&](const document::ICraftingDocumentElement& copy, const gfx::Matrix& matrix) {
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
            gfx::PictureRecorder own;
            const std::size_t begin = leaves.size() * chunk / chunks;
            const std::size_t end = leaves.size() * (chunk + 1) / chunks;
            for (std::size_t i = begin; i < end; ++i) {
                if (cancelled && cancelled->load(std::memory_order_relaxed))
                    return;
                const Leaf& leaf = leaves[i];
                if (auto item = record(
                        own, [&](gfx::Canvas& canvas) { leaf.drawable->Draw(canvas, leaf.matrix, params); },
                        leaf.selected))
                    parts[chunk].push_back(std::move(*item));
            }
        };
        std::vector<std::thread> helpers;
        for (std::size_t chunk = 1; chunk < chunks; ++chunk)
            helpers.emplace_back(recordChunk, chunk);
        recordChunk(0);
        for (std::thread& helper : helpers)
            helper.join();
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return std::make_shared<DisplayList>();
        for (std::vector<DisplayItem>& part : parts)
            std::move(part.begin(), part.end(), std::back_inserter(list->m_items));
    }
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

std::vector<std::size_t> DisplayList::ItemsMeeting(const gfx::Rect& levelRect, TileLayer layer) const {
    std::vector<std::size_t> meeting;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (InLayer(i, layer) && m_items[i].bounds.intersects(levelRect))
            meeting.push_back(i);
    return meeting;
}

std::uint64_t DisplayList::Signature(TileIndex tile, TileLayer layer) const {
    const gfx::Rect rect = tile.LevelRect();
    const bool sheet = (layer == TileLayer::Full || layer == TileLayer::Below) && m_sheetBounds.intersects(rect);
    const std::vector<std::size_t> items = ItemsMeeting(rect, layer);
    if (!sheet && items.empty())
        return 0;
    Hasher h;
    h.add(m_settingsHash);
    h.add(layer);
    h.add(sheet);
    for (std::size_t i : items) {
        h.add(m_items[i].hash);
        h.add(m_items[i].bounds);
    }
    return h.value() == 0 ? 1 : h.value();
}

namespace {

// Picture playback with the item's path caches (a tile draws an unchanged
// item as fast as the element drawing itself again).
void PlayItem(gfx::Canvas& canvas, const DisplayItem& item) {
    using Kind = gfx::PictureOp::Kind;
    const gfx::Matrix base = canvas.getTotalMatrix();
    const int saved = canvas.save();
    std::size_t path = 0;
    for (const gfx::PictureOp& op : item.picture.ops()) {
        switch (op.kind) {
        case Kind::Save: canvas.save(); continue;
        case Kind::Restore: canvas.restore(); continue;
        default: break;
        }
        canvas.setMatrix(base * op.matrix);
        switch (op.kind) {
        case Kind::ClipRect: canvas.clipRect(op.rect); break;
        case Kind::Clear: canvas.clear(op.color); break;
        case Kind::DrawPath:
            if (item.caches && path < item.caches->size())
                canvas.drawPath(op.path, *op.paint, (*item.caches)[path]);
            else
                canvas.drawPath(op.path, *op.paint);
            ++path;
            break;
        case Kind::DrawImageRect:
            if (op.src)
                canvas.drawImageRect(op.image, *op.src, op.rect, *op.paint);
            else
                canvas.drawImageRect(op.image, op.rect, *op.paint);
            break;
        case Kind::DrawBitmap: canvas.drawImageRect(op.image, op.rect, op.paint ? *op.paint : gfx::Paint()); break;
        case Kind::DrawPicture:
            canvas.drawPicture(op.picture, &op.localMatrix, op.paint ? &*op.paint : nullptr);
            break;
        default: break;
        }
    }
    canvas.restoreToCount(saved);
}

} // namespace

bool PaintTile(gfx::Canvas& canvas, const DisplayList& list, TileIndex tile, TileLayer layer,
               const std::atomic<bool>* cancelled) {
    const gfx::Rect rect = tile.LevelRect();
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
    for (std::size_t i : list.ItemsMeeting(rect, layer)) {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) {
            canvas.restoreToCount(saved);
            return false;
        }
        PlayItem(canvas, list.Items()[i]);
    }
    canvas.restoreToCount(saved);
    return true;
}

} // namespace editor::render
