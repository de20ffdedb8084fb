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
                                                       const std::atomic<bool>* cancelled) {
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

    gfx::PictureRecorder recorder;
    const gfx::Rect everywhere = gfx::Rect::fromLTRB(-1e9f, -1e9f, 1e9f, 1e9f);
    const auto add = [&](const std::function<void(gfx::Canvas&)>& draw, bool selected) {
        gfx::Canvas& canvas = recorder.beginRecording(everywhere);
        canvas.setMatrix(level);
        draw(canvas);
        DisplayItem item;
        item.picture = recorder.finishRecordingAsPicture();
        if (item.picture.ops().empty())
            return;
        item.bounds = OpsBounds(item.picture, gfx::Matrix());
        Hasher hasher;
        hasher.add(item.picture);
        item.hash = hasher.value();
        item.selected = selected;
        list->m_items.push_back(std::move(item));
    };
    EditorCanvasLayers::ForEachMultiplyCopy(
        *content, [&](const document::ICraftingDocumentElement& copy, const gfx::Matrix& matrix) {
            add([&](gfx::Canvas& canvas) { EditorCanvasLayers::DrawElementsForMultiply(canvas, matrix, copy); }, false);
        });
    if (content->document) {
        const geometry::CanvasDrawParams params = EditorCanvasLayers::ElementDrawParams(scale, content->displayDensity);
        for (const document::ElementAndTransform& pair : content->document->ElementsAndTransforms()) {
            if (cancelled && cancelled->load(std::memory_order_relaxed))
                return std::make_shared<DisplayList>();
            const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(pair.first);
            if (!drawable || pair.first->IsHidden())
                continue;
            add([&](gfx::Canvas& canvas) { drawable->Draw(canvas, pair.second, params); },
                SelectedWithAncestors(pair.first));
        }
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
        list.Items()[i].picture.playback(canvas);
    }
    canvas.restoreToCount(saved);
    return true;
}

} // namespace editor::render
