#pragma once
// The editor canvas in Qt Quick: a thin item over EditorCanvasController.
// Content is drawn off the GUI thread: on a change the GUI thread only clones
// the document, one worker job draws the whole view, and the item shows the
// last landed image under a transform node (the current paint matrix times
// the landed one's inverse), so panning and zooming show at once. The newest
// request wins. The selection box is drawn as light overlay nodes.
#include "editor/canvas/EditorCanvasController.h"
#include "editor/canvas/selection/SelectionOverlay.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace editor {

class EditorCanvasItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(editor::CraftingMachineCanvasPageViewModel* vm READ ViewModel WRITE SetViewModel NOTIFY vmChanged)
    Q_PROPERTY(int landedRenders READ LandedRenders NOTIFY landedRendersChanged)

public:
    explicit EditorCanvasItem(QQuickItem* parent = nullptr);
    ~EditorCanvasItem() override;

    CraftingMachineCanvasPageViewModel* ViewModel() const { return m_viewModel; }
    void SetViewModel(CraftingMachineCanvasPageViewModel* viewModel);
    EditorCanvasController& Controller() { return *m_controller; }
    // Renders that reached the screen, and the newest one (device pixels).
    int LandedRenders() const { return m_landedRenders; }
    const QImage& LandedImage() const { return m_landed; }
    // True while a render is queued or running.
    bool IsRendering() const { return m_rendering || m_renderRequested; }

signals:
    void vmChanged();
    void landedRendersChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    struct Rendered {
        QImage image;
        gfx::Matrix paintMatrix;
    };
    void OnInvalidated();
    void StartRender();
    void OnRenderLanded();
    void Deliver(std::int64_t id, int action, QPointF position);
    float DevicePixelRatio() const;
    void MaybeAppear();

    std::unique_ptr<EditorCanvasController> m_controller;
    QPointer<CraftingMachineCanvasPageViewModel> m_viewModel;
    QFutureWatcher<Rendered> m_watcher;
    bool m_renderRequested = false;
    bool m_rendering = false;
    QImage m_landed;
    gfx::Matrix m_landedMatrix;
    bool m_landedChanged = false;
    int m_landedRenders = 0;
    // Snapshot of the frame taken in updatePolish.
    gfx::Matrix m_framePaintMatrix;
    std::vector<OverlayShape> m_overlay;
    bool m_appeared = false;
};

} // namespace editor
