#include "editor/canvas/EditorCanvasItem.h"

#include "core/FreedMemory.h"
#include "editor/viewmodel/ColorText.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/QtInterop.h"
#include "shell/theme/AppColors.h"

#include <QMatrix4x4>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSGClipNode>
#include <QSGGeometry>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRectangleNode>
#include <QSGTransformNode>
#include <QThreadPool>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace editor {
namespace {

using render::TileKey;
using render::TileLayer;
using render::TileSize;


QColor ToQColor(gfx::Color color) { return QColor::fromRgba(color); }

// The uniform scale of a box matrix.
float ScaleOf(const gfx::Matrix& m) { return static_cast<float>(std::sqrt(std::abs(m.determinant()))); }

// A move (document space) that shifts level pixels by whole pixels, to a
// hundredth of one.
bool IsWholePixelMove(const gfx::Matrix& change, float level) {
    const auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
    return std::abs(change.getScaleX() - 1) < 1e-5f && std::abs(change.getScaleY() - 1) < 1e-5f &&
           std::abs(change.getSkewX()) < 1e-5f && std::abs(change.getSkewY()) < 1e-5f &&
           whole(change.getTranslateX() * level) && whole(change.getTranslateY() * level);
}

// A rectangle turned by a multiple of a right angle, as the rectangle it covers.
std::optional<gfx::Rect> UprightRect(const OverlayShape& shape) {
    if (shape.kind != OverlayShape::Kind::Rect)
        return std::nullopt;
    const float quarter = std::numbers::pi_v<float> / 2;
    const float turns = std::round(shape.rotationInRadians / quarter);
    if (std::abs(shape.rotationInRadians - turns * quarter) > 1e-4f)
        return std::nullopt;
    const bool across = static_cast<long>(turns) % 2 != 0;
    const float w = across ? shape.height : shape.width, h = across ? shape.width : shape.height;
    return gfx::Rect::fromXYWH(shape.center.x - w / 2, shape.center.y - h / 2, w, h);
}

// What a shape covers, in its own (design) units.
gfx::Rect OverlayShapeBounds(const OverlayShape& shape) {
    if (shape.kind == OverlayShape::Kind::Circle) {
        const float r = shape.radius + shape.strokeWidth;
        return gfx::Rect::fromLTRB(shape.center.x - r, shape.center.y - r, shape.center.x + r, shape.center.y + r);
    }
    if (shape.kind == OverlayShape::Kind::Frame) {
        const float w = (shape.width + shape.strokeWidth) / 2, h = (shape.height + shape.strokeWidth) / 2;
        return gfx::Rect::fromLTRB(shape.center.x - w, shape.center.y - h, shape.center.x + w, shape.center.y + h);
    }
    if (shape.kind == OverlayShape::Kind::Rect) {
        if (const std::optional<gfx::Rect> upright = UprightRect(shape))
            return *upright;
        // Turned, its half-extents along the axes.
        const float c = std::abs(std::cos(shape.rotationInRadians)), s = std::abs(std::sin(shape.rotationInRadians));
        const float w = (shape.width * c + shape.height * s) / 2, h = (shape.width * s + shape.height * c) / 2;
        return gfx::Rect::fromLTRB(shape.center.x - w, shape.center.y - h, shape.center.x + w, shape.center.y + h);
    }
    gfx::Rect bounds =
        gfx::Rect::fromLTRB(shape.points[0].x, shape.points[0].y, shape.points[0].x, shape.points[0].y);
    for (const gfx::Point p : shape.points)
        bounds = gfx::Rect::fromLTRB(std::min(bounds.left, p.x), std::min(bounds.top, p.y),
                                     std::max(bounds.right, p.x), std::max(bounds.bottom, p.y));
    const float r = shape.strokeWidth;
    return gfx::Rect::fromLTRB(bounds.left - r, bounds.top - r, bounds.right + r, bounds.bottom + r);
}

// Rounds half away from zero, as std::lround, without a library call a side:
// selections draw tens of thousands of them a frame.
int RoundToPixel(float v) {
    v = std::clamp(v, -1e7f, 1e7f);
    int i = static_cast<int>(v);
    const float rest = v - static_cast<float>(i);
    if (rest >= 0.5f)
        ++i;
    else if (rest <= -0.5f)
        --i;
    return i;
}

// Writes opaque pixels straight: the painter's fill costs about a microsecond a call.
class OpaquePixels {
public:
    // One detach for the image, not one a fill.
    explicit OpaquePixels(QImage& image)
        : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height()) {}
    void Fill(int x, int y, int w, int h, QRgb color) {
        const int x0 = std::max(x, 0), x1 = std::min(x + w, m_width);
        const int y0 = std::max(y, 0), y1 = std::min(y + h, m_height);
        for (int row = y0; row < y1; ++row)
            std::fill(reinterpret_cast<QRgb*>(m_bits + row * m_stride) + x0,
                      reinterpret_cast<QRgb*>(m_bits + row * m_stride) + std::max(x0, x1), color);
    }

private:
    uchar* m_bits;
    qsizetype m_stride;
    int m_width, m_height;
};

// Many shapes (an outline per selected element) drawn together into one image
// of the part of `view` they cover: a node each would cost every frame a walk
// of thousands of nodes.
QImage OverlayShapesImage(const std::vector<OverlayShape>& shapes, const gfx::Matrix& paintMatrix,
                          const QRectF& view, QRectF& placed) {
    std::vector<const OverlayShape*> shown;
    gfx::Rect covered;
    bool any = false;
    const gfx::Rect viewRect = gfx::Rect::fromXYWH(float(view.x()), float(view.y()), float(view.width()),
                                                   float(view.height()));
    for (const OverlayShape& shape : shapes) {
        // A pixel of margin keeps the anti-aliased edge.
        gfx::Rect r = paintMatrix.mapRect(OverlayShapeBounds(shape));
        r = gfx::Rect::fromLTRB(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
        if (r.right < viewRect.left || r.left > viewRect.right || r.bottom < viewRect.top || r.top > viewRect.bottom)
            continue;
        shown.push_back(&shape);
        covered = any ? gfx::Rect::fromLTRB(std::min(covered.left, r.left), std::min(covered.top, r.top),
                                            std::max(covered.right, r.right), std::max(covered.bottom, r.bottom))
                      : r;
        any = true;
    }
    if (!any)
        return {};
    const float left = std::floor(std::max(covered.left, viewRect.left));
    const float top = std::floor(std::max(covered.top, viewRect.top));
    const int width = static_cast<int>(std::ceil(std::min(covered.right, viewRect.right) - left));
    const int height = static_cast<int>(std::ceil(std::min(covered.bottom, viewRect.bottom) - top));
    gfx::Bitmap bitmap;
    if (width <= 0 || height <= 0 || !bitmap.allocate(width, height, gfx::ColorType::ARGB32Premul))
        return {};
    const gfx::Matrix toImage = gfx::Matrix::then(paintMatrix, gfx::Matrix::translate(-left, -top));
    QImage& image = gfx::qimage(bitmap);
    {
        QPainter painter(&image);
        const std::unique_ptr<gfx::Canvas> canvas = gfx::makePainterCanvas(painter);
        canvas->setMatrix(toImage);
        // Upright edges, by far the most, are filled as whole pixels, at least
        // one wide: an anti-aliased fill of each costs ten times as much.
        const bool uprightView = toImage.getSkewX() == 0 && toImage.getSkewY() == 0 && toImage.getScaleX() > 0 &&
                                 toImage.getScaleY() > 0 && !toImage.hasPerspective();
        OpaquePixels pixels(image);
        const float sx = toImage.getScaleX(), sy = toImage.getScaleY();
        const float tx = toImage.getTranslateX(), ty = toImage.getTranslateY();
        const auto fill = [&](const gfx::Rect& r, gfx::Color color) {
            const int x = RoundToPixel(r.left * sx + tx), y = RoundToPixel(r.top * sy + ty);
            const int w = std::max(1, RoundToPixel(r.right * sx + tx) - x);
            const int h = std::max(1, RoundToPixel(r.bottom * sy + ty) - y);
            if (color >> 24 == 0xff) {
                pixels.Fill(x, y, w, h, color);
            } else {
                painter.resetTransform();
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.fillRect(QRect(x, y, w, h), ToQColor(color));
            }
        };
        for (const OverlayShape* shape : shown) {
            const gfx::Color color = shape->fill.value_or(gfx::kColorBlack);
            if (!uprightView) {
                DrawOverlayShape(*canvas, *shape);
            } else if (shape->kind == OverlayShape::Kind::Frame) {
                for (const gfx::Rect& side : FrameSides(*shape))
                    fill(side, color);
            } else if (const std::optional<gfx::Rect> upright = UprightRect(*shape)) {
                fill(*upright, color);
            } else {
                DrawOverlayShape(*canvas, *shape);
            }
        }
    }
    placed = QRectF(left, top, width, height);
    return gfx::qimage(bitmap);
}

// A circle or triangle drawn once into a small image, placed in view pixels.
QImage OverlayShapeImage(const OverlayShape& shape, const gfx::Matrix& paintMatrix, QRectF& placed) {
    const float scale = paintMatrix.getScaleX();
    const gfx::Rect bounds = OverlayShapeBounds(shape);
    // A pixel of margin keeps the anti-aliased edge.
    const gfx::Point topLeft = paintMatrix.mapXY(bounds.left, bounds.top);
    const float left = std::floor(topLeft.x) - 1;
    const float top = std::floor(topLeft.y) - 1;
    const int width = static_cast<int>(std::ceil(bounds.width() * scale)) + 3;
    const int height = static_cast<int>(std::ceil(bounds.height() * scale)) + 3;
    gfx::Bitmap bitmap;
    if (!bitmap.allocate(width, height, gfx::ColorType::ARGB32Premul))
        return {};
    gfx::Canvas canvas(bitmap);
    canvas.setMatrix(gfx::Matrix::then(paintMatrix, gfx::Matrix::translate(-left, -top)));
    DrawOverlayShape(canvas, shape);
    placed = QRectF(left, top, width, height);
    return gfx::qimage(bitmap);
}

// The software renderer repaints all a node covers whenever it is marked
// dirty, changed or not, and a transform marks its whole subtree: setting
// what is already there would repaint the whole view every frame.
void SetMatrix(QSGTransformNode* node, const QMatrix4x4& matrix) {
    if (node->matrix() != matrix)
        node->setMatrix(matrix);
}

void SetRectangle(QSGRectangleNode* node, const QRectF& rect, const QColor& color) {
    if (node->rect() != rect)
        node->setRect(rect);
    if (node->color() != color)
        node->setColor(color);
}

void ClearChildren(QSGNode* node) {
    while (QSGNode* child = node->firstChild()) {
        node->removeChildNode(child);
        delete child;
    }
}

} // namespace

EditorCanvasItem::EditorCanvasItem(QQuickItem* parent)
    : QQuickItem(parent), m_controller(std::make_unique<EditorCanvasController>()),
      m_renderer(std::make_unique<render::TileRenderer>()) {
    setFlag(ItemHasContents, true);
    // Tiles and the box reach beyond the view; the page's bars stay visible.
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    connect(m_controller.get(), &EditorCanvasController::surfaceInvalidated, this, &EditorCanvasItem::OnInvalidated);
    connect(m_controller.get(), &EditorCanvasController::contentChanged, this,
            &EditorCanvasItem::OnContentChanged);
    connect(m_renderer.get(), &render::TileRenderer::tilesLanded, this, [this] {
        // After a drop the drag's layers stay on screen until the full tiles
        // cover the view: tiles landing before that change nothing a user
        // sees, and each frame redraws the whole window.
        if (m_dragFrame && m_splitShown && !m_contentDirty && !m_controller->IsDraggingSelection() &&
            !m_renderer->Covered(m_level, m_visible, render::TileLayer::Full))
            return;
        polish();
        update();
    });
    m_zoomRest.setSingleShot(true);
    m_zoomRest.setInterval(ZoomRestMs);
    connect(&m_zoomRest, &QTimer::timeout, this, [this] {
        polish();
        update();
    });
    m_memoryRest.setSingleShot(true);
    m_memoryRest.setInterval(MemoryRestMs);
    connect(&m_memoryRest, &QTimer::timeout, this, [this] {
        if (IsRendering() || !m_renderer->Idle()) {
            m_memoryRest.start();
            return;
        }
        // Off the GUI thread: a trim of a large heap takes some milliseconds.
        QThreadPool::globalInstance()->start([] { core::ReturnFreedMemory(); });
    });
    m_dragRest.setSingleShot(true);
    m_dragRest.setInterval(DragRestMs);
    connect(&m_dragRest, &QTimer::timeout, this, [this] {
        m_dragRested = true;
        polish();
        update();
    });
}

EditorCanvasItem::~EditorCanvasItem() = default;

void EditorCanvasItem::SetViewModel(CraftingMachineCanvasPageViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    m_controller->SetViewModel(viewModel);
    emit vmChanged();
    MaybeAppear();
    OnContentChanged();
}

void EditorCanvasItem::ChangeOverlayGeometry(const std::function<void(ZoomOverlayGeometry&)>& change) {
    ZoomOverlayGeometry geometry = m_controller->OverlayGeometry();
    change(geometry);
    if (geometry == m_controller->OverlayGeometry())
        return;
    m_controller->SetZoomOverlayGeometry(geometry);
    emit overlayGeometryChanged();
}

void EditorCanvasItem::SetHomeButtonFrame(QRectF value) {
    ChangeOverlayGeometry([value](ZoomOverlayGeometry& g) { g.homeButtonFrame = value; });
}

void EditorCanvasItem::SetFilmStrip(QRectF value) {
    ChangeOverlayGeometry([value](ZoomOverlayGeometry& g) { g.filmStrip = value; });
}

void EditorCanvasItem::SetRightPanel(QRectF value) {
    ChangeOverlayGeometry([value](ZoomOverlayGeometry& g) { g.rightPanel = value; });
}

void EditorCanvasItem::SetShowFilmStrip(bool value) {
    ChangeOverlayGeometry([value](ZoomOverlayGeometry& g) { g.showFilmStrip = value; });
}

void EditorCanvasItem::SetRightPanelOpen(bool value) {
    ChangeOverlayGeometry([value](ZoomOverlayGeometry& g) { g.rightPanelOpen = value; });
}

void EditorCanvasItem::SetZoomBarBelow(QRectF value) {
    ChangeOverlayGeometry([value](ZoomOverlayGeometry& g) { g.zoomBarBelow = value; });
}

float EditorCanvasItem::DevicePixelRatio() const {
    return window() ? static_cast<float>(window()->effectiveDevicePixelRatio()) : 1.0f;
}

void EditorCanvasItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_controller->SetViewSize(newGeometry.size());
    m_renderer->SetScreenSize(m_controller->SurfaceWidth(), m_controller->SurfaceHeight());
    MaybeAppear();
}

void EditorCanvasItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) {
        m_controller->SetDisplayDensity(static_cast<float>(value.window->effectiveDevicePixelRatio()));
        OnContentChanged();
        MaybeAppear();
    }
}

void EditorCanvasItem::MaybeAppear() {
    // The first zoom needs the view model, the window and a size; it retries
    // by itself while the layout is not done.
    if (m_appeared || !m_viewModel || !window())
        return;
    m_appeared = true;
    m_controller->OnAppearing();
}

bool EditorCanvasItem::IsRendering() const { return m_contentDirty || !m_frameComplete || m_uploadsPending; }

void EditorCanvasItem::OnContentChanged() {
    m_contentDirty = true;
    OnInvalidated();
}

void EditorCanvasItem::OnInvalidated() {
    if (m_controller->IsDraggingSelection()) {
        // A drag step changed the document. After a move by whole pixels the
        // moving tiles, shown on whole pixels, are what a redraw would draw;
        // any other change is drawn when the drag rests.
        if (DragRestRedraws()) {
            m_contentDirty = true;
            m_dragRest.start();
        } else {
            m_contentDirty = false;
            m_dragRest.stop();
        }
    }
    m_counted = false;
    polish();
    update();
}

gfx::Matrix EditorCanvasItem::BoxChangeSince(int generation, const gfx::Matrix& boxNow) const {
    const auto taken = m_generationBox.find(generation);
    const gfx::Matrix start = taken != m_generationBox.end() ? taken->second : boxNow;
    return gfx::Matrix::then(start.invert().value_or(gfx::Matrix()), boxNow);
}

bool EditorCanvasItem::DragRestRedraws() const {
    SvgSelectionRectangle* box = m_controller->SelectionRectangle();
    if (!box || box != m_box || !m_generationBox.contains(m_renderer->Generation()) ||
        m_controller->PaintMatrix().getScaleX() != m_level)
        return true;
    return !IsWholePixelMove(BoxChangeSince(m_renderer->Generation(), box->Matrix()), m_level);
}

gfx::Matrix EditorCanvasItem::LevelToDevice(float level, const gfx::Matrix& paint, bool snap) const {
    const float k = paint.getScaleX() / level;
    float tx = paint.getTranslateX();
    float ty = paint.getTranslateY();
    if (snap) {
        // Whole device pixels: tiles meet without seams.
        tx = std::round(tx);
        ty = std::round(ty);
    }
    return gfx::Matrix::then(gfx::Matrix::scale(k, k), gfx::Matrix::translate(tx, ty));
}

EditorCanvasItem::FrameLayer EditorCanvasItem::CollectLayer(float level, TileLayer layer, const gfx::Rect& levelRect,
                                                            const std::function<gfx::Matrix(int)>& place) const {
    FrameLayer tiles;
    if (level <= 0)
        return tiles;
    const render::TileRange range = render::TileRange::Covering(levelRect);
    if (range.Count() > 4096)
        return tiles;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int col = range.firstCol; col <= range.lastCol; ++col) {
            const TileKey key{level, layer, {col, row}};
            const render::TileRenderer::Tile* tile = m_renderer->Find(key);
            if (tile && !tile->image.isNull())
                tiles.push_back({key, tile->image, place(tile->generation)});
        }
    }
    return tiles;
}

bool EditorCanvasItem::Uploaded(Slot slot) const {
    // The render thread changes these maps only in sync, while this thread waits.
    for (const FrameTile& tile : m_frame[slot]) {
        const auto node = m_nodes[slot].find(std::make_tuple(tile.key.scale, static_cast<int>(tile.key.layer),
                                                             tile.key.index.col, tile.key.index.row));
        if (node == m_nodes[slot].end() || node->second.imageKey != tile.image.cacheKey())
            return false;
    }
    return true;
}

void EditorCanvasItem::updatePolish() {
    QElapsedTimer timer;
    timer.start();
    Snapshot();
    m_lastPolishNs = timer.nsecsElapsed();
}

void EditorCanvasItem::Snapshot() {
    ++m_snapshots;
    m_completeWhenUploaded = false;
    for (FrameLayer& layer : m_frame)
        layer.clear();
    m_overlay.reset();
    m_band.reset();
    m_frameComplete = false;
    m_backdrop = shell::AppColors::GetColor(QStringLiteral("WizardBackground"));
    m_drawNothing = !m_controller->BeginPaintPass();
    const int width = m_controller->SurfaceWidth();
    const int height = m_controller->SurfaceHeight();
    if (m_drawNothing || width <= 0 || height <= 0)
        return;

    const gfx::Matrix paint = m_controller->PaintMatrix();
    const float scale = paint.getScaleX();
    const bool dragging = m_controller->IsDraggingSelection();
    SvgSelectionRectangle* box = m_controller->SelectionRectangle();
    if (box != m_box) {
        // Another box: box matrices of earlier generations mean nothing now.
        m_box = box;
        m_generationBox.clear();
        m_wasDragging = false;
    }
    const gfx::Matrix boxNow = box ? box->Matrix() : gfx::Matrix();
    const auto changeSince = [&](int generation) { return BoxChangeSince(generation, boxNow); };
    const auto latestChange = [&] { return BoxChangeSince(m_renderer->Generation(), boxNow); };

    // Content: a new generation unless a drag is on, which waits for a rest
    // or a quarter more or less scale.
    if (m_contentDirty) {
        bool snapshot = !dragging || m_dragRested;
        if (dragging && !snapshot && !m_generationBox.empty()) {
            const float ratio = ScaleOf(boxNow) / ScaleOf(m_generationBox.rbegin()->second);
            snapshot = ratio > 1.25f || ratio < 0.8f;
        }
        if (snapshot) {
            m_renderer->SetContent(std::make_shared<const EditorCanvasContent>(m_controller->Content(true)));
            m_generationBox[m_renderer->Generation()] = boxNow;
            while (m_generationBox.size() > 64)
                m_generationBox.erase(m_generationBox.begin());
            m_contentDirty = false;
        }
    }
    m_dragRested = false;

    // Level: a new one once the scale rests.
    if (m_level <= 0 || !std::isfinite(m_level)) {
        m_level = scale;
    } else if (scale != m_level) {
        if (scale != m_lastScale) {
            m_zoomRest.start();
        } else if (!m_zoomRest.isActive()) {
            m_previousLevel = m_level;
            m_level = scale;
        }
    }
    m_lastScale = scale;

    const bool atLevel = scale == m_level;
    const gfx::Matrix toDevice = LevelToDevice(m_level, paint, atLevel);
    const gfx::Matrix documentToDevice = gfx::Matrix::then(gfx::Matrix::scale(m_level, m_level), toDevice);
    m_framePaintMatrix = atLevel ? documentToDevice : paint;
    const gfx::Rect view = gfx::Rect::fromLTRB(0, 0, static_cast<float>(width), static_cast<float>(height));
    const std::optional<gfx::Matrix> fromDevice = toDevice.invert();
    if (!fromDevice)
        return;
    const gfx::Rect visible = fromDevice->mapRect(view);
    m_visible = visible;

    // While the selection is dragged the full tiles wait: a rest redraws the moving layer only.
    std::vector<render::TileRenderer::Wanted> wanted;
    if (!dragging)
        wanted.push_back({m_level, visible, {TileLayer::Full}, true});
    gfx::Rect movingRect;
    if (box) {
        // The drag's layers, asked for after the full tiles.
        wanted.push_back({m_level, visible, {TileLayer::Below, TileLayer::Above}, false});
        // The moving tiles hold the selection where the latest generation
        // had it: the box and the view are taken back there.
        const gfx::Matrix back = latestChange().invert().value_or(gfx::Matrix());
        const gfx::Rect bounds = gfx::Matrix::scale(m_level, m_level).mapRect(back.mapRect(box->Bounds()));
        const gfx::Rect visibleThen = gfx::Matrix::then(
            gfx::Matrix::scale(1 / m_level, 1 / m_level),
            gfx::Matrix::then(back, gfx::Matrix::scale(m_level, m_level))).mapRect(visible);
        const gfx::Rect reach = visibleThen.outset(visibleThen.width(), visibleThen.height());
        movingRect = gfx::Rect::fromLTRB(std::max(bounds.left, reach.left), std::max(bounds.top, reach.top),
                                         std::min(bounds.right, reach.right), std::min(bounds.bottom, reach.bottom))
                         .outset(4, 4);
        if (!movingRect.isEmpty())
            wanted.push_back({m_level, movingRect, {TileLayer::Moving}, false});
    }
    // While the scale moves nothing new is asked for: the burst renders once, at its end.
    if (atLevel)
        m_renderer->Request(std::move(wanted));

    const auto atRenderedLevel = [&toDevice](int) { return toDevice; };
    m_frame[FullSlot] = CollectLayer(m_level, TileLayer::Full, visible, atRenderedLevel);
    if (box) {
        m_frame[BelowSlot] = CollectLayer(m_level, TileLayer::Below, visible, atRenderedLevel);
        m_frame[AboveSlot] = CollectLayer(m_level, TileLayer::Above, visible, atRenderedLevel);
        // Each moving tile under the box's change since its generation was taken.
        m_frame[MovingSlot] = CollectLayer(m_level, TileLayer::Moving, movingRect, [&](int generation) {
            const gfx::Matrix change = changeSince(generation);
            gfx::Matrix place = gfx::Matrix::then(gfx::Matrix::scale(1 / m_level, 1 / m_level),
                                                  gfx::Matrix::then(change, documentToDevice));
            // A move alone keeps the tiles on whole pixels: sharp, and exact when back at the start.
            const float k = paint.getScaleX() / m_level;
            if (atLevel && std::abs(change.getScaleX() - 1) < 1e-5f && std::abs(change.getScaleY() - 1) < 1e-5f &&
                std::abs(change.getSkewX()) < 1e-5f && std::abs(change.getSkewY()) < 1e-5f && k == 1) {
                place.set(2, std::round(place.getTranslateX()));
                place.set(5, std::round(place.getTranslateY()));
                place.set(0, 1);
                place.set(4, 1);
            }
            return place;
        });
    }
    const bool fullCovered = m_renderer->Covered(m_level, visible, TileLayer::Full);
    const bool fullShown = fullCovered && Uploaded(FullSlot);
    if (dragging)
        m_wasDragging = true;
    else if (fullShown && !m_contentDirty)
        m_wasDragging = false;
    m_dragFrame = box && m_wasDragging;
    // Below and above stand in for the full tiles once they cover the view on screen.
    m_splitShown = m_dragFrame && m_renderer->Covered(m_level, visible, TileLayer::Below) &&
                   m_renderer->Covered(m_level, visible, TileLayer::Above) && Uploaded(BelowSlot) &&
                   Uploaded(AboveSlot);
    if (!fullShown && m_previousLevel > 0 && m_previousLevel != m_level) {
        // The old level, scaled, until the new one covers the view.
        const gfx::Matrix oldToDevice = LevelToDevice(m_previousLevel, paint, false);
        if (const std::optional<gfx::Matrix> oldFromDevice = oldToDevice.invert())
            m_frame[FallbackSlot] = CollectLayer(m_previousLevel, TileLayer::Full, oldFromDevice->mapRect(view),
                                                 [&oldToDevice](int) { return oldToDevice; });
    }
    m_slotVisible[FallbackSlot] = !fullShown && !m_dragFrame;
    m_slotVisible[FullSlot] = !m_splitShown;
    m_slotVisible[BelowSlot] = m_splitShown;
    m_slotVisible[MovingSlot] = m_dragFrame;
    m_slotVisible[AboveSlot] = m_splitShown;
    m_overlay = m_controller->SharedOverlayShapes();
    m_band = m_controller->RubberBand();
    SnapshotRulers();
    SnapshotScrollbars();
    m_uploadsPending = false;
    for (const Slot slot : {FallbackSlot, FullSlot, BelowSlot, MovingSlot, AboveSlot})
        m_uploadsPending = m_uploadsPending || !Uploaded(slot);
    m_snapshotWaitedForUploads = m_uploadsPending;
    m_frameComplete = atLevel && !m_contentDirty && (dragging ? m_splitShown : fullShown);
    m_completeWhenUploaded =
        atLevel && !m_contentDirty && !dragging && !m_dragFrame && fullCovered && m_frame[FallbackSlot].empty();

    if (m_frameComplete)
        CountCompleteFrame();
}

void EditorCanvasItem::CountCompleteFrame() {
    if (m_counted)
        return;
    m_counted = true;
    m_memoryRest.start();
    ++m_landedRenders;
    emit landedRendersChanged();
}

void EditorCanvasItem::UpdateLayerNodes(QSGTransformNode* parent, LayerNodes& nodes, const FrameLayer& layer,
                                        int& budget) {
    LayerNodes kept;
    for (const FrameTile& tile : layer) {
        const auto id = std::make_tuple(tile.key.scale, static_cast<int>(tile.key.layer), tile.key.index.col,
                                        tile.key.index.row);
        TileNode node;
        if (const auto found = nodes.find(id); found != nodes.end()) {
            node = found->second;
            nodes.erase(found);
        }
        if (node.imageKey != tile.image.cacheKey()) {
            if (budget <= 0) {
                m_uploadsPending = true;
                if (!node.place)
                    continue;
            } else {
                --budget;
                // The software renderer needs a node's texture before the node joins the tree.
                const bool added = !node.place;
                if (added) {
                    node.place = new QSGTransformNode;
                    node.image = window()->createImageNode();
                    node.image->setOwnsTexture(true);
                    node.image->setFiltering(QSGTexture::Linear);
                    node.image->setRect(QRectF(0, 0, TileSize, TileSize));
                }
                node.image->setTexture(window()->createTextureFromImage(tile.image));
                node.imageKey = tile.image.cacheKey();
                if (added) {
                    node.place->appendChildNode(node.image);
                    parent->appendChildNode(node.place);
                }
            }
        }
        const gfx::Rect rect = tile.key.index.LevelRect();
        gfx::Matrix place = gfx::Matrix::then(gfx::Matrix::translate(rect.left, rect.top), tile.transform);
        // A tile of the shown zoom lies pixel for pixel on the view: whole
        // pixels and no filtering, so a one-pixel line (the grid's) stays one
        // crisp pixel at any ratio; a tile of another zoom is scaled smoothly.
        const bool unscaled = std::abs(place.getScaleX() - 1) < 1e-4f && std::abs(place.getScaleY() - 1) < 1e-4f &&
                              place.getSkewX() == 0 && place.getSkewY() == 0;
        if (unscaled)
            place = gfx::Matrix::translate(std::round(place.getTranslateX()), std::round(place.getTranslateY()));
        const QSGTexture::Filtering filtering = unscaled ? QSGTexture::Nearest : QSGTexture::Linear;
        if (node.image->filtering() != filtering)
            node.image->setFiltering(filtering);
        SetMatrix(node.place, gfx::toQMatrix4x4(place));
        kept.emplace(id, node);
    }
    for (auto& [id, node] : nodes) {
        parent->removeChildNode(node.place);
        delete node.place; // and its image node
    }
    nodes = std::move(kept);
}

QSGNode* EditorCanvasItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    QElapsedTimer timer;
    timer.start();
    ++m_syncs;
    // Containers are transform nodes: the software renderer places a node
    // added or changed later by its parent's recorded state, which it keeps
    // for transform nodes but not for plain ones.
    // Root: the backdrop; the design (tiles, then the selection's shapes)
    // under a clip that keeps it off the strip beside the rulers; the rulers
    // and the scroll bars on top.
    auto* root = static_cast<QSGTransformNode*>(oldNode);
    if (!root) {
        root = new QSGTransformNode;
        QSGRectangleNode* backdrop = window()->createRectangleNode();
        root->appendChildNode(backdrop);
        auto* clip = new QSGClipNode;
        clip->setIsRectangular(true);
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        clip->setGeometry(geometry);
        clip->setFlag(QSGNode::OwnsGeometry);
        auto* design = new QSGTransformNode;
        clip->appendChildNode(design);
        root->appendChildNode(clip);
        for (int slot = 0; slot < SlotCount; ++slot) {
            // Hidden layers keep their textures under a zero opacity.
            auto* visibility = new QSGOpacityNode;
            visibility->appendChildNode(new QSGTransformNode);
            design->appendChildNode(visibility);
        }
        design->appendChildNode(new QSGTransformNode);
        root->appendChildNode(new QSGTransformNode);
        m_shownDesignClip.reset();
        for (LayerNodes& nodes : m_nodes)
            nodes.clear();
    }
    const float toItem = 1.0f / DevicePixelRatio();
    SetMatrix(root, gfx::toQMatrix4x4(gfx::Matrix::scale(toItem, toItem)));
    auto* backdrop = static_cast<QSGRectangleNode*>(root->firstChild());
    auto* clip = static_cast<QSGClipNode*>(backdrop->nextSibling());
    QSGNode* design = clip->firstChild();
    QSGNode* overlay = design->lastChild();
    QSGNode* chrome = root->lastChild();
    if (m_shownDesignClip != m_designClip) {
        m_shownDesignClip = m_designClip;
        clip->setClipRect(m_designClip);
        QSGGeometry::updateRectGeometry(clip->geometry(), m_designClip);
        clip->markDirty(QSGNode::DirtyGeometry);
    }
    if (m_drawNothing) {
        // Nothing at all, not even the backdrop.
        SetRectangle(backdrop, QRectF(), backdrop->color());
    } else {
        SetRectangle(backdrop, QRectF(0, 0, m_controller->SurfaceWidth(), m_controller->SurfaceHeight()), m_backdrop);
    }
    m_uploadsPending = false;
    // Until the view has been shown whole once, every landed tile goes up at
    // once: there is no motion on screen to keep smooth, only a view to fill.
    int budget = m_landedRenders == 0 ? std::numeric_limits<int>::max() : UploadsPerFrame;
    std::array<QSGOpacityNode*, SlotCount> slotNodes{};
    QSGNode* slotNode = design->firstChild();
    for (int slot = 0; slot < SlotCount; ++slot, slotNode = slotNode->nextSibling())
        slotNodes[slot] = static_cast<QSGOpacityNode*>(slotNode);
    static const FrameLayer none;
    // What shows first, then what a drag will show, the old level last.
    for (const Slot slot : {FullSlot, MovingSlot, BelowSlot, AboveSlot, FallbackSlot}) {
        const bool visible = !m_drawNothing && m_slotVisible[slot];
        slotNodes[slot]->setOpacity(visible ? 1.0 : 0.0);
        UpdateLayerNodes(static_cast<QSGTransformNode*>(slotNodes[slot]->firstChild()), m_nodes[slot],
                         m_drawNothing ? none : m_frame[slot], budget);
    }

    OverlayInputs inputs{m_drawNothing, m_framePaintMatrix, m_controller->RealWorldMmAsDocumentUnit(),
                         m_overlay, m_band, m_rulersKey, m_scrollbarsKey};
    const bool overlayChanged = !oldNode || !m_shownOverlay || !(inputs == *m_shownOverlay);
    if (overlayChanged) {
        ClearChildren(overlay);
        ClearChildren(chrome);
        m_shownOverlay = std::move(inputs);
    }
    if (overlayChanged && !m_drawNothing) {
        const gfx::Matrix& toView = m_framePaintMatrix;
        static const std::vector<OverlayShape> noShapes;
        const std::vector<OverlayShape>& shapes = m_overlay ? *m_overlay : noShapes;
        std::size_t nodes = 0;
        for (const OverlayShape& shape : shapes)
            nodes += shape.kind == OverlayShape::Kind::Frame ? 4 : 1;
        const bool oneImage = nodes > OverlayNodesAtMost;
        if (oneImage) {
            QRectF placed;
            const QImage image = OverlayShapesImage(
                shapes, toView, QRectF(0, 0, m_controller->SurfaceWidth(), m_controller->SurfaceHeight()), placed);
            if (!image.isNull()) {
                QSGImageNode* node = window()->createImageNode();
                node->setOwnsTexture(true);
                node->setTexture(window()->createTextureFromImage(image));
                node->setRect(placed);
                overlay->appendChildNode(node);
            }
        }
        const auto rectNode = [&](const OverlayShape& shape) {
            auto* turn = new QSGTransformNode;
            const gfx::Matrix local = gfx::Matrix::then(
                gfx::Matrix::rotateDeg(shape.rotationInRadians * 180 / 3.14159265358979f),
                gfx::Matrix::translate(shape.center.x, shape.center.y));
            turn->setMatrix(gfx::toQMatrix4x4(gfx::Matrix::then(local, toView)));
            QSGRectangleNode* rect = window()->createRectangleNode();
            rect->setRect(QRectF(-shape.width / 2, -shape.height / 2, shape.width, shape.height));
            rect->setColor(ToQColor(shape.fill.value_or(gfx::kColorBlack)));
            turn->appendChildNode(rect);
            overlay->appendChildNode(turn);
        };
        for (const OverlayShape& shape : oneImage ? std::span<const OverlayShape>() : std::span(shapes)) {
            if (shape.kind == OverlayShape::Kind::Frame) {
                for (const gfx::Rect& side : FrameSides(shape)) {
                    OverlayShape edge = shape;
                    edge.kind = OverlayShape::Kind::Rect;
                    edge.center = {side.centerX(), side.centerY()};
                    edge.width = side.width(), edge.height = side.height();
                    rectNode(edge);
                }
                continue;
            }
            if (shape.kind == OverlayShape::Kind::Rect) {
                rectNode(shape);
                continue;
            }
            QRectF placed;
            const QImage image = OverlayShapeImage(shape, toView, placed);
            if (image.isNull())
                continue;
            QSGImageNode* node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setTexture(window()->createTextureFromImage(image));
            node->setRect(placed);
            overlay->appendChildNode(node);
        }
        if (m_band) {
            // Half a screen millimetre wide at every zoom.
            const gfx::Rect r = toView.mapRect(m_band->first);
            const float w = m_controller->RealWorldMmAsDocumentUnit() * 0.5f * toView.getScaleX();
            const QRectF edges[] = {{r.left - w / 2, r.top - w / 2, r.width() + w, w},
                                    {r.left - w / 2, r.bottom - w / 2, r.width() + w, w},
                                    {r.left - w / 2, r.top - w / 2, w, r.height() + w},
                                    {r.right - w / 2, r.top - w / 2, w, r.height() + w}};
            for (const QRectF& edge : edges) {
                QSGRectangleNode* line = window()->createRectangleNode();
                line->setRect(edge);
                line->setColor(ToQColor(m_band->second));
                overlay->appendChildNode(line);
            }
        }
        const auto imageNode = [this](const ScrollbarImage& placed) {
            QSGImageNode* node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setTexture(window()->createTextureFromImage(placed.image));
            node->setRect(placed.placed);
            return node;
        };
        for (const ScrollbarImage& ruler : m_rulers)
            chrome->appendChildNode(imageNode(ruler));
        for (const ScrollbarImage& bar : m_scrollbars)
            chrome->appendChildNode(imageNode(bar));
    }
    m_lastSyncNs = timer.nsecsElapsed();
    if (m_snapshotWaitedForUploads && !m_uploadsPending && m_completeWhenUploaded && !m_frameComplete) {
        // This frame shows the whole view: it counts now, without another
        // frame that would show the same.
        m_frameComplete = true;
        QMetaObject::invokeMethod(
            this,
            [this, snapshot = m_snapshots] {
                if (snapshot != m_snapshots || m_counted || !m_frameComplete)
                    return;
                m_snapshotWaitedForUploads = false;
                CountCompleteFrame();
            },
            Qt::QueuedConnection);
    } else if (m_uploadsPending || m_snapshotWaitedForUploads || (m_frameComplete && !m_counted)) {
        // The rest of the textures in the next frames; then the frame can count.
        QMetaObject::invokeMethod(
            this,
            [this] {
                polish();
                update();
            },
            Qt::QueuedConnection);
    }
    return root;
}

void EditorCanvasItem::SnapshotScrollbars() {
    const CraftingScrollbar& sb = m_controller->MakeScrollbarIfDesktop();
    const ScrollbarParams& state = m_controller->ScrollbarState();
    std::vector<std::vector<ScrollerPart>> bars;
    for (std::vector<ScrollerPart> bar : {sb.HorizontalScrollerRects(state.xpos), sb.VerticalScrollerRects(state.ypos)})
        if (!bar.empty())
            bars.push_back(std::move(bar));
    std::vector<float> key{static_cast<float>(sb.ThumbFillColor), static_cast<float>(sb.ThumbStrokeColor),
                           static_cast<float>(sb.ScrollFillColor)};
    for (const auto& bar : bars)
        for (const ScrollerPart& part : bar)
            key.insert(key.end(), {part.x1, part.y1, part.x2, part.y2});
    if (key == m_scrollbarsKey)
        return;
    m_scrollbarsKey = std::move(key);
    m_scrollbars.clear();
    const float density = m_controller->DisplayDensity();
    for (const auto& bar : bars)
        DrawOverlayImage(m_scrollbars, bar.front().rect(), [&](gfx::Canvas& canvas, const gfx::Rect& placed) {
            canvas.setMatrix(gfx::Matrix::translate(-placed.left, -placed.top));
            EditorCanvasController::DrawScrollbarParts(canvas, sb, bar, density);
        });
}

void EditorCanvasItem::DrawOverlayImage(std::vector<ScrollbarImage>& images, const gfx::Rect& bounds,
                                        const std::function<void(gfx::Canvas&, const gfx::Rect&)>& draw) {
    const float left = std::floor(bounds.left);
    const float top = std::floor(bounds.top);
    const int width = static_cast<int>(std::ceil(bounds.right - left));
    const int height = static_cast<int>(std::ceil(bounds.bottom - top));
    gfx::Bitmap bitmap;
    if (width <= 0 || height <= 0 || !bitmap.allocate(width, height, gfx::ColorType::ARGB32Premul))
        return;
    gfx::Canvas canvas(bitmap);
    draw(canvas, gfx::Rect::fromXYWH(left, top, static_cast<float>(width), static_cast<float>(height)));
    images.push_back({QRectF(left, top, width, height), gfx::qimage(bitmap)});
}

void EditorCanvasItem::SnapshotRulers() {
    const QRectF surface(0, 0, m_controller->SurfaceWidth(), m_controller->SurfaceHeight());
    if (!m_controller->RulersShown() || m_drawNothing) {
        m_rulers.clear();
        m_rulersKey.clear();
        m_rulerMarks.clear();
        m_rulerMarksKey.clear();
        m_designClip = surface;
        return;
    }
    const gfx::Matrix paint = m_framePaintMatrix;
    const CraftingCanvasRuler ruler = m_controller->MakeRuler(nullptr, paint);
    // The design starts below the top ruler and right of the left one.
    m_designClip = surface;
    m_designClip.setTopLeft(QPointF(ruler.VerticalBand().right, ruler.HorizontalBand().bottom));
    std::vector<float> marksKey{paint.getScaleX(), paint.getScaleY(), paint.getTranslateX(), paint.getTranslateY(),
                                ruler.SurfaceWidth, ruler.SurfaceHeight, ruler.MainDisplayDensity,
                                static_cast<float>(ruler.Units), m_viewModel ? m_viewModel->SvgCanvasWidth() : 0.0f,
                                m_viewModel ? m_viewModel->SvgCanvasHeight() : 0.0f};
    std::vector<float> key = marksKey;
    if (const SvgSelectionRectangle* box = m_controller->SelectionRectangle()) {
        const gfx::Rect bounds = box->Bounds();
        key.insert(key.end(), {bounds.left, bounds.top, bounds.right, bounds.bottom});
    }
    if (key == m_rulersKey)
        return;
    m_rulersKey = std::move(key);
    const gfx::Rect top = ruler.HorizontalBand();
    const gfx::Rect corner = ruler.CornerSquare();
    const gfx::Rect left = gfx::Rect::fromLTRB(corner.left, corner.bottom, corner.right, ruler.VerticalBand().bottom);
    const std::array<gfx::Rect, 2> bands{top, left};
    const auto draw = [&](std::vector<ScrollbarImage>& images, RulerLayers layers) {
        for (const gfx::Rect& band : bands)
            DrawOverlayImage(images, band, [&](gfx::Canvas& canvas, const gfx::Rect& placed) {
                m_controller->DrawRuler(canvas, paint, placed, layers);
                if (layers != RulerLayers::Backdrop)
                    return;
                // The kept marks over the new shade, on the same whole pixels.
                const QRectF same(placed.left, placed.top, placed.width(), placed.height());
                for (const ScrollbarImage& marks : m_rulerMarks)
                    if (marks.placed == same)
                        canvas.drawBitmap(gfx::bitmapFromQImage(marks.image), 0, 0);
            });
    };
    m_rulers.clear();
    if (marksKey != m_rulerMarksKey) {
        // A new view: one draw, as panning and zooming draw again every frame.
        m_rulerMarksKey = std::move(marksKey);
        m_rulerMarks.clear();
        draw(m_rulers, RulerLayers::All);
        return;
    }
    if (m_rulerMarks.empty())
        draw(m_rulerMarks, RulerLayers::Marks);
    draw(m_rulers, RulerLayers::Backdrop);
}

void EditorCanvasItem::releaseResources() {
    for (LayerNodes& nodes : m_nodes)
        nodes.clear();
    m_shownOverlay.reset();
}

void EditorCanvasItem::Deliver(std::int64_t id, int action, QPointF position) {
    const float ratio = DevicePixelRatio();
    geometry::TouchEvent event;
    event.Id = id;
    event.ActionType = static_cast<geometry::TouchActionType>(action);
    event.Location = {static_cast<float>(position.x() * ratio), static_cast<float>(position.y() * ratio)};
    m_controller->OnTouch(event);
}

void EditorCanvasItem::TakeKeyboard() {
    // Before the press selects anything: a panel's field that lets go hands
    // its text to the selection it was typed for, and the keys that follow
    // are the editor's, not the field's.
    if (!hasActiveFocus())
        forceActiveFocus(Qt::MouseFocusReason);
}

void EditorCanvasItem::mousePressEvent(QMouseEvent* event) {
    TakeKeyboard();
    Deliver(0, static_cast<int>(geometry::TouchActionType::Pressed), event->position());
    event->accept();
}

void EditorCanvasItem::mouseMoveEvent(QMouseEvent* event) {
    Deliver(0, static_cast<int>(geometry::TouchActionType::Moved), event->position());
}

void EditorCanvasItem::mouseReleaseEvent(QMouseEvent* event) {
    Deliver(0, static_cast<int>(geometry::TouchActionType::Released), event->position());
}

void EditorCanvasItem::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_controller->OnDoubleTapped();
    event->accept();
}

void EditorCanvasItem::mouseUngrabEvent() { Deliver(0, static_cast<int>(geometry::TouchActionType::Cancelled), {}); }

void EditorCanvasItem::touchEvent(QTouchEvent* event) {
    for (const QEventPoint& point : event->points()) {
        // Touch points follow the mouse's pointer 0.
        const std::int64_t id = point.id() + 1;
        switch (point.state()) {
        case QEventPoint::Pressed:
            TakeKeyboard();
            Deliver(id, static_cast<int>(geometry::TouchActionType::Pressed), point.position());
            break;
        case QEventPoint::Updated:
            Deliver(id, static_cast<int>(geometry::TouchActionType::Moved), point.position());
            break;
        case QEventPoint::Released:
            Deliver(id, static_cast<int>(geometry::TouchActionType::Released), point.position());
            break;
        default:
            break;
        }
    }
    event->accept();
}

bool EditorCanvasItem::event(QEvent* event) {
    if (event->type() != QEvent::NativeGesture)
        return QQuickItem::event(event);
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() != Qt::ZoomNativeGesture)
        return QQuickItem::event(event);
    const float ratio = DevicePixelRatio();
    const QPointF at = gesture->position() * ratio;
    m_controller->PinchStep(static_cast<float>(1 + gesture->value()),
                            {static_cast<float>(at.x()), static_cast<float>(at.y())});
    event->accept();
    return true;
}

void EditorCanvasItem::touchUngrabEvent() { Deliver(1, static_cast<int>(geometry::TouchActionType::Cancelled), {}); }

} // namespace editor
