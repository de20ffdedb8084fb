#pragma once
// A canvas view that a page paints through events: PaintSurface asks for a
// painter of the current view, which a worker runs into an image; the item
// shows the last image under a transform node, placed by how the view moved
// since it was drawn, so zooming and panning never draw on the GUI thread.
// Touch hands on pointer events in surface pixels (the mouse is pointer 0).
#include "geometry/canvas/TouchEventsSanitizer.h"
#include "gfx/DrawingPool.h"
#include "gfx/Matrix.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gfx {
class Canvas;
}
namespace shell {
class BindableBase;
}

namespace editor {

struct PaintSurfaceEventArgs {
    int Width = 0;  // surface pixels
    int Height = 0;
    float Density = 1; // surface pixels per dip
    // Set by the page: draws the view on a worker; it must hold what it draws
    // by value. None draws an empty frame.
    std::function<void(gfx::Canvas&)> Painter;
    // Set with the painter: what maps document units to surface pixels now,
    // so an older image can be placed until the new one lands.
    gfx::Matrix ViewMatrix;
};

struct TouchCanvasEventArgs {
    geometry::TouchEvent Event;
    bool Handled = false;
};

// A list of handlers raised in subscription order; an id removes one.
template <typename Args>
class CanvasViewEvent {
public:
    using Handler = std::function<void(QObject* sender, Args& args)>;
    int Subscribe(Handler handler) {
        m_handlers.emplace_back(++m_lastId, std::move(handler));
        return m_lastId;
    }
    void Unsubscribe(int id) {
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    int Count() const { return static_cast<int>(m_handlers.size()); }
    void Raise(QObject* sender, Args& args) const {
        const auto handlers = m_handlers; // a handler may unsubscribe
        for (const auto& entry : handlers)
            entry.second(sender, args);
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_lastId = 0;
};

class TouchCanvasView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int renderedFrames READ RenderedFrames NOTIFY renderedFramesChanged)

public:
    explicit TouchCanvasView(QQuickItem* parent = nullptr);
    ~TouchCanvasView() override;

    CanvasViewEvent<PaintSurfaceEventArgs> PaintSurface;
    CanvasViewEvent<TouchCanvasEventArgs> Touch;

    // Asks for a new frame (the next polish raises PaintSurface).
    Q_INVOKABLE void InvalidateSurface();
    // Raises Touch; true when a handler marked it handled.
    bool RaiseTouch(const geometry::TouchEvent& event);
    // Surface pixels per dip.
    float Density() const;
    int SurfaceWidth() const;
    int SurfaceHeight() const;
    // Images landed from the workers.
    int RenderedFrames() const { return m_renderedFrames; }
    // The last landed image (surface pixels) and the view matrix it was drawn for.
    const QImage& LastImage() const { return m_image; }
    bool IsRendering() const { return m_running || m_dirty; }
    // Waits for the worker (tests, shutdown).
    void WaitForWorker() { m_pool.waitForDone(); }

signals:
    void renderedFramesChanged();

protected:
    // Follows the names a new view model raises (through its notifier) with
    // onRaised, dropping the old one; false when it is the same one.
    bool FollowViewModel(QObject* object, shell::BindableBase* notifier, std::function<void(const QString&)> onRaised);
    QObject* FollowedViewModel() const { return m_followed.data(); }

    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    void Deliver(std::int64_t id, geometry::TouchActionType action, QPointF position);
    void StartRender(PaintSurfaceEventArgs args);
    void Landed(int generation, QImage image, gfx::Matrix viewMatrix);

    gfx::DrawingPool m_pool{1};
    bool m_dirty = true;
    bool m_running = false;
    std::optional<PaintSurfaceEventArgs> m_queued; // asked for while a render ran
    int m_generation = 0;
    int m_clearedAt = 0; // images of generations up to this one are not shown
    int m_renderedFrames = 0;
    QImage m_image;
    gfx::Matrix m_imageMatrix;   // view matrix the image was drawn for
    gfx::Matrix m_currentMatrix; // view matrix of the latest request
    bool m_imageChanged = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    QPointer<QObject> m_followed;
    bool m_following = false;
    QMetaObject::Connection m_followConnection;
};

} // namespace editor
