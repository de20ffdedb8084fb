#pragma once
// The editor canvas in Qt Quick: a thin item over EditorCanvasController.
// The document is never drawn on the GUI thread: a content change hands a
// copy to the tile renderer, whose workers draw 512-pixel tiles of the current
// level; a frame only places tile textures under transform nodes. A pan moves
// one transform (snapped to whole pixels at the rendered level); a zoom shows
// the old level scaled until the scale rests 80 ms and new tiles cover the
// view. While the selection is dragged, tiles without it (below and above)
// and a moving layer of the selection stand in, so a step draws nothing.
// Backdrop, rubber band and selection box are light nodes; the rulers and the
// scroll bars are images drawn again only when they change. The design never
// draws over the strips above and left of the rulers.
#include "editor/canvas/EditorCanvasController.h"
#include "editor/canvas/render/TileRenderer.h"
#include "editor/canvas/selection/SelectionOverlay.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <memory>
#include <vector>

class QSGImageNode;
class QSGTransformNode;

namespace editor {

class EditorCanvasItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(editor::CraftingMachineCanvasPageViewModel* vm READ ViewModel WRITE SetViewModel NOTIFY vmChanged)
    Q_PROPERTY(int landedRenders READ LandedRenders NOTIFY landedRendersChanged)
    // The page's overlays mapped into this item (mapRectToItem), for the zoom rectangle.
    Q_PROPERTY(QRectF homeButtonFrame READ HomeButtonFrame WRITE SetHomeButtonFrame NOTIFY overlayGeometryChanged)
    Q_PROPERTY(QRectF filmStrip READ FilmStrip WRITE SetFilmStrip NOTIFY overlayGeometryChanged)
    Q_PROPERTY(QRectF rightPanel READ RightPanel WRITE SetRightPanel NOTIFY overlayGeometryChanged)
    Q_PROPERTY(bool showFilmStrip READ ShowFilmStrip WRITE SetShowFilmStrip NOTIFY overlayGeometryChanged)
    Q_PROPERTY(bool rightPanelOpen READ RightPanelOpen WRITE SetRightPanelOpen NOTIFY overlayGeometryChanged)
    // The zoom bar where it lies in a row of its own below the top-left bar; empty otherwise.
    Q_PROPERTY(QRectF zoomBarBelow READ ZoomBarBelow WRITE SetZoomBarBelow NOTIFY overlayGeometryChanged)

public:
    // How long the scale must rest before tiles of the new level are asked for.
    static constexpr int ZoomRestMs = 80;
    // How long a drag must rest before the moving layer is drawn again.
    static constexpr int DragRestMs = 100;
    // How long the view must rest before freed memory is handed back.
    static constexpr int MemoryRestMs = 2000;
    // Textures made per frame at most.
    static constexpr int UploadsPerFrame = 4;
    // Beyond this many shapes the selection's overlay is one image.
    static constexpr std::size_t OverlayNodesAtMost = 64;

    explicit EditorCanvasItem(QQuickItem* parent = nullptr);
    ~EditorCanvasItem() override;

    CraftingMachineCanvasPageViewModel* ViewModel() const { return m_viewModel; }
    void SetViewModel(CraftingMachineCanvasPageViewModel* viewModel);
    EditorCanvasController& Controller() { return *m_controller; }
    render::TileRenderer& Renderer() { return *m_renderer; }
    // Frames shown with every visible tile current, counted once per change.
    int LandedRenders() const { return m_landedRenders; }
    // True while the view waits for tiles or textures.
    bool IsRendering() const;
    // The level tiles are drawn at now (pixels per millimetre); 0 before any.
    float RenderedLevel() const { return m_level; }
    // True while the frame shows the drag's layers.
    bool ShowsDragLayers() const { return m_dragFrame; }
    // Whether the drag's below and above tiles cover the view (no full tiles shown).
    bool ShowsSplitTiles() const { return m_splitShown; }

    QRectF HomeButtonFrame() const { return m_controller->OverlayGeometry().homeButtonFrame; }
    QRectF FilmStrip() const { return m_controller->OverlayGeometry().filmStrip; }
    QRectF RightPanel() const { return m_controller->OverlayGeometry().rightPanel; }
    bool ShowFilmStrip() const { return m_controller->OverlayGeometry().showFilmStrip; }
    bool RightPanelOpen() const { return m_controller->OverlayGeometry().rightPanelOpen; }
    QRectF ZoomBarBelow() const { return m_controller->OverlayGeometry().zoomBarBelow; }
    void SetHomeButtonFrame(QRectF value);
    void SetFilmStrip(QRectF value);
    void SetRightPanel(QRectF value);
    void SetShowFilmStrip(bool value);
    void SetRightPanelOpen(bool value);
    void SetZoomBarBelow(QRectF value);

    // GUI-thread time of the last polish (tests and benchmarks).
    qint64 LastPolishNanoseconds() const { return m_lastPolishNs; }
    qint64 LastSyncNanoseconds() const { return m_lastSyncNs; }
    // Scene-graph syncs so far (tests and benchmarks).
    int Syncs() const { return m_syncs; }

signals:
    void vmChanged();
    void landedRendersChanged();
    void overlayGeometryChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void releaseResources() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    // The toolkit's double click opens the text editor.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    // A touchpad pinch arrives as a zoom gesture.
    bool event(QEvent* event) override;

private:
    void TakeKeyboard();
    // One layer of tiles in a frame: level pixels placed by a transform in device pixels.
    struct FrameTile {
        render::TileKey key;
        QImage image;
        gfx::Matrix transform; // level pixels to device pixels
    };
    using FrameLayer = std::vector<FrameTile>;
    // Node order, bottom to top. The drag's layers are kept uploaded while a
    // box exists and shown only during a drag.
    enum Slot { FallbackSlot, FullSlot, BelowSlot, MovingSlot, AboveSlot, SlotCount };
    struct TileNode {
        QSGTransformNode* place = nullptr;
        QSGImageNode* image = nullptr;
        qint64 imageKey = 0;
    };
    using LayerNodes = std::map<std::tuple<float, int, int, int>, TileNode>;

    void OnContentChanged();
    void OnInvalidated();
    void Snapshot();
    gfx::Matrix LevelToDevice(float level, const gfx::Matrix& paint, bool snap) const;
    // The box's change (document space) since the generation was taken.
    gfx::Matrix BoxChangeSince(int generation, const gfx::Matrix& boxNow) const;
    // Whether the drag's moving layer must be drawn again once it rests.
    bool DragRestRedraws() const;
    // The cached tiles of a layer meeting the level rectangle; each placed by
    // `place` (given the tile's generation).
    FrameLayer CollectLayer(float level, render::TileLayer layer, const gfx::Rect& levelRect,
                            const std::function<gfx::Matrix(int generation)>& place) const;
    void Deliver(std::int64_t id, int action, QPointF position);
    float DevicePixelRatio() const;
    void MaybeAppear();
    void ChangeOverlayGeometry(const std::function<void(ZoomOverlayGeometry&)>& change);
    void UpdateLayerNodes(QSGTransformNode* parent, LayerNodes& nodes, const FrameLayer& layer, int& budget);
    // Whether every tile of the slot's frame has its texture.
    bool Uploaded(Slot slot) const;

    std::unique_ptr<EditorCanvasController> m_controller;
    std::unique_ptr<render::TileRenderer> m_renderer;
    QPointer<CraftingMachineCanvasPageViewModel> m_viewModel;
    bool m_contentDirty = true;
    float m_level = 0;         // the level tiles are asked for
    float m_previousLevel = 0; // shown beneath until the level covers the view
    QTimer m_zoomRest;
    QTimer m_dragRest;
    // Once the view has rested this long after its last complete frame, the
    // memory its drawing freed goes back to the system.
    QTimer m_memoryRest;
    // Box matrix when each generation was snapshot, for the moving layer.
    std::map<int, gfx::Matrix> m_generationBox;
    int m_movingGeneration = 0;
    bool m_dragFrame = false;
    bool m_splitShown = false;
    // The level's rect the last snapshot showed.
    gfx::Rect m_visible;
    bool m_wasDragging = false;
    const void* m_box = nullptr;
    float m_lastScale = 0;
    bool m_dragRested = false;
    // Frame snapshot taken in updatePolish.
    bool m_drawNothing = false;
    gfx::Matrix m_framePaintMatrix;
    QColor m_backdrop;
    std::array<FrameLayer, SlotCount> m_frame;
    std::array<bool, SlotCount> m_slotVisible{};
    std::shared_ptr<const std::vector<OverlayShape>> m_overlay;
    std::optional<std::pair<gfx::Rect, gfx::Color>> m_band;
    // Each shown scroll bar drawn once per change of its geometry or colours.
    struct ScrollbarImage {
        QRectF placed; // surface pixels
        QImage image;
    };
    std::vector<ScrollbarImage> m_scrollbars;
    std::vector<float> m_scrollbarsKey;
    void SnapshotScrollbars();
    // Counts the frame that shows the whole view once (landedRendersChanged).
    void CountCompleteFrame();
    // The rulers as two images (the top band with the corner, the left band
    // below it), drawn again only when the view, the sheet, the units or the
    // selection changes. A selection change on the same view keeps the marks
    // alone too, and then only shades the bands again under them.
    std::vector<ScrollbarImage> m_rulers;
    std::vector<ScrollbarImage> m_rulerMarks;
    std::vector<float> m_rulerMarksKey;
    // Where the design may draw (surface pixels): all of it, less the strips
    // above and left of the rulers when they show.
    QRectF m_designClip;
    std::vector<float> m_rulersKey;
    void SnapshotRulers();
    // Draws into an image covering the bounds (whole surface pixels) and adds it.
    static void DrawOverlayImage(std::vector<ScrollbarImage>& images, const gfx::Rect& bounds,
                                 const std::function<void(gfx::Canvas&, const gfx::Rect&)>& draw);
    bool m_frameComplete = false;
    bool m_counted = false;
    int m_landedRenders = 0;
    bool m_appeared = false;
    qint64 m_lastPolishNs = 0;
    qint64 m_lastSyncNs = 0;
    // Render-thread side.
    std::array<LayerNodes, SlotCount> m_nodes;
    bool m_uploadsPending = false;
    // What the overlay nodes show: they are made again only when it changes,
    // since the software renderer pays for every node taken out of the tree.
    struct OverlayInputs {
        bool drawNothing = false;
        gfx::Matrix toView;
        float mm = 0;
        // Shared with the controller: a frame compares a pointer, not thousands of shapes.
        std::shared_ptr<const std::vector<OverlayShape>> shapes;
        std::optional<std::pair<gfx::Rect, gfx::Color>> band;
        std::vector<float> rulersKey, scrollbarsKey;
        friend bool operator==(const OverlayInputs& a, const OverlayInputs& b) {
            const bool sameShapes = a.shapes == b.shapes || (a.shapes && b.shapes && *a.shapes == *b.shapes);
            return sameShapes && a.drawNothing == b.drawNothing && a.toView == b.toView && a.mm == b.mm &&
                   a.band == b.band && a.rulersKey == b.rulersKey && a.scrollbarsKey == b.scrollbarsKey;
        }
    };
    std::optional<OverlayInputs> m_shownOverlay;
    std::optional<QRectF> m_shownDesignClip;
    // The last frame waited for textures: look again once they are made.
    bool m_snapshotWaitedForUploads = false;
    // The last snapshot shows the whole view once its textures are made (no
    // drag, no old level under it), and the snapshots taken so far: a sync
    // that makes the last textures counts its frame without another.
    bool m_completeWhenUploaded = false;
    int m_snapshots = 0;
    int m_syncs = 0;
};

} // namespace editor
