#include "editor/canvas/TouchCanvasView.h"

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/QtInterop.h"
#include "shell/viewmodels/BindableBase.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>
#include <QTouchEvent>

#include <cmath>

namespace editor {

namespace {


} // namespace

TouchCanvasView::TouchCanvasView(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

TouchCanvasView::~TouchCanvasView() { m_pool.waitForDone(); }

float TouchCanvasView::Density() const {
    return window() ? static_cast<float>(window()->effectiveDevicePixelRatio()) : 1.0f;
}

int TouchCanvasView::SurfaceWidth() const { return static_cast<int>(std::round(width() * Density())); }
int TouchCanvasView::SurfaceHeight() const { return static_cast<int>(std::round(height() * Density())); }

void TouchCanvasView::InvalidateSurface() {
    m_dirty = true;
    polish();
    update();
}

bool TouchCanvasView::RaiseTouch(const geometry::TouchEvent& event) {
    TouchCanvasEventArgs args{event, false};
    Touch.Raise(this, args);
    return args.Handled;
}

bool TouchCanvasView::FollowViewModel(QObject* object, shell::BindableBase* notifier,
                                      std::function<void(const QString&)> onRaised) {
    if (m_following && m_followed == object)
        return false;
    disconnect(m_followConnection);
    m_followed = object;
    m_following = object != nullptr;
    if (notifier)
        m_followConnection = connect(notifier, &shell::BindableBase::propertyRaised, this, std::move(onRaised));
    return true;
}

void TouchCanvasView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        InvalidateSurface();
}

void TouchCanvasView::updatePolish() {
    if (!m_dirty)
        return;
    m_dirty = false;
    PaintSurfaceEventArgs args;
    args.Width = SurfaceWidth();
    args.Height = SurfaceHeight();
    args.Density = Density();
    if (args.Width <= 0 || args.Height <= 0)
        return;
    PaintSurface.Raise(this, args);
    if (!args.Painter) {
        // Nothing to show: drop the old picture at once, and any still drawn.
        m_clearedAt = ++m_generation;
        m_queued.reset();
        if (!m_image.isNull()) {
            m_image = QImage();
            m_imageChanged = true;
            update();
        }
        return;
    }
    m_currentMatrix = args.ViewMatrix;
    update();
    if (m_running) {
        m_queued = std::move(args);
        return;
    }
    StartRender(std::move(args));
}

void TouchCanvasView::StartRender(PaintSurfaceEventArgs args) {
    m_running = true;
    const int generation = ++m_generation;
    std::weak_ptr<int> alive = m_alive;
    m_pool.start([this, alive, generation, args = std::move(args)] {
        gfx::Bitmap bitmap;
        QImage image;
        if (bitmap.allocate(args.Width, args.Height, gfx::ColorType::ARGB32Premul)) {
            gfx::Canvas canvas(bitmap);
            args.Painter(canvas);
            canvas.flush();
            image = gfx::qimage(bitmap).copy();
        }
        const gfx::Matrix matrix = args.ViewMatrix;
        QMetaObject::invokeMethod(
            this,
            [this, alive, generation, image = std::move(image), matrix]() mutable {
                if (alive.lock())
                    Landed(generation, std::move(image), matrix);
            },
            Qt::QueuedConnection);
    });
}

void TouchCanvasView::Landed(int generation, QImage image, gfx::Matrix viewMatrix) {
    m_running = false;
    if (generation > m_clearedAt) {
        m_image = std::move(image);
        m_imageMatrix = viewMatrix;
        m_imageChanged = true;
        ++m_renderedFrames;
        emit renderedFramesChanged();
        update();
    }
    if (m_queued) {
        PaintSurfaceEventArgs next = std::move(*m_queued);
        m_queued.reset();
        StartRender(std::move(next));
    }
}

QSGNode* TouchCanvasView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    // A transform node holding the image; the software renderer needs
    // transform nodes for containers whose children come later.
    auto* root = static_cast<QSGTransformNode*>(oldNode);
    if (!root)
        root = new QSGTransformNode;
    if (m_image.isNull()) {
        while (QSGNode* child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
        m_imageChanged = false;
        return root;
    }
    auto* image = static_cast<QSGImageNode*>(root->firstChild());
    if (!image || m_imageChanged) {
        // A node joins the tree with its texture set.
        auto* fresh = window()->createImageNode();
        fresh->setOwnsTexture(true);
        fresh->setTexture(window()->createTextureFromImage(m_image));
        fresh->setRect(QRectF(0, 0, m_image.width(), m_image.height()));
        fresh->setFiltering(QSGTexture::Linear);
        if (image) {
            root->removeChildNode(image);
            delete image;
        }
        root->appendChildNode(fresh);
        m_imageChanged = false;
    }
    // Image pixels -> document -> surface pixels now -> item units.
    const float ratio = Density();
    gfx::Matrix place = gfx::Matrix::scale(1 / ratio, 1 / ratio);
    if (const std::optional<gfx::Matrix> back = m_imageMatrix.invert())
        place = gfx::Matrix::then(gfx::Matrix::then(*back, m_currentMatrix), place);
    root->setMatrix(gfx::toQMatrix4x4(place));
    return root;
}

void TouchCanvasView::Deliver(std::int64_t id, geometry::TouchActionType action, QPointF position) {
    const float ratio = Density();
    geometry::TouchEvent event;
    event.Id = id;
    event.ActionType = action;
    event.Location = {static_cast<float>(position.x() * ratio), static_cast<float>(position.y() * ratio)};
    RaiseTouch(event);
}

void TouchCanvasView::mousePressEvent(QMouseEvent* event) {
    Deliver(0, geometry::TouchActionType::Pressed, event->position());
    event->accept();
}

void TouchCanvasView::mouseMoveEvent(QMouseEvent* event) {
    Deliver(0, geometry::TouchActionType::Moved, event->position());
    event->accept();
}

void TouchCanvasView::mouseReleaseEvent(QMouseEvent* event) {
    Deliver(0, geometry::TouchActionType::Released, event->position());
    event->accept();
}

void TouchCanvasView::mouseUngrabEvent() { Deliver(0, geometry::TouchActionType::Cancelled, {}); }

void TouchCanvasView::touchEvent(QTouchEvent* event) {
    for (const QEventPoint& point : event->points()) {
        geometry::TouchActionType action = geometry::TouchActionType::Moved;
        if (point.state() == QEventPoint::Pressed)
            action = geometry::TouchActionType::Pressed;
        else if (point.state() == QEventPoint::Released)
            action = geometry::TouchActionType::Released;
        else if (point.state() == QEventPoint::Stationary)
            continue;
        Deliver(point.id() + 1, action, point.position());
    }
    event->accept();
}

void TouchCanvasView::touchUngrabEvent() { Deliver(1, geometry::TouchActionType::Cancelled, {}); }

} // namespace editor
