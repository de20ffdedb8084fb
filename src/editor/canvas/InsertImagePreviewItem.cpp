#include "editor/canvas/InsertImagePreviewItem.h"

#include "document/image/RasterImageElement.h"
#include "geometry/border/CraftingBorderAlgorithm.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "gfx/CancelScope.h"
#include "gfx/Canvas.h"
#include "gfx/Codec.h"
#include "gfx/DetachedWork.h"
#include "gfx/DrawingPool.h"
#include "shell/viewmodels/BindableBase.h"

#include <climits>
#include <cmath>
#include <span>

namespace editor {

namespace {

struct Border {
    std::vector<gfx::Path> outlines;
    gfx::Matrix matrix;
};

float ScaleX(const gfx::Matrix& m) { return m.getScaleX(); }
float ScaleY(const gfx::Matrix& m) { return m.getScaleY(); }

std::shared_ptr<std::atomic<bool>> NewPreviewCancelFlag() { return std::make_shared<std::atomic<bool>>(false); }

void SetPreviewCancelFlag(const std::shared_ptr<std::atomic<bool>>& flag) {
    if (flag)
        flag->store(true);
}

} // namespace

InsertImagePreviewItem::InsertImagePreviewItem(QQuickItem* parent) : TouchCanvasView(parent) {
    m_borderTimer.setSingleShot(true);
    m_borderTimer.setInterval(BorderChangedDelayInMilliseconds);
    m_borderTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_borderTimer, &QTimer::timeout, this, &InsertImagePreviewItem::TraceBorder);
    PaintSurface.Subscribe([this](QObject* sender, PaintSurfaceEventArgs& args) { OnPaintSurface(sender, args); });
    Touch.Subscribe([this](QObject* sender, TouchCanvasEventArgs& args) { canvasViewImage_Touch(sender, args); });
}

InsertImagePreviewItem::~InsertImagePreviewItem() {
    // What still runs for this page is no longer wanted; its landing finds the page gone.
    m_alive.reset();
    SetPreviewCancelFlag(m_svgLoad);
    if (m_raster)
        SetPreviewCancelFlag(m_raster->cancel);
    SetPreviewCancelFlag(m_traceCancel);
    WaitForWorker();
}

void InsertImagePreviewItem::SetViewModelObject(QObject* viewModel) {
    SetViewModel(dynamic_cast<IInsertImagePreviewViewModel*>(viewModel), viewModel);
}

void InsertImagePreviewItem::SetViewModel(IInsertImagePreviewViewModel* viewModel, QObject* object) {
    m_viewModel = viewModel;
    if (!FollowViewModel(object, viewModel ? viewModel->Notifier() : nullptr,
                         [this](const QString& name) { OnViewModelPropertyChanged(name); }))
        return;
    if (m_viewModel) {
        QPointer<InsertImagePreviewItem> self(this);
        m_viewModel->SetRedrawImage([self](const gfx::Image& image) {
            if (!self)
                return;
            self->_skImage = image;
            self->InvalidateSurface();
        });
        m_viewModel->SetPreviewImageRedraw([self] {
            if (self)
                self->InvalidateSurface();
        });
        if (PictureComplete() && !_hasInitializedImage)
            InitializeImage();
    }
    emit viewModelChanged();
    InvalidateSurface();
}

IInsertImagePreviewViewModel* InsertImagePreviewItem::ViewModel() const {
    return FollowedViewModel() ? m_viewModel : nullptr;
}

void InsertImagePreviewItem::SetDarkTheme(bool dark) {
    if (m_darkTheme == dark)
        return;
    m_darkTheme = dark;
    emit darkThemeChanged();
    InvalidateSurface();
}

void InsertImagePreviewItem::OnViewModelPropertyChanged(const QString& name) {
    IInsertImagePreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    if (name == QLatin1String("ZoomOutCounter")) {
        OnZoomOut();
    } else if (name == QLatin1String("ZoomInCounter")) {
        OnZoomIn();
    } else if (name == QLatin1String("ResetPanAndZoomCounter")) {
        OnResetPanAndZoom();
    } else if (name == QLatin1String("FileName") || name == QLatin1String("Type") ||
               name == QLatin1String("FileBytes") || name == QLatin1String("ImageResult") ||
               name == QLatin1String("SvgResult")) {
        if (PictureComplete() && !_hasInitializedImage)
            InitializeImage();
    } else if (name == QLatin1String("MarginInMm") || name == QLatin1String("ExcludeHolesSwitch") ||
               name == QLatin1String("IsRoundCornerSelected") || name == QLatin1String("InsertImageWizardPageStep")) {
        OnUpdateBorder();
    }
    // "ZoomAndPanEnabled" is read by the page's gesture handlers.
}

bool InsertImagePreviewItem::PictureComplete() const {
    const IInsertImagePreviewViewModel* vm = ViewModel();
    if (!vm || m_svgLoad)
        return false;
    switch (vm->Type()) {
    case InsertImageFileType::SVG:
    case InsertImageFileType::PNG:
    case InsertImageFileType::JPG: return !vm->FileName().isEmpty() && vm->FileBytes().has_value();
    case InsertImageFileType::RASTERIMAGE: return vm->ImageResult() != nullptr;
    case InsertImageFileType::EMBEDDEDSVG: return vm->SvgResult() != nullptr;
    default: return false;
    }
}

void InsertImagePreviewItem::InitializeImage() {
    IInsertImagePreviewViewModel* vm = ViewModel();
    try {
        switch (vm->Type()) {
        case InsertImageFileType::SVG:
            // Loaded once it lands: until then the zoom buttons and the border do nothing.
            LoadSvg(*vm->FileBytes());
            return;
        case InsertImageFileType::PNG:
        case InsertImageFileType::JPG:
            if (const gfx::Image decoded = vm->FileImage(); !decoded.isNull()) {
                _skImage = decoded;
                vm->SetImage(decoded);
                vm->SetTransformedImage(decoded);
            } else {
                LoadBitmap(*vm->FileBytes());
            }
            break;
        case InsertImageFileType::RASTERIMAGE:
            _skImage = vm->ImageResult()->Image();
            vm->SetImage(*_skImage);
            vm->SetTransformedImage(*_skImage);
            break;
        case InsertImageFileType::EMBEDDEDSVG: {
            std::unique_ptr<document::ICraftingDocumentElement> copy = vm->SvgResult()->Clone();
            auto* svg = dynamic_cast<geometry::EmbeddedSvgElement*>(copy.get());
            if (!svg)
                return;
            svg->UseOriginalWidthAndSizeInsteadConverted = true;
            copy.release();
            _embeddedSvgElement.reset(svg);
            break;
        }
        default: return;
        }
        _hasInitializedImage = true;
    } catch (const std::exception&) {
        // A picture that cannot be read leaves the preview empty.
    }
}

void InsertImagePreviewItem::LoadSvg(const QByteArray& bytes) {
    // Reading makes the element's own picture: on a worker, as the page's raster.
    m_svgLoad = NewPreviewCancelFlag();
    const int dpi = ViewModel()->IsSelectedDefaultDpi() ? 96 : 72;
    std::weak_ptr<int> alive = m_alive;
    gfx::DetachedWork::Launch(
        [this, alive, bytes, dpi] {
            std::shared_ptr<const geometry::EmbeddedSvgElement> loaded;
            bool sizeDefined = false;
            try {
                const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
                std::unique_ptr<geometry::EmbeddedSvgElement> svg =
                    gfx::CancelScope::Cancelled() ? nullptr : geometry::EmbeddedSvgElement::Create(text, dpi);
                if (svg) {
                    svg->UseOriginalWidthAndSizeInsteadConverted = true;
                    sizeDefined = geometry::EmbeddedSvgElement::HasSizeDefined(text);
                    loaded = std::move(svg);
                }
            } catch (...) {
                // A picture that cannot be read leaves the preview empty.
                loaded.reset();
            }
            if (gfx::CancelScope::Cancelled())
                loaded.reset();
            gfx::DrawingPool::land([this, alive, loaded = std::move(loaded), sizeDefined]() mutable {
                if (alive.lock())
                    SvgLoaded(std::move(loaded), sizeDefined);
            });
        },
        m_svgLoad);
    SetBusy();
}

void InsertImagePreviewItem::SvgLoaded(std::shared_ptr<const geometry::EmbeddedSvgElement> svg, bool sizeDefined) {
    m_svgLoad.reset();
    SetBusy();
    IInsertImagePreviewViewModel* vm = ViewModel();
    if (!svg || !vm)
        return;
    _embeddedSvgElement = std::move(svg);
    m_sharpSvg.reset();
    vm->SetShowDPIRadio(sizeDefined);
    _hasInitializedImage = true;
    // A step that shows the border, entered while the file was read, gets it now.
    if (vm->InsertImageWizardPageStep() == InsertImagePrintAndCut)
        OnUpdateBorder();
    InvalidateSurface();
}

void InsertImagePreviewItem::LoadBitmap(const QByteArray& bytes) {
    const gfx::DecodeResult decoded = gfx::Codec::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    if (!decoded.ok())
        throw std::runtime_error(decoded.message);
    _skImage = decoded.image;
    ViewModel()->SetImage(*_skImage);
    ViewModel()->SetTransformedImage(*_skImage);
}

gfx::Rect InsertImagePreviewItem::PictureBounds() const {
    if (_embeddedSvgElement) {
        if (const std::optional<gfx::Picture> picture = _embeddedSvgElement->GetPicture())
            return picture->cullRect();
        return {};
    }
    if (_skImage)
        return gfx::Rect::fromXYWH(0, 0, static_cast<float>(_skImage->width()), static_cast<float>(_skImage->height()));
    return {};
}

std::function<void(gfx::Canvas&)> InsertImagePreviewItem::MakePainter(int width, int height) {
    IInsertImagePreviewViewModel* vm = ViewModel();
    if (!vm || !_hasInitializedImage)
        return {};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float sidesWidth = w - 2 * _sidePadding, sidesHeight = h - 2 * _sidePadding;
    const int square = static_cast<int>(std::nearbyint(Density() * SquareSizeInDips));
    const gfx::Color backdrop = m_darkTheme ? 0xFF606060u : 0xFFBCBCBCu;

    const InsertImageFileType type = vm->Type();
    const bool borderStep = vm->InsertImageWizardPageStep() == InsertImagePrintAndCut &&
                            (type == InsertImageFileType::SVG || type == InsertImageFileType::PNG ||
                             type == InsertImageFileType::JPG);
    std::optional<Border> border;
    if (borderStep && !m_borderOutlines.empty())
        border = Border{m_borderOutlines, m_borderMatrix};

    // Centre, fit (the border too, which reaches past the picture), then the zoom about the picture's middle.
    const gfx::Rect bounds = PictureBounds();
    const gfx::Rect fitted = border ? bounds.joined(m_borderBounds) : bounds;
    gfx::Matrix matrix;
    if (w != 0 || h != 0)
        matrix.preTranslate(w * 0.5f, h * 0.5f);
    if (fitted.width() > 0 && fitted.height() > 0) {
        const float fit = std::min(sidesWidth / fitted.width(), sidesHeight / fitted.height());
        if (fit != 1)
            matrix.preScale(fit, fit);
    }
    const float tx = -_currentScaleLevel * bounds.width() * 0.5f, ty = -_currentScaleLevel * bounds.height() * 0.5f;
    if (tx != 0 || ty != 0)
        matrix.preTranslate(tx, ty);
    _canvasTranslateMatrix = matrix;
    if (_currentScaleLevel != 1)
        matrix.preScale(_currentScaleLevel, _currentScaleLevel);
    const gfx::Matrix panned = gfx::Matrix::translate(_x / ScaleX(matrix), _y / ScaleY(matrix));

    std::optional<gfx::Picture> svg;
    if (_embeddedSvgElement && (type == InsertImageFileType::SVG || type == InsertImageFileType::EMBEDDEDSVG)) {
        // The element's picture holds a raster made for the canvas; enlarged
        // here it would blur, so the preview has the SVG drawn at its own
        // scale (anew only when the zoom outgrows the last drawing or halves),
        // on a worker: until it lands the last one is shown scaled.
        const float density = std::abs(ScaleX(matrix));
        if (!m_sharpSvg || !RasterCovers(m_sharpSvg->density, density))
            AskRaster(density);
        else
            m_rasterWanted.reset();
        svg = m_sharpSvg ? m_sharpSvg->picture : _embeddedSvgElement->GetPicture();
    }
    std::optional<gfx::Image> image;
    if (_skImage && !svg)
        image = _skImage;
    const float dip = Density();

    return [=](gfx::Canvas& canvas) {
        canvas.clear(backdrop);
        gfx::Paint first(CheckerFirst), second(CheckerSecond);
        first.setAntiAlias(false);
        second.setAntiAlias(false);
        const int s = std::max(square, 1);
        for (int x = 0; x < width; x += s)
            for (int y = 0; y < height; y += s)
                canvas.drawRect(gfx::Rect::fromXYWH(static_cast<float>(x), static_cast<float>(y),
                                                    static_cast<float>(s), static_cast<float>(s)),
                                (x / s + y / s) % 2 == 0 ? first : second);
        canvas.setMatrix(matrix);
        if (border) {
            // Under the picture, following its fit, zoom and pan.
            gfx::Paint white(0xFFFFFFFFu);
            white.setAntiAlias(true);
            const gfx::Matrix place = gfx::Matrix::then(border->matrix, panned);
            for (const gfx::Path& outline : border->outlines)
                canvas.drawPath(outline.transformed(place), white);
        }
        if (svg) {
            canvas.drawPicture(*svg, &panned);
        } else if (image) {
            gfx::Paint paint;
            paint.setFilterQuality(gfx::Paint::FilterQuality::Medium);
            canvas.concat(panned);
            canvas.drawImageRect(*image,
                                 gfx::Rect::fromXYWH(0, 0, static_cast<float>(image->width()),
                                                     static_cast<float>(image->height())),
                                 paint);
        }
        if (border) {
            // Its cut line over the picture, as the editor draws a cut: the
            // white fill alone vanishes against a picture's white background.
            const gfx::Matrix toDevice = gfx::Matrix::then(gfx::Matrix::then(border->matrix, panned), matrix);
            canvas.resetMatrix();
            for (const gfx::Path& outline : border->outlines) {
                const gfx::Path line = outline.transformed(toDevice);
                for (const auto& [colour, width] : {std::pair{gfx::kColorWhite, 3 * dip}, std::pair{gfx::kColorBlack, dip}}) {
                    gfx::Paint stroke(colour);
                    stroke.setAntiAlias(true);
                    stroke.setStyle(gfx::Paint::Style::Stroke);
                    stroke.setStrokeWidth(width);
                    canvas.drawPath(line, stroke);
                }
            }
        }
    };
}

bool InsertImagePreviewItem::RasterCovers(float made, float wanted) const {
    return wanted <= made * 1.01f && wanted >= made * 0.5f;
}

void InsertImagePreviewItem::AskRaster(float density) {
    if (!(density > 0) || !std::isfinite(density))
        return;
    if (m_raster) {
        if (!m_raster->cancel->load() && RasterCovers(m_raster->density, density)) {
            m_rasterWanted.reset();
            return;
        }
        // One at a time: the one under way is no longer wanted and ends at
        // its next look; the newest wish follows it.
        SetPreviewCancelFlag(m_raster->cancel);
        m_rasterWanted = density;
        return;
    }
    StartRaster(density);
}

void InsertImagePreviewItem::StartRaster(float density) {
    m_rasterWanted.reset();
    m_raster = RasterRun{++m_rasterGeneration, density, NewPreviewCancelFlag()};
    ++m_rastersStarted;
    std::weak_ptr<int> alive = m_alive;
    const int generation = m_raster->generation;
    gfx::DetachedWork::Launch(
        [this, alive, generation, density, svg = _embeddedSvgElement] {
            std::optional<gfx::Picture> picture;
            try {
                if (!gfx::CancelScope::Cancelled())
                    picture = svg->GetPictureAt(density);
            } catch (...) {
                // Shown as a raster that could not be made.
                picture.reset();
            }
            gfx::DrawingPool::land([this, alive, generation, picture = std::move(picture)]() mutable {
                if (alive.lock())
                    RasterLanded(generation, std::move(picture));
            });
        },
        m_raster->cancel);
    SetBusy();
}

void InsertImagePreviewItem::RasterLanded(int generation, std::optional<gfx::Picture> picture) {
    if (!m_raster || m_raster->generation != generation)
        return;
    const RasterRun run = *m_raster;
    m_raster.reset();
    if (!run.cancel->load()) {
        // A raster that could not be made leaves the element's own picture,
        // taken as this density's so that it is not asked for again and again.
        m_sharpSvg = SvgRaster{picture ? *picture : _embeddedSvgElement->GetPicture().value_or(gfx::Picture()),
                               run.density};
        ++m_rastersLanded;
        InvalidateSurface();
    }
    if (m_rasterWanted)
        StartRaster(*m_rasterWanted);
    SetBusy();
}

void InsertImagePreviewItem::SetBusy() {
    if (Busy() == m_wasBusy)
        return;
    m_wasBusy = Busy();
    emit busyChanged();
}

void InsertImagePreviewItem::OnPaintSurface(QObject*, PaintSurfaceEventArgs& args) {
    args.Painter = MakePainter(args.Width, args.Height);
    args.ViewMatrix = gfx::Matrix(); // frames are not moved in between: each gesture repaints
}

void InsertImagePreviewItem::UpdateImageProperties(float x, float y, std::optional<float> scale) {
    _x = x;
    _y = y;
    if (scale)
        _currentScaleLevel = *scale;
    InvalidateSurface();
}

void InsertImagePreviewItem::ZoomPicture(qreal scale, qreal originX, qreal originY) {
    if (!ViewModel() || !ViewModel()->ZoomAndPanEnabled())
        return;
    const float n = static_cast<float>(scale) * _currentScaleLevel;
    const float r = n / _currentScaleLevel;
    const float px = static_cast<float>(SurfaceWidth() * originX) - _canvasTranslateMatrix.getTranslateX();
    const float py = static_cast<float>(SurfaceHeight() * originY) - _canvasTranslateMatrix.getTranslateY();
    UpdateImageProperties(px - (px - _x) * r, py - (py - _y) * r, n);
}

void InsertImagePreviewItem::MovePicture(bool started, qreal totalX, qreal totalY) {
    if (!ViewModel() || !ViewModel()->ZoomAndPanEnabled())
        return;
    if (started) {
        _xGestureStart = _x;
        _yGestureStart = _y;
    }
    UpdateImageProperties(_xGestureStart + static_cast<float>(totalX), _yGestureStart + static_cast<float>(totalY));
}

void InsertImagePreviewItem::OnZoomIn() {
    if (!_hasInitializedImage || _currentScaleLevel >= _maxZoomLevel)
        return;
    _currentScaleLevel = std::min(_currentScaleLevel + _zoomStepLevel, _maxZoomLevel);
    InvalidateSurface();
}

void InsertImagePreviewItem::OnZoomOut() {
    if (!_hasInitializedImage || _currentScaleLevel <= _minZoomLevel)
        return;
    _currentScaleLevel = std::max(_currentScaleLevel - _zoomStepLevel, _minZoomLevel);
    InvalidateSurface();
}

void InsertImagePreviewItem::OnResetPanAndZoom() {
    if (_hasInitializedImage)
        UpdateImageProperties(0, 0, 1.0f);
}

void InsertImagePreviewItem::canvasViewImage_Touch(QObject*, TouchCanvasEventArgs& args) {
    IInsertImagePreviewViewModel* vm = ViewModel();
    if (!vm || !vm->ColorPickerSelected() || !_skImage || _embeddedSvgElement)
        return;
    const std::optional<gfx::Matrix> back = _canvasTranslateMatrix.invert();
    if (!back)
        return;
    const gfx::Point local = back->mapXY(args.Event.Location.x - _x, args.Event.Location.y - _y);
    const float u = local.x / _currentScaleLevel, v = local.y / _currentScaleLevel;
    if (!(u >= 0 && u < _skImage->width() && v >= 0 && v < _skImage->height()))
        return;
    const gfx::Color pixel = _skImage->getPixel(static_cast<int>(u), static_cast<int>(v));
    if (gfx::colorGetA(pixel) >= 128)
        _lastSelectedUiColor = QColor(static_cast<int>(gfx::colorGetR(pixel)), static_cast<int>(gfx::colorGetG(pixel)),
                                      static_cast<int>(gfx::colorGetB(pixel)));
    // Never handled: the tap handler still sees it.
}

void InsertImagePreviewItem::SelectColorOnTap() {
    if (IInsertImagePreviewViewModel* vm = ViewModel(); vm && vm->ColorPickerSelected())
        vm->SetPickedColor(_lastSelectedUiColor);
}

void InsertImagePreviewItem::OnUpdateBorder() {
    if (!_hasInitializedImage)
        return;
    m_borderTimer.start(); // restarts the quiet time
}

void InsertImagePreviewItem::TraceBorder() {
    IInsertImagePreviewViewModel* vm = ViewModel();
    if (!vm || !_hasInitializedImage)
        return;
    if (vm->MarginInMm() == 0) {
        // No margin, no border: the last one must not stay on screen.
        m_borderOutlines.clear();
        InvalidateSurface();
        return;
    }
    if (m_tracing) {
        m_traceAgain = true;
        return;
    }
    m_tracing = true;
    ++m_borderTraces;
    const double margin = vm->MarginInMm();
    const bool holes = vm->ExcludeHolesSwitch();
    const bool round = vm->IsRoundCornerSelected();
    const std::shared_ptr<const geometry::EmbeddedSvgElement> svg = _embeddedSvgElement;
    const std::optional<gfx::Image> image = _skImage;
    std::weak_ptr<int> alive = m_alive;
    m_traceCancel = NewPreviewCancelFlag();
    gfx::DetachedWork::Launch(
        [this, alive, svg, image, margin, holes, round] {
            std::optional<Border> border;
            try {
                const std::optional<geometry::BitmapForBorderResult> bitmap =
                    svg     ? geometry::CraftingBorderAlgorithm::CreateBitmapForBorderSVG(*svg, margin, holes, round)
                    : image ? geometry::CraftingBorderAlgorithm::CreateBitmapForBorderImage(*image, margin, holes, round)
                            : std::nullopt;
                if (bitmap && !gfx::CancelScope::Cancelled()) {
                    border.emplace();
                    border->matrix = bitmap->matrix.ToGraphicsMatrix();
                    geometry::BorderTracerAlgorithm tracer;
                    for (const geometry::BorderTracerShape& shape : tracer.Convert01BitmapToPathEdges(
                             bitmap->bytes, bitmap->finalWidth, bitmap->finalHeight, holes ? 1 : INT_MAX)) {
                        std::optional<gfx::Path> path = gfx::Path::fromSvgString(shape.pathData);
                        if (!path)
                            continue;
                        path->setFillType(shape.fillRule == geometry::BorderTracerFillRule::evenodd
                                              ? gfx::FillType::EvenOdd
                                              : gfx::FillType::Winding);
                        border->outlines.push_back(std::move(*path));
                    }
                }
            } catch (...) {
                // No border from this trace: the last one stays.
                border.reset();
            }
            gfx::DrawingPool::land([this, alive, border = std::move(border)]() mutable {
                if (!alive.lock())
                    return;
                m_tracing = false;
                if (border) {
                    m_borderOutlines = std::move(border->outlines);
                    m_borderMatrix = border->matrix;
                    m_borderBounds = PictureBounds();
                    for (const gfx::Path& outline : m_borderOutlines)
                        if (const std::optional<gfx::Rect> drawn = outline.transformed(m_borderMatrix).bounds())
                            m_borderBounds = m_borderBounds.joined(*drawn);
                    InvalidateSurface();
                }
                if (m_traceAgain) {
                    m_traceAgain = false;
                    TraceBorder();
                }
            });
        },
        m_traceCancel);
}

} // namespace editor
