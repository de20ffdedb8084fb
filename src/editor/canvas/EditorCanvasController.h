#pragma once
// The editor canvas page's code without a window: it follows the view model's
// changes, owns the zoom, the selection box and the gesture handling, and
// paints. EditorCanvasItem feeds it input and shows what it draws; tests
// drive it directly.
#include "editor/canvas/CraftingCanvasRuler.h"
#include "editor/canvas/CraftingScrollbar.h"
#include "editor/canvas/EditorCanvasContent.h"
#include "editor/canvas/TouchType.h"
#include "editor/canvas/ZoomCenter.h"
#include "editor/canvas/selection/SelectionBoxTransform.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "editor/viewmodel/CraftingSelectionEnum.h"
#include "editor/viewmodel/CraftingTouchMode.h"
#include "editor/viewmodel/ICanvasPage.h"
#include "geometry/canvas/PathHandleType.h"
#include "geometry/canvas/TouchEventsSanitizer.h"
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Rect.h"

#include <QObject>
#include <QRectF>
#include <QPointer>
#include <QSizeF>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace gfx {
class Canvas;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

// What the current one-finger drag does and where it stood.
struct SharedTouchState {
    bool HasCapturedTracker = false;
    std::optional<editor::TouchType> TouchType;
    gfx::Point TouchPoint;
    std::optional<PathHandleType> RectCorner;
    int SelectionChangeCount = 0;
    std::function<void()> AddPreUndo = [] {};
    // The drag's exact rotation, so the box's rounding cannot swallow slow turns.
    double SweptAngle = 0;
};

// Where the page's overlays lie over the canvas view, in dips relative to it
// (the page maps each view's rectangle into the canvas item); the zoom
// rectangle is what they leave free.
struct ZoomOverlayGeometry {
    QRectF homeButtonFrame;
    QRectF filmStrip;
    QRectF rightPanel;
    bool showFilmStrip = false;
    bool rightPanelOpen = false;
    QRectF zoomBarBelow; // empty while the zoom bar shares the top row
    friend bool operator==(const ZoomOverlayGeometry&, const ZoomOverlayGeometry&) = default;
};

class EditorCanvasController : public QObject, public ICanvasPage {
    Q_OBJECT
public:
    using Clock = geometry::TouchEventsSanitizer::Clock;

    explicit EditorCanvasController(float displayDensity = 1, Clock clock = {}, QObject* parent = nullptr);
    ~EditorCanvasController() override;

    // Binding: links page and view model both ways; null unlinks.
    void SetViewModel(CraftingMachineCanvasPageViewModel* viewModel);
    CraftingMachineCanvasPageViewModel* ViewModel() const { return m_viewModel; }
    // The canvas view's size in dips; the surface is that times the density.
    void SetViewSize(QSizeF dips);
    QSizeF ViewSize() const { return m_viewSize; }
    float DisplayDensity() const { return m_displayDensity; }
    // The window's device pixel ratio, once known; a gesture under way is dropped.
    void SetDisplayDensity(float density);
    int SurfaceWidth() const;
    int SurfaceHeight() const;
    void SetZoomOverlayGeometry(const ZoomOverlayGeometry& geometry);
    editor::ZoomCenter& ZoomCenter() { return *m_zoomCenter; }
    const ZoomOverlayGeometry& OverlayGeometry() const { return m_overlayGeometry; }
    // First appearance: zoom to the canvas once the view has a size.
    void OnAppearing();

    // Page operations the view model calls.
    void ZoomToCanvas() override;
    void ZoomToSelection() override;
    void InvalidateSurface() override;
    float RealWorldMmAsDocumentUnit() const override;
    void SetGridElementsOutsideProperties() override;
    // Elements outside the sheet: the non-guide embedded SVGs, the other
    // non-guide images, letterings and paths, and the two tests.
    std::vector<document::ICraftingDocumentElement*> GetEmbeddedSvgElements() const;
    std::vector<document::ICraftingDocumentElement*> GetOtherElements() const;
    bool GridElementOutside(const std::vector<document::ICraftingDocumentElement*>& embeddedSvgElements,
                            const std::vector<document::ICraftingDocumentElement*>& otherElements) const;
    bool GridSelectedElementOutside(const std::vector<document::ICraftingDocumentElement*>& embeddedSvgElements,
                                    const std::vector<document::ICraftingDocumentElement*>& otherElements) const;

    // Zoom. The scale stays within these pixels per millimetre: beyond them
    // tiles and coordinates stop being usable.
    static constexpr float MinScale = 0.01f;
    static constexpr float MaxScale = 1000.0f;
    static float ClampedFactor(float scale, float factor);
    static gfx::Matrix CalculateMatrix(double viewWidth, double viewHeight, double svgViewBoxWidth,
                                       double svgViewBoxHeight, const gfx::Matrix& drawMatrix);
    gfx::Matrix PaintMatrix() const;
    // The part of the canvas view, in dips, that fits centre on.
    gfx::Rect CalculateZoomCanvasRectangle() const;
    void UpdateZoom(std::optional<gfx::Rect> zoomSelectedRectangle, gfx::Rect zoomCanvasRectangle,
                    float zoomPaddingOnEachSideInMm, float docCoordinateCentreX, float docCoordinateCentreY);
    void ZoomToRectangle(gfx::Rect zoomSelectedRectangle);
    void OnZoom(double percentage);
    void OnZoom(double percentage, gfx::Point zoomDocumentPoint);
    // The view's matrix (view pixels from canvas millimetres) for a draw matrix; needs the view model.
    gfx::Matrix ViewMatrix(const gfx::Matrix& drawMatrix) const;
    // The draw matrix scaled by a percentage, the scale kept within MinScale and MaxScale.
    gfx::Matrix ScaledDrawMatrix(double percentage) const;

    // Painting: the whole pass, and the layers under the box as a snapshot a
    // worker can draw (the document cloned).
    void Paint(gfx::Canvas& canvas);
    // The start of every pass: writes the draw bounds; false when nothing can
    // be drawn (an all-zero draw matrix, which fits the sheet 5 ms later).
    bool BeginPaintPass();
    // The zoom or box-select band (canvas units) and its colour while one is dragged.
    std::optional<std::pair<gfx::Rect, gfx::Color>> RubberBand() const;
    void DrawToolContent(gfx::Canvas& canvas);
    EditorCanvasContent Content(bool cloneDocument) const;
    void DrawSelectionRectangle(gfx::Canvas& canvas);

    // Input: raw pointer events in surface pixels (the mouse is pointer 0).
    void OnTouch(const geometry::TouchEvent& event);
    geometry::TouchEventsSanitizer& TouchEventsSanitizer() { return *m_sanitizer; }
    const SharedTouchState& TouchState() const { return m_state; }
    // One pinch step about a view pixel, as two fingers or a touchpad make it.
    void PinchStep(float scale, gfx::Point pivotView) { OnTwoFingerPinch(scale, pivotView); }

    // Selection box upkeep.
    SvgSelectionRectangle* SelectionRectangle() const override { return m_selectionRectangle.get(); }
    // The transform panel's typed size and angle (EditorCanvasTypedTransform.cpp).
    void OnSetWidthOrHeightFromPanel(SvgSelectionRectangle* box, float newValue, WH wh) override;
    void OnSetRotationFromPanel(SvgSelectionRectangle* box, double newAngleInRadians) override;
    // The box as overlay shapes (document units), rebuilt only when the box
    // or the zoom changed: a pan frame reuses them.
    const std::vector<OverlayShape>& OverlayShapes() { return *SharedOverlayShapes(); }
    // The same shapes, shared: a new list only when the box changed.
    std::shared_ptr<const std::vector<OverlayShape>> SharedOverlayShapes();
    void UpdateSelectionObjectsAndRedraw();
    // The view model's HasSelection follows whether a box exists.
    void BumpViewModelHasSelection();
    // Marks the box when a selected element pokes out of the sheet.
    void SetSelectionRectangleIsOutsideProperty(
        const std::vector<document::ICraftingDocumentElement*>& embeddedSvgElements,
        const std::vector<document::ICraftingDocumentElement*>& otherElements);
    // The single selected element is lettering.
    bool IsLetteringElementSelected() const { return m_isLetteringElementSelected; }
    // A double tap on the canvas opens the text editor.
    void OnDoubleTapped();
    void OpenTextEditor();

    // True from the first move of a drag that moves, scales or turns the
    // selection until the finger lifts.
    bool IsDraggingSelection() const { return m_draggingSelection; }
    // (vertical, horizontal) for the scroll-bar kinds.
    static bool IsScrollbar(std::optional<editor::TouchType> type, bool& vertical, bool& horizontal);

    // Rulers (EditorCanvasRuler.cpp): one ruler per drawing, in surface pixels.
    CraftingCanvasRuler MakeRuler(gfx::Canvas* canvas, const gfx::Matrix& paintMatrix) const;
    // Draws nothing unless "IsRulerVisible" is on; visibleArea limits the work
    // to the part of the surface being drawn.
    void DrawRuler(gfx::Canvas& canvas, const gfx::Matrix& paintMatrix,
                   std::optional<gfx::Rect> visibleArea = std::nullopt,
                   RulerLayers layers = RulerLayers::All) const;
    bool RulersShown() const;

    // Scroll bars, in surface pixels. Each pass rebuilds the geometry; the
    // thumb state lives as long as the page.
    CraftingScrollbar MakeScrollbar(const gfx::Matrix& paintMatrix) const;
    CraftingScrollbarMapper MakeScrollbarMapper(const gfx::Matrix& matrix, const CraftingScrollbar& sb) const;
    const CraftingScrollbar& MakeScrollbarIfDesktop();
    const std::optional<CraftingScrollbar>& LastScrollbar() const { return _lastScrollbar; }
    const ScrollbarParams& ScrollbarState() const { return *_scrollbarParams; }
    // The shown parts at the current positions, every track first.
    std::vector<ScrollerPart> ScrollbarParts() const;
    void DrawScrollbars(gfx::Canvas& canvas);
    static void DrawScrollbarParts(gfx::Canvas& canvas, const CraftingScrollbar& sb,
                                   const std::vector<ScrollerPart>& parts, float density);
    std::optional<editor::TouchType> HitTestScrollbars(gfx::Point viewPoint, bool testThumbNotBounds) const;
    void PerformScrollTap(gfx::Point viewPoint, editor::TouchType kind);
    std::optional<ScrollbarParams> ScrollbarDeltaHander(float x, float y, bool vertical, bool horizontal);
    void RecalculateMatrixAndRedraw(bool xScrollNotY);
    std::pair<float, float> CalculateMatrixTranslationDifference() const;
    // Thumb positions from the draw matrix; true when they moved.
    bool UpdateScrollbarPosition();
    // Recomputes the positions against the coming pass's geometry.
    void RedrawCanvasViewWithScrollbarReposition();

signals:
    // Something on the surface changed: the item repaints.
    void surfaceInvalidated();
    // What the tiles show changed (document, sheet, grid, preview, selection).
    void contentChanged();

private:
    void OnViewModelPropertyChanged(const QString& name);
    void InitializeTouchEventsSanitizer();
    bool TryZoomToCanvas(int& counter);
    void PanByDocumentStep(float dx, float dy);
    // Gesture handlers.
    void OnOneFingerTap(const geometry::TouchPointsVector& point);
    void OnFirstTouchMoved(const std::vector<geometry::TouchPointsVector>& points);
    void OnFirstTouchMovedEventHandler_Default(std::optional<geometry::TouchPointsVector> mostRecent,
                                               const std::vector<geometry::TouchPointsVector>& points);
    bool HandleFirstTouchPressedForSelection(gfx::Point point, std::optional<editor::TouchType>& type,
                                             std::optional<PathHandleType>& corner);
    void OnOneFingerDeltaHandler_Default(float dx, float dy, gfx::Point ptDocument);
    ApplySelectionTransformResult ApplySelectionTransform(float dx, float dy, gfx::Point next, gfx::Point ptDocument);
    void ApplyToSelectedElements(const std::optional<gfx::Matrix>& elementTransform);
    void OnOneFingerEnd();
    void OnTwoFingerPinch(float scale, gfx::Point pivotView);
    void OnTwoFingerPan(geometry::XY step);
    // Zooms to, or selects by, the band the drag leaves, then back to default.
    void OnRubberBandEnd(CraftingTouchMode mode);
    void ClearRubberBand();
    bool IsScrollbarDrag() const;
    bool DetectHitOfSelectedObjectBoundaries(gfx::Point point);
    void SetSelectionRectangle(std::unique_ptr<SvgSelectionRectangle> box);
    static CraftingSelectionEnum SelectionKindOf(const document::ICraftingDocumentElement* element);
    void MeasureSelectionBox();

    QPointer<CraftingMachineCanvasPageViewModel> m_viewModel;
    QSizeF m_viewSize;
    ZoomOverlayGeometry m_overlayGeometry;
    // The view model's matrix the last fit to the canvas left.
    std::optional<gfx::Matrix> m_fittedDrawMatrix;
    float m_displayDensity;
    Clock m_clock;
    std::unique_ptr<geometry::TouchEventsSanitizer> m_sanitizer;
    std::unique_ptr<editor::ZoomCenter> m_zoomCenter;
    SharedTouchState m_state;
    std::unique_ptr<SvgSelectionRectangle> m_selectionRectangle;
    struct OverlayKey {
        int box = 0; // generation: a new box may reuse an old one's address
        gfx::Matrix boxMatrix;
        gfx::Point axis;
        bool outside = false;
        float scale = 0;
        friend bool operator==(const OverlayKey&, const OverlayKey&) = default;
    };
    OverlayKey m_overlayKey;
    int m_boxGeneration = 0;
    std::shared_ptr<const std::vector<OverlayShape>> m_overlay = std::make_shared<const std::vector<OverlayShape>>();
    int m_themeSubscription = 0;
    int m_onAppearingCounter = 1;
    QTimer m_firstZoomTimer;
    int m_firstZoomAttempts = 0;
    bool m_zeroMatrixZoomPending = false;
    bool m_draggingSelection = false;
    bool m_isLetteringElementSelected = false;
    std::shared_ptr<ScrollbarParams> _scrollbarParams = std::make_shared<ScrollbarParams>();
    std::optional<CraftingScrollbar> _lastScrollbar;
    std::vector<std::function<void()>> m_prePaint;
    void RunPrePaintActions();
};

} // namespace editor
