#pragma once
// The project page's preview: the chosen mat with the material sheet, its
// print boundary and registration marks, and the pieces of that material
// (print pass under cut pass) with the selection box of pieces arranged by
// hand. Zoom and pan live in the view model's DrawMatrix; a worker draws each
// frame (see TouchCanvasView). Touches come through a TouchCanvasViewHandler.
#include "editor/canvas/ICraftingProjectPreviewViewModel.h"
#include "editor/canvas/TouchCanvasView.h"
#include "editor/canvas/TouchCanvasViewHandler.h"
#include "document/CraftingDocumentRGB.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "gfx/Picture.h"
#include "gfx/Rect.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace document {
class ICraftingDocument;
class ICraftingDocumentElement;
} // namespace document

namespace editor {

class ICanvasTransformService;

class ProjectPreviewItem : public TouchCanvasView, public ITouchCanvasViewHandlerDelegate {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* viewModel READ ViewModelObject WRITE SetViewModelObject NOTIFY viewModelChanged)

public:
    static constexpr int ZoomDelayMs = 5;

    explicit ProjectPreviewItem(QQuickItem* parent = nullptr);
    ~ProjectPreviewItem() override;

    QObject* ViewModelObject() const { return FollowedViewModel(); }
    // Takes a view model with the preview's members (others are ignored).
    void SetViewModelObject(QObject* viewModel);
    void SetViewModel(ICraftingProjectPreviewViewModel* viewModel, QObject* object);
    ICraftingProjectPreviewViewModel* ViewModel() const;
    void SetTransformService(std::shared_ptr<ICanvasTransformService> service) { m_transform = std::move(service); }
    TouchCanvasViewHandler& Handler() { return _touchCanvasViewHandler; }

    SvgSelectionRectangle* SelectionRectangle() const { return _selectionRectangle.get(); }
    void SetSelectionRectangle(std::unique_ptr<SvgSelectionRectangle> box);
    void BumpViewModelHasSelection();
    bool HasMatPicture() const { return svgCraftingMat.has_value(); }

    // Zoom.
    static gfx::Matrix CalculateMatrix(float viewWidth, float viewHeight, float matWidth, float matHeight,
                                       const gfx::Matrix& drawMatrix);
    gfx::Matrix FullMatrix() const;
    void ZoomToCanvas();
    void UpdateZoom(gfx::Rect selected, gfx::Rect canvasRectangle, float paddingInMm, gfx::Point documentCentre);
    gfx::Rect CalculateZoomCanvasRectangle() const;
    void OnZoom(float percentage);
    std::function<float(float)> RealWorldMmAsDocumentUnit();

    // Selection.
    bool IsManualModeEnabled() const;
    void SelectFirstShape();
    void DeselectShape();
    document::ICraftingDocumentElement* FindLeafOrAttachedGroupByClickPoint(document::ICraftingDocument& document,
                                                                           gfx::Point ptDocument,
                                                                           const std::function<float(float)>& toDoc);
    document::ICraftingDocumentElement* FindFirstLeafInMaterial(document::ICraftingDocument& document);
    static bool ColoursAreEquivalent(document::CraftingDocumentRGB documentColor, const QColor& color);

    // The layout's flip-for-reverse-cutting switch.
    Q_INVOKABLE void SwitchFlipForReverseCuttingToggled();

    // Painting: what a frame draws, given the canvas size in pixels (the worker runs it).
    std::function<void(gfx::Canvas&)> MakePainter(int width, int height, gfx::Matrix& fullMatrix);
    // How many times the size changes zoomed to the mat (tests).
    int SizeZooms() const { return m_sizeZooms; }

    // ITouchCanvasViewHandlerDelegate.
    void OnPaintSurface(PaintSurfaceEventArgs& args) override;
    void OnOneFingerTap(Sanitizer& sanitizer, CraftingTouchState& state,
                        const geometry::TouchPointsVector& point) override;
    void OnOneFingerDelta(Sanitizer& sanitizer, CraftingTouchState& state, float dx, float dy,
                          gfx::Point ptDocument) override;
    void InitCanvasViewDrawCoordToDocument(Sanitizer& sanitizer) override;
    void OnTwoFingerPan(Sanitizer& sanitizer, geometry::XY step) override;
    void OnTwoFingerPinch(Sanitizer& sanitizer, float scale, gfx::Point pivotView) override;
    void OnOneFingerEnd(Sanitizer&, CraftingTouchState&) override {}
    void OnReleasedOrCancel(Sanitizer&, CraftingTouchState&) override {}
    void OnFirstTouchMovedEvent(Sanitizer& sanitizer, CraftingTouchState& state,
                                const std::vector<geometry::TouchPointsVector>& points) override;

signals:
    void viewModelChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void OnViewModelPropertyChanged(const QString& name);
    void LoadSvg(const QString& name);
    void SelectAlone(document::ICraftingDocument& document, document::ICraftingDocumentElement* element);
    bool HandleFirstTouchPressedForSelection(gfx::Point point, CraftingTouchState& state);
    void Pan(float dx, float dy);
    void Repaint() { InvalidateSurface(); }

    float _displayDensity = 1;
    std::optional<gfx::Picture> svgCraftingMat;
    std::pair<float, float> m_matSize; // the picture's view box
    TouchCanvasViewHandler _touchCanvasViewHandler;
    std::unique_ptr<SvgSelectionRectangle> _selectionRectangle;
    int _zoomToCanvasInSizingCounter = 0;
    int m_sizeZooms = 0;
    bool m_firstZoomPending = false;
    ICraftingProjectPreviewViewModel* m_viewModel = nullptr;
    std::shared_ptr<ICanvasTransformService> m_transform;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace editor
