#pragma once
// The insert-image wizard's preview: the picture fitted inside a padding on a
// checkered backdrop, with the user's zoom and pan, a colour picked from the
// picture under the finger, and in the print-and-cut step the white cut
// border around it. The border is traced on a worker 500 ms after the last
// change of its settings; frames are drawn by a worker (TouchCanvasView). The
// page's PinchHandler, DragHandler and TapHandler call ZoomPicture,
// MovePicture and SelectColorOnTap.
#include "editor/canvas/IInsertImagePreviewViewModel.h"
#include "editor/canvas/TouchCanvasView.h"
#include "gfx/Image.h"
#include "gfx/Matrix.h"
#include "gfx/Path.h"
#include "gfx/Picture.h"

#include <QColor>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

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

    bool HasInitializedImage() const { return _hasInitializedImage; }
    float CurrentScaleLevel() const { return _currentScaleLevel; }
    gfx::Point Pan() const { return {_x, _y}; }
    const std::optional<gfx::Image>& PictureImage() const { return _skImage; }
    const geometry::EmbeddedSvgElement* SvgPicture() const { return _embeddedSvgElement.get(); }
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

private:
    IInsertImagePreviewViewModel* ViewModel() const;
    void OnViewModelPropertyChanged(const QString& name);
    bool PictureComplete() const;
    void InitializeImage();
    void LoadSvg(const QByteArray& bytes);
    void LoadBitmap(const QByteArray& bytes);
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
    // The SVG drawn at the preview's own scale, and for which element and density.
    std::optional<gfx::Picture> m_sharpSvg;
    std::shared_ptr<const geometry::EmbeddedSvgElement> m_sharpSvgOf;
    float m_sharpSvgDensity = 0;
    std::optional<gfx::Image> _skImage;
    float _currentScaleLevel = 1;
    QColor _lastSelectedUiColor = QColor(255, 255, 255);
    bool m_darkTheme = false;
    IInsertImagePreviewViewModel* m_viewModel = nullptr;
    // Border: one UI-thread timer; the trace runs on a worker.
    QTimer m_borderTimer;
    QThreadPool m_tracePool;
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
