#pragma once
// The insert-image wizard's preview: the picture fitted inside a padding on a
// checkered backdrop, with the user's zoom and pan, a colour picked from the
// picture under the finger, and in the print-and-cut step the white cut
// border around it. The border is traced on a worker 500 ms after the last
// change of its settings; frames are drawn by a worker (TouchCanvasView). The
// page's PinchHandler, DragHandler and TapHandler call ZoomPicture,
// MovePicture and SelectColorOnTap.
//
// An SVG costs what its file decides, so nothing of it is read or drawn on
// the window's thread: the file is read on a thread of its own, and each
// raster at the preview's scale is made on another (gfx::DetachedWork), one
// at a time, under a cancel flag that a newer zoom and the page's end set.
// Until it lands the last raster (or the element's own) is shown scaled, and
// `busy` is on; a raster made for an older zoom is dropped.
#include "editor/canvas/IInsertImagePreviewViewModel.h"
#include "editor/canvas/TouchCanvasView.h"
#include "gfx/Image.h"
#include "gfx/Matrix.h"
#include "gfx/Path.h"
#include "gfx/Picture.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace geometry {
class EmbeddedSvgElement;
}

namespace editor {

class InsertImagePreviewItem : public TouchCanvasView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* viewModel READ ViewModelObject WRITE SetViewModelObject NOTIFY viewModelChanged)
    // The backdrop follows the theme.
    Q_PROPERTY(bool darkTheme READ DarkTheme WRITE SetDarkTheme NOTIFY darkThemeChanged)
    // An SVG is being read, or its raster for the present zoom is being made.
    Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)

public:
    static constexpr float _zoomStepLevel = 0.1f;
    static constexpr float _maxZoomLevel = 3.0f;
    static constexpr float _minZoomLevel = 0.1f;
    static constexpr int _sidePadding = 5;
    static constexpr int BorderChangedDelayInMilliseconds = 500;
    static constexpr float SquareSizeInDips = 10;
    static constexpr gfx::Color CheckerFirst = 0xFFF7D8E7u;
    static constexpr gfx::Color CheckerSecond = 0xFFFDF1F6u;

    explicit InsertImagePreviewItem(QQuickItem* parent = nullptr);
    ~InsertImagePreviewItem() override;

    QObject* ViewModelObject() const { return FollowedViewModel(); }
    void SetViewModelObject(QObject* viewModel);
    void SetViewModel(IInsertImagePreviewViewModel* viewModel, QObject* object);
    bool DarkTheme() const { return m_darkTheme; }
    void SetDarkTheme(bool dark);
    bool Busy() const { return m_svgLoad != nullptr || m_raster.has_value(); }

    bool HasInitializedImage() const { return _hasInitializedImage; }
    float CurrentScaleLevel() const { return _currentScaleLevel; }
    gfx::Point Pan() const { return {_x, _y}; }
    const std::optional<gfx::Image>& PictureImage() const { return _skImage; }
    const geometry::EmbeddedSvgElement* SvgPicture() const { return _embeddedSvgElement.get(); }
    // The SVG's rasters asked for and those shown once made; the pixels a
    // millimetre of the one shown (0 while the element's own is shown).
    int RastersStarted() const { return m_rastersStarted; }
    int RastersLanded() const { return m_rastersLanded; }
    float RasterDensity() const { return m_sharpSvg ? m_sharpSvg->density : 0; }
    // Border traces started and the outlines of the last one.
    int BorderTraces() const { return m_borderTraces; }
    const std::vector<gfx::Path>& BorderOutlines() const { return m_borderOutlines; }
    bool BorderPending() const { return m_borderTimer.isActive() || m_tracing; }

    // Gestures (the page's handlers) and the zoom buttons.
    Q_INVOKABLE void ZoomPicture(qreal scale, qreal originX, qreal originY);
    Q_INVOKABLE void MovePicture(bool started, qreal totalX, qreal totalY);
    Q_INVOKABLE void SelectColorOnTap();
    void UpdateImageProperties(float x, float y, std::optional<float> scale = std::nullopt);
    void OnZoomIn();
    void OnZoomOut();
    void OnResetPanAndZoom();

    // What a frame of w x h pixels draws; also gives the picture's placement
    // before the zoom (the canvas matrix after centring and fitting).
    std::function<void(gfx::Canvas&)> MakePainter(int width, int height);
    const gfx::Matrix& CanvasTranslateMatrix() const { return _canvasTranslateMatrix; }

signals:
    void viewModelChanged();
    void darkThemeChanged();
    void busyChanged();

private:
    IInsertImagePreviewViewModel* ViewModel() const;
    void OnViewModelPropertyChanged(const QString& name);
    bool PictureComplete() const;
    void InitializeImage();
    void LoadSvg(const QByteArray& bytes);
    void SvgLoaded(std::shared_ptr<const geometry::EmbeddedSvgElement> svg, bool sizeDefined);
    void LoadBitmap(const QByteArray& bytes);
    // The SVG raster for this many pixels a millimetre: shown, asked for, landed.
    bool RasterCovers(float made, float wanted) const;
    void AskRaster(float density);
    void StartRaster(float density);
    void RasterLanded(int generation, std::optional<gfx::Picture> picture);
    void SetBusy();
    void OnUpdateBorder();
    void TraceBorder();
    void canvasViewImage_Touch(QObject* sender, TouchCanvasEventArgs& args);
    void OnPaintSurface(QObject* sender, PaintSurfaceEventArgs& args);
    gfx::Rect PictureBounds() const;

    bool _hasInitializedImage = false;
    gfx::Matrix _canvasTranslateMatrix;
    float _x = 0, _y = 0;
    float _xGestureStart = 0, _yGestureStart = 0;
    std::shared_ptr<const geometry::EmbeddedSvgElement> _embeddedSvgElement;
    // The SVG file's read on a worker: its cancel flag while it runs.
    std::shared_ptr<std::atomic<bool>> m_svgLoad;
    // The SVG drawn at the preview's own scale (the picture holds its raster).
    struct SvgRaster {
        gfx::Picture picture;
        float density = 0;
    };
    std::optional<SvgRaster> m_sharpSvg;
    // The raster being made, and the density asked for meanwhile.
    struct RasterRun {
        int generation = 0;
        float density = 0;
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    std::optional<RasterRun> m_raster;
    std::optional<float> m_rasterWanted;
    int m_rasterGeneration = 0;
    int m_rastersStarted = 0;
    int m_rastersLanded = 0;
    bool m_wasBusy = false;
    std::optional<gfx::Image> _skImage;
    float _currentScaleLevel = 1;
    QColor _lastSelectedUiColor = QColor(255, 255, 255);
    bool m_darkTheme = false;
    IInsertImagePreviewViewModel* m_viewModel = nullptr;
    // Border: one UI-thread timer; the trace runs on a worker of its own,
    // which the page's end lets go of (its flag set) instead of waiting.
    QTimer m_borderTimer;
    std::shared_ptr<std::atomic<bool>> m_traceCancel;
    bool m_tracing = false;
    bool m_traceAgain = false;
    int m_borderTraces = 0;
    std::vector<gfx::Path> m_borderOutlines;
    gfx::Matrix m_borderMatrix;
    // Where the traced border reaches, in the picture's units.
    gfx::Rect m_borderBounds;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace editor
