#include "editor/canvas/EditorCanvasItem.h"

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/QtInterop.h"

#include <QMatrix4x4>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTransformNode>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace editor {
namespace {

QMatrix4x4 ToMatrix4x4(const gfx::Matrix& matrix) { return QMatrix4x4(gfx::toQTransform(matrix)); }

QColor ToQColor(gfx::Color color) { return QColor::fromRgba(color); }

// A circle or triangle drawn once into a small image, placed in view pixels.
QImage OverlayShapeImage(const OverlayShape& shape, const gfx::Matrix& paintMatrix, QRectF& placed) {
    const float scale = paintMatrix.getScaleX();
    gfx::Rect bounds;
    if (shape.kind == OverlayShape::Kind::Circle) {
        const float r = shape.radius + shape.strokeWidth;
        bounds = gfx::Rect::fromLTRB(shape.center.x - r, shape.center.y - r, shape.center.x + r, shape.center.y + r);
    } else {
        bounds = gfx::Rect::fromLTRB(shape.points[0].x, shape.points[0].y, shape.points[0].x, shape.points[0].y);
        for (const gfx::Point p : shape.points)
            bounds = gfx::Rect::fromLTRB(std::min(bounds.left, p.x), std::min(bounds.top, p.y),
                                         std::max(bounds.right, p.x), std::max(bounds.bottom, p.y));
        const float r = shape.strokeWidth;
        bounds = gfx::Rect::fromLTRB(bounds.left - r, bounds.top - r, bounds.right + r, bounds.bottom + r);
    }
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

} // namespace

EditorCanvasItem::EditorCanvasItem(QQuickItem* parent)
    : QQuickItem(parent), m_controller(std::make_unique<EditorCanvasController>()) {
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    connect(m_controller.get(), &EditorCanvasController::surfaceInvalidated, this, &EditorCanvasItem::OnInvalidated);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &EditorCanvasItem::OnRenderLanded);
}

EditorCanvasItem::~EditorCanvasItem() {
    // The job owns its copy of the document; let it end before the watcher goes.
    m_watcher.waitForFinished();
}

void EditorCanvasItem::SetViewModel(CraftingMachineCanvasPageViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    m_controller->SetViewModel(viewModel);
    emit vmChanged();
    MaybeAppear();
    OnInvalidated();
}

float EditorCanvasItem::DevicePixelRatio() const {
    return window() ? static_cast<float>(window()->effectiveDevicePixelRatio()) : 1.0f;
}

void EditorCanvasItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_controller->SetViewSize(newGeometry.size());
    MaybeAppear();
}

void EditorCanvasItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) {
        m_controller->SetDisplayDensity(static_cast<float>(value.window->effectiveDevicePixelRatio()));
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

void EditorCanvasItem::OnInvalidated() {
    m_renderRequested = true;
    polish();
    update();
}

void EditorCanvasItem::updatePolish() {
    m_framePaintMatrix = m_controller->PaintMatrix();
    m_overlay = m_controller->OverlayShapes();
    if (m_renderRequested && !m_rendering)
        StartRender();
}

void EditorCanvasItem::StartRender() {
    if (!m_viewModel || m_controller->SurfaceWidth() <= 0 || m_controller->SurfaceHeight() <= 0)
        return;
    m_viewModel->SetDrawBounds(QRect(0, 0, m_controller->SurfaceWidth(), m_controller->SurfaceHeight()));
    m_renderRequested = false;
    m_rendering = true;
    // The only GUI-thread work: a copy of the document and the view's settings.
    EditorCanvasContent content = m_controller->Content(true);
    m_watcher.setFuture(QtConcurrent::run([content = std::move(content)]() {
        gfx::Bitmap bitmap;
        if (!bitmap.allocate(content.widthInPixels, content.heightInPixels, gfx::ColorType::ARGB32Premul))
            return Rendered{{}, content.paintMatrix};
        gfx::Canvas canvas(bitmap);
        EditorCanvasLayers::Draw(canvas, content);
        return Rendered{gfx::qimage(bitmap), content.paintMatrix};
    }));
}

void EditorCanvasItem::OnRenderLanded() {
    m_rendering = false;
    const Rendered rendered = m_watcher.result();
    if (!rendered.image.isNull()) {
        m_landed = rendered.image;
        m_landedMatrix = rendered.paintMatrix;
        m_landedChanged = true;
        ++m_landedRenders;
        emit landedRendersChanged();
    }
    if (m_renderRequested)
        polish();
    update();
}

QSGNode* EditorCanvasItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    // Containers are transform nodes: the software renderer places a node
    // added or changed later by its parent's recorded state, which it keeps
    // for transform nodes but not for plain ones.
    QSGNode* root = oldNode;
    if (!root) {
        root = new QSGTransformNode;
        root->appendChildNode(new QSGTransformNode);
        root->appendChildNode(new QSGTransformNode);
    }
    auto* content = static_cast<QSGTransformNode*>(root->firstChild());
    QSGNode* overlay = root->lastChild();
    const float toItem = 1.0f / DevicePixelRatio();
    const gfx::Matrix deviceToItem = gfx::Matrix::scale(toItem, toItem);

    if (m_landedChanged && !m_landed.isNull()) {
        m_landedChanged = false;
        // The software renderer needs a node's texture before the node joins the tree.
        auto* image = static_cast<QSGImageNode*>(content->firstChild());
        const bool added = !image;
        if (added) {
            image = window()->createImageNode();
            image->setOwnsTexture(true);
        }
        image->setTexture(window()->createTextureFromImage(m_landed));
        image->setRect(QRectF(0, 0, m_landed.width(), m_landed.height()));
        if (added)
            content->appendChildNode(image);
    }
    // Pan and zoom show at once: the landed image moves with the view until
    // the next render lands.
    const std::optional<gfx::Matrix> landedInverse = m_landedMatrix.invert();
    const gfx::Matrix shift = landedInverse ? gfx::Matrix::then(*landedInverse, m_framePaintMatrix) : gfx::Matrix();
    content->setMatrix(ToMatrix4x4(gfx::Matrix::then(shift, deviceToItem)));

    while (QSGNode* child = overlay->firstChild()) {
        overlay->removeChildNode(child);
        delete child;
    }
    const gfx::Matrix toView = gfx::Matrix::then(m_framePaintMatrix, deviceToItem);
    for (const OverlayShape& shape : m_overlay) {
        if (shape.kind == OverlayShape::Kind::Rect) {
            auto* turn = new QSGTransformNode;
            const gfx::Matrix local = gfx::Matrix::then(
                gfx::Matrix::rotateDeg(shape.rotationInRadians * 180 / 3.14159265358979f),
                gfx::Matrix::translate(shape.center.x, shape.center.y));
            turn->setMatrix(ToMatrix4x4(gfx::Matrix::then(local, toView)));
            QSGRectangleNode* rect = window()->createRectangleNode();
            rect->setRect(QRectF(-shape.width / 2, -shape.height / 2, shape.width, shape.height));
            rect->setColor(ToQColor(shape.fill.value_or(gfx::kColorBlack)));
            turn->appendChildNode(rect);
            overlay->appendChildNode(turn);
            continue;
        }
        QRectF placed;
        const QImage image = OverlayShapeImage(shape, m_framePaintMatrix, placed);
        if (image.isNull())
            continue;
        QSGImageNode* node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(image));
        node->setRect(QRectF(placed.x() * toItem, placed.y() * toItem, placed.width() * toItem,
                             placed.height() * toItem));
        overlay->appendChildNode(node);
    }
    return root;
}

void EditorCanvasItem::Deliver(std::int64_t id, int action, QPointF position) {
    const float ratio = DevicePixelRatio();
    geometry::TouchEvent event;
    event.Id = id;
    event.ActionType = static_cast<geometry::TouchActionType>(action);
    event.Location = {static_cast<float>(position.x() * ratio), static_cast<float>(position.y() * ratio)};
    m_controller->OnTouch(event);
}

void EditorCanvasItem::mousePressEvent(QMouseEvent* event) {
    Deliver(0, static_cast<int>(geometry::TouchActionType::Pressed), event->position());
    event->accept();
}

void EditorCanvasItem::mouseMoveEvent(QMouseEvent* event) {
    Deliver(0, static_cast<int>(geometry::TouchActionType::Moved), event->position());
}

void EditorCanvasItem::mouseReleaseEvent(QMouseEvent* event) {
    Deliver(0, static_cast<int>(geometry::TouchActionType::Released), event->position());
}

void EditorCanvasItem::mouseUngrabEvent() { Deliver(0, static_cast<int>(geometry::TouchActionType::Cancelled), {}); }

void EditorCanvasItem::touchEvent(QTouchEvent* event) {
    for (const QEventPoint& point : event->points()) {
        // Touch points follow the mouse's pointer 0.
        const std::int64_t id = point.id() + 1;
        switch (point.state()) {
        case QEventPoint::Pressed:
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

void EditorCanvasItem::touchUngrabEvent() { Deliver(1, static_cast<int>(geometry::TouchActionType::Cancelled), {}); }

} // namespace editor
