// Binding, zoom, painting and the selection box of the editor canvas.
#include "editor/canvas/EditorCanvasController.h"
#include "editor/canvas/selection/SelectionShapes.h"

#include "core/IPreferences.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingElementLeaf.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/ColorText.h"
#include "gfx/Canvas.h"
#include "shell/theme/AppColors.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

namespace CraftingExtensions = document::CraftingExtensions;

constexpr float ScreenMmInDips = 160.0f / 25.4f;
constexpr float FitMarginMm = 5;
constexpr int FirstZoomAttempts = 5;

using ColorText::ToGfxColor;

} // namespace

EditorCanvasController::EditorCanvasController(float displayDensity, Clock clock, QObject* parent)
    : QObject(parent), m_displayDensity(displayDensity), m_clock(std::move(clock)) {
    SetDisplayDensity(displayDensity);
    m_zoomCenter = std::make_unique<editor::ZoomCenter>(editor::ZoomCenter::Page{
        [this] { return m_viewModel != nullptr; },
        [this] { return m_viewSize.width(); },
        [this] { return m_viewSize.height(); },
        [this] { return ViewMatrix(m_viewModel->DrawMatrix()); },
        [this] {
            const gfx::Rect z = CalculateZoomCanvasRectangle();
            const float d = m_displayDensity;
            return gfx::Rect::fromLTRB(z.left * d, z.top * d, z.right * d, z.bottom * d);
        },
        [this] { return gfx::Point{m_viewModel->SvgCanvasWidth() * 0.5f, m_viewModel->SvgCanvasHeight() * 0.5f}; },
        [this](float dx, float dy) {
            m_viewModel->SetDrawMatrix(gfx::Matrix::then(m_viewModel->DrawMatrix(), gfx::Matrix::translate(dx, dy)));
        }});
    m_firstZoomTimer.setInterval(25);
    connect(&m_firstZoomTimer, &QTimer::timeout, this, [this] {
        if (TryZoomToCanvas(m_firstZoomAttempts))
            m_firstZoomTimer.stop();
    });
    // The backdrop follows the theme.
    const QPointer<EditorCanvasController> self(this);
    m_themeSubscription = shell::AppColors::add_AppColorsIsUpdated([self](int) {
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self)
                    self->InvalidateSurface();
            },
            Qt::QueuedConnection);
    });
}

EditorCanvasController::~EditorCanvasController() { shell::AppColors::remove_AppColorsIsUpdated(m_themeSubscription); }

void EditorCanvasController::SetDisplayDensity(float density) {
    if (m_sanitizer && density == m_displayDensity)
        return;
    m_displayDensity = density;
    m_sanitizer = std::make_unique<geometry::TouchEventsSanitizer>(density, m_clock);
    InitializeTouchEventsSanitizer();
    InvalidateSurface();
}

void EditorCanvasController::SetViewModel(CraftingMachineCanvasPageViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    if (m_viewModel) {
        disconnect(m_viewModel, nullptr, this, nullptr);
        disconnect(m_viewModel->Filmstrip(), nullptr, this, nullptr);
        disconnect(m_viewModel->ViewPanel(), nullptr, this, nullptr);
        disconnect(m_viewModel->Multiply(), nullptr, this, nullptr);
        disconnect(m_viewModel->Toolbars(), nullptr, this, nullptr);
        m_viewModel->SetCanvasPage(nullptr);
    }
    m_viewModel = viewModel;
    m_selectionRectangle.reset();
    if (!m_viewModel)
        return;
    connect(m_viewModel, &shell::BindableBase::propertyRaised, this,
            &EditorCanvasController::OnViewModelPropertyChanged);
    // Showing or hiding the film strip repaints the canvas.
    connect(m_viewModel->Filmstrip(), &CraftingFilmstripRegion::ShowFilmStripChanged, this,
            &EditorCanvasController::InvalidateSurface);
    connect(m_viewModel->ViewPanel(), &shell::BindableBase::propertyRaised, this,
            &EditorCanvasController::OnViewModelPropertyChanged);
    connect(m_viewModel->Multiply(), &shell::BindableBase::propertyRaised, this,
            &EditorCanvasController::OnViewModelPropertyChanged);
    // The open top-right panel decides what the canvas shows (the step-and-repeat preview).
    connect(m_viewModel->Toolbars(), &shell::BindableBase::propertyRaised, this,
            &EditorCanvasController::OnViewModelPropertyChanged);
    m_viewModel->SetCanvasPage(this);
    BumpViewModelHasSelection();
    UpdateSelectionObjectsAndRedraw();
    // A design opened with elements off the mat shows the red grid at once.
    SetGridElementsOutsideProperties();
}

void EditorCanvasController::SetViewSize(QSizeF dips) {
    if (m_viewSize == dips)
        return;
    m_viewSize = dips;
    // A size in both directions brings back the middle of the last view of another shape.
    m_zoomCenter->TryToCorrectZoomCenterAfterOrientationSwitch(dips.width(), dips.height());
    InvalidateSurface();
}

int EditorCanvasController::SurfaceWidth() const {
    return static_cast<int>(std::lround(m_viewSize.width() * m_displayDensity));
}

int EditorCanvasController::SurfaceHeight() const {
    return static_cast<int>(std::lround(m_viewSize.height() * m_displayDensity));
}

void EditorCanvasController::OnAppearing() {
    if (m_onAppearingCounter != 1)
        return;
    m_onAppearingCounter = 2;
    m_firstZoomAttempts = FirstZoomAttempts;
    if (!TryZoomToCanvas(m_firstZoomAttempts))
        m_firstZoomTimer.start();
}

bool EditorCanvasController::TryZoomToCanvas(int& counter) {
    const gfx::Rect z = CalculateZoomCanvasRectangle();
    if (z.width() >= 1 && z.height() >= 1) {
        ZoomToCanvas();
        return true;
    }
    if (--counter <= 0) {
        OnZoom(100);
        return true;
    }
    return false;
}

void EditorCanvasController::OnViewModelPropertyChanged(const QString& name) {
    if (!m_viewModel)
        return;
    if (name == QLatin1String("SelectedSvgElementCounter")) {
        m_viewModel->Filmstrip()->FilmStripItemsHighlightAfterSelectionChange();
        UpdateSelectionObjectsAndRedraw();
        emit contentChanged();
        InvalidateSurface();
        SetSelectionRectangleIsOutsideProperty(GetEmbeddedSvgElements(), GetOtherElements());
        return;
    }
    if (name == QLatin1String("SvgElementCounter")) {
        emit contentChanged();
        InvalidateSurface();
        SetGridElementsOutsideProperties();
        return;
    }
    if (name == QLatin1String("ZoomByPercentage")) {
        OnZoom(m_viewModel->ViewPanel()->ZoomByPercentage());
        UpdateScrollbarPosition();
        InvalidateSurface();
        return;
    }
    static const QStringList content{
        QStringLiteral("CraftingDocument"),   QStringLiteral("IsGridElementOutside"),
        QStringLiteral("SvgCanvasWidth"),     QStringLiteral("SvgCanvasHeight"),
        QStringLiteral("BackgroundColor"),    QStringLiteral("GridColor"),
        QStringLiteral("GridSizeInMm"),       QStringLiteral("IsGridVisible"),
        QStringLiteral("MultiplySelectionState"), QStringLiteral("HorizontalRepeats"),
        QStringLiteral("HorizontalSize"),     QStringLiteral("VerticalRepeats"),
        QStringLiteral("VerticalSize"),       QStringLiteral("HorizontalMirrorOn"),
        QStringLiteral("VerticalMirrorOn"),   QStringLiteral("HorizontalLinesVisible"),
        QStringLiteral("VerticalLinesVisible")};
    if (content.contains(name)) {
        if (name == QLatin1String("CraftingDocument"))
            SetGridElementsOutsideProperties();
        emit contentChanged();
        if (name == QLatin1String("SvgCanvasWidth") || name == QLatin1String("SvgCanvasHeight"))
            RedrawCanvasViewWithScrollbarReposition();
        InvalidateSurface();
    } else if (name == QLatin1String("DrawMatrix") || name == QLatin1String("IsRulerVisible") ||
               name == QLatin1String("HasSelection") || name == QLatin1String("SelectedTopRightItem")) {
        InvalidateSurface();
    }
}

void EditorCanvasController::InvalidateSurface() { emit surfaceInvalidated(); }

float EditorCanvasController::RealWorldMmAsDocumentUnit() const {
    const float scale = m_viewModel ? m_viewModel->DrawMatrix().getScaleX() : 1.0f;
    return m_displayDensity * 6.2992125f / scale;
}

gfx::Matrix EditorCanvasController::CalculateMatrix(double viewWidth, double viewHeight, double svgViewBoxWidth,
                                                    double svgViewBoxHeight, const gfx::Matrix& drawMatrix) {
    const auto tx = static_cast<float>(viewWidth * 0.5 - svgViewBoxWidth * 0.5);
    const auto ty = static_cast<float>(viewHeight * 0.5 - svgViewBoxHeight * 0.5);
    return gfx::Matrix::then(gfx::Matrix::translate(tx, ty), drawMatrix);
}

gfx::Matrix EditorCanvasController::PaintMatrix() const {
    if (!m_viewModel)
        return {};
    // Centred on the surface's whole-pixel middle, as the view model maps
    // pointer pixels back: on an odd-sized surface the two would otherwise
    // disagree by half a pixel.
    return CalculateMatrix(SurfaceWidth() / 2 * 2, SurfaceHeight() / 2 * 2, m_viewModel->SvgCanvasWidth(),
                           m_viewModel->SvgCanvasHeight(), m_viewModel->DrawMatrix());
}

gfx::Rect EditorCanvasController::CalculateZoomCanvasRectangle() const {
    const ZoomOverlayGeometry& g = m_overlayGeometry;
    const auto w = static_cast<float>(m_viewSize.width());
    const auto h = static_cast<float>(m_viewSize.height());
    gfx::Rect r = gfx::Rect::fromLTRB(0, static_cast<float>(g.homeButtonFrame.bottom()), w, h);
    r.left = static_cast<float>(g.showFilmStrip ? g.homeButtonFrame.right() : g.filmStrip.right());
    if (!m_viewModel || m_viewModel->ViewPanel()->IsRulerVisible()) {
        // The ruler's gap and width.
        r.left = 68 + 32;
        r.top = 68 + 32;
    }
    // A zoom bar in a row of its own would cover the mat's top edge and the
    // rotation handle of a shape there: the mat starts a handle's reach below it.
    if (!g.zoomBarBelow.isEmpty())
        r.top = std::max(r.top, static_cast<float>(g.zoomBarBelow.bottom()) + RotationHandleCentre + 12);
    if (g.showFilmStrip)
        r.bottom = static_cast<float>(g.filmStrip.top());
    if (g.rightPanelOpen)
        r.right = static_cast<float>(g.rightPanel.left());
    return r;
}

float EditorCanvasController::ClampedFactor(float scale, float factor) {
    if (!(scale > 0) || !std::isfinite(factor))
        return factor;
    const float next = scale * factor;
    if (next < MinScale)
        return MinScale / scale;
    if (next > MaxScale)
        return MaxScale / scale;
    return factor;
}

void EditorCanvasController::UpdateZoom(std::optional<gfx::Rect> zoomSelectedRectangle, gfx::Rect z,
                                        float zoomPaddingOnEachSideInMm, float docCoordinateCentreX,
                                        float docCoordinateCentreY) {
    if (!m_viewModel || !zoomSelectedRectangle)
        return;
    const gfx::Rect r = *zoomSelectedRectangle;
    const float d = m_displayDensity;
    const float pad = zoomPaddingOnEachSideInMm * 2 / 25.4f * 160 * d;
    const float sx = ((z.right - z.left) * d - pad) / (r.right - r.left);
    const float sy = ((z.bottom - z.top) * d - pad) / (r.bottom - r.top);
    // A point has no size to fit: the view stays as it is.
    if (!std::isfinite(std::min(sx, sy)) || std::min(sx, sy) <= 0)
        return;
    const float s = std::clamp(std::min(sx, sy), MinScale, MaxScale);
    gfx::Matrix draw = gfx::Matrix::scale(s, s);
    const gfx::Point p = ViewMatrix(draw).mapXY(docCoordinateCentreX, docCoordinateCentreY);
    draw = gfx::Matrix::then(draw, gfx::Matrix::translate((z.left + (z.right - z.left) * 0.5f) * d - p.x,
                                                          (z.top + (z.bottom - z.top) * 0.5f) * d - p.y));
    m_viewModel->SetDrawMatrix(draw);
    InvalidateSurface();
}

void EditorCanvasController::ZoomToCanvas() {
    if (!m_viewModel)
        return;
    const float w = m_viewModel->SvgCanvasWidth();
    const float h = m_viewModel->SvgCanvasHeight();
    UpdateZoom(gfx::Rect::fromLTRB(0, 0, w, h), CalculateZoomCanvasRectangle(), FitMarginMm, w * 0.5f, h * 0.5f);
    m_fittedDrawMatrix = m_viewModel->DrawMatrix();
}

void EditorCanvasController::SetZoomOverlayGeometry(const ZoomOverlayGeometry& geometry) {
    const bool barMoved = geometry.zoomBarBelow != m_overlayGeometry.zoomBarBelow;
    m_overlayGeometry = geometry;
    // The zoom bar takes its own row once the page knows the bars' widths,
    // after the first fit: a view still as it was fitted is fitted again.
    if (barMoved && m_viewModel && m_fittedDrawMatrix && *m_fittedDrawMatrix == m_viewModel->DrawMatrix())
        ZoomToCanvas();
}

void EditorCanvasController::ZoomToSelection() {
    if (!m_viewModel)
        return;
    std::optional<gfx::Rect> bounds;
    if (m_selectionRectangle) {
        bounds = m_selectionRectangle->Bounds();
    } else if (document::ICraftingDocument* document = m_viewModel->CraftingDocument()) {
        const std::vector<document::ICraftingDocumentElement*> elements = document->Elements().toVector();
        if (elements.empty())
            return;
        bounds = CraftingExtensions::CalculateTotalTransformedBounds(elements);
    }
    if (!bounds)
        return;
    UpdateZoom(bounds, CalculateZoomCanvasRectangle(), FitMarginMm, bounds->centerX(),
               bounds->top + bounds->height() * 0.5f);
}

void EditorCanvasController::ZoomToRectangle(gfx::Rect r) {
    UpdateZoom(r, CalculateZoomCanvasRectangle(), FitMarginMm, r.centerX(), r.top + r.height() * 0.5f);
    RedrawCanvasViewWithScrollbarReposition();
}

gfx::Matrix EditorCanvasController::ViewMatrix(const gfx::Matrix& drawMatrix) const {
    return CalculateMatrix(m_viewSize.width() * m_displayDensity, m_viewSize.height() * m_displayDensity,
                           m_viewModel->SvgCanvasWidth(), m_viewModel->SvgCanvasHeight(), drawMatrix);
}

gfx::Matrix EditorCanvasController::ScaledDrawMatrix(double percentage) const {
    const float k = ClampedFactor(m_viewModel->DrawMatrix().getScaleX(), static_cast<float>(percentage / 100));
    return gfx::Matrix::then(m_viewModel->DrawMatrix(), gfx::Matrix::scale(k, k));
}

void EditorCanvasController::OnZoom(double percentage) {
    if (!m_viewModel)
        return;
    const double w = m_viewSize.width() * m_displayDensity;
    const double h = m_viewSize.height() * m_displayDensity;
    const std::optional<gfx::Matrix> inverse = ViewMatrix(m_viewModel->DrawMatrix()).invert();
    const gfx::Point c = inverse ? inverse->mapXY(static_cast<float>(w * 0.5), static_cast<float>(h * 0.5))
                                 : gfx::Point{0, 0};
    const gfx::Matrix scaled = ScaledDrawMatrix(percentage);
    const gfx::Point p = ViewMatrix(scaled).mapPoint(c);
    m_viewModel->SetDrawMatrix(gfx::Matrix::then(
        scaled, gfx::Matrix::translate(static_cast<float>(w * 0.5 - p.x), static_cast<float>(h * 0.5 - p.y))));
}

void EditorCanvasController::OnZoom(double percentage, gfx::Point zoomDocumentPoint) {
    if (!m_viewModel)
        return;
    const gfx::Point p0 = ViewMatrix(m_viewModel->DrawMatrix()).mapPoint(zoomDocumentPoint);
    const gfx::Matrix scaled = ScaledDrawMatrix(percentage);
    const gfx::Point p1 = ViewMatrix(scaled).mapPoint(zoomDocumentPoint);
    m_viewModel->SetDrawMatrix(gfx::Matrix::then(scaled, gfx::Matrix::translate(p0.x - p1.x, p0.y - p1.y)));
}

EditorCanvasContent EditorCanvasController::Content(bool cloneDocument) const {
    EditorCanvasContent content;
    content.widthInPixels = SurfaceWidth();
    content.heightInPixels = SurfaceHeight();
    content.displayDensity = m_displayDensity;
    content.backdrop = ToGfxColor(shell::AppColors::GetColor(QStringLiteral("WizardBackground")));
    if (!m_viewModel)
        return content;
    content.paintMatrix = PaintMatrix();
    content.sheetWidth = m_viewModel->SvgCanvasWidth();
    content.sheetHeight = m_viewModel->SvgCanvasHeight();
    content.sheet = ToGfxColor(m_viewModel->ViewPanel()->BackgroundColor());
    content.gridVisible = m_viewModel->ViewPanel()->IsGridVisible();
    content.gridColor = ToGfxColor(m_viewModel->ViewPanel()->GridColor());
    content.gridSize = m_viewModel->ViewPanel()->GridSizeInMm();
    content.gridElementOutside = m_viewModel->IsGridElementOutside();
    content.multiply.state = m_viewModel->Multiply()->MultiplySelectionState();
    if (const core::IPreferences* preferences = m_viewModel->Preferences()) {
        MultiplyPreview& m = content.multiply;
        m.horizontalRepeats = preferences->Get(QStringLiteral("HorizontalRepeats"), m.horizontalRepeats);
        m.horizontalSize = static_cast<float>(preferences->Get(QStringLiteral("HorizontalSize"), 100.0));
        m.verticalRepeats = preferences->Get(QStringLiteral("VerticalRepeats"), m.verticalRepeats);
        m.verticalSize = static_cast<float>(preferences->Get(QStringLiteral("VerticalSize"), 100.0));
        m.horizontalMirrorOn = preferences->Get(QStringLiteral("HorizontalMirrorOn"), false);
        m.verticalMirrorOn = preferences->Get(QStringLiteral("VerticalMirrorOn"), false);
    }
    if (document::ICraftingDocument* document = m_viewModel->CraftingDocument()) {
        if (cloneDocument)
            content.document = document->Clone();
        else
            content.document = std::shared_ptr<document::ICraftingDocument>(document, [](auto*) {});
    }
    return content;
}

bool EditorCanvasController::BeginPaintPass() {
    if (!m_viewModel)
        return false;
    m_zoomCenter->RecordCurrentZoomCenter();
    m_viewModel->SetDrawBounds(QRect(0, 0, SurfaceWidth(), SurfaceHeight()));
    if (m_viewModel->DrawMatrix() == gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0)) {
        // Nothing can be placed: fit the sheet a moment later, once.
        if (!m_zeroMatrixZoomPending) {
            m_zeroMatrixZoomPending = true;
            QTimer::singleShot(5, this, [this] {
                m_zeroMatrixZoomPending = false;
                ZoomToCanvas();
            });
        }
        return false;
    }
    RunPrePaintActions();
    return true;
}

void EditorCanvasController::Paint(gfx::Canvas& canvas) {
    if (!BeginPaintPass())
        return;
    EditorCanvasLayers::Draw(canvas, Content(false));
    DrawRuler(canvas, PaintMatrix());
    DrawSelectionRectangle(canvas);
    DrawToolContent(canvas);
    DrawScrollbars(canvas);
}

std::optional<std::pair<gfx::Rect, gfx::Color>> EditorCanvasController::RubberBand() const {
    if (!m_viewModel)
        return std::nullopt;
    const CraftingTouchMode mode = m_viewModel->CraftingTouchMode();
    if (mode != CraftingTouchMode::zoomToRectangle && mode != CraftingTouchMode::boxSelect)
        return std::nullopt;
    const std::optional<gfx::Rect> band = m_viewModel->ViewPanel()->RectForZoomToRect();
    if (!band)
        return std::nullopt;
    return std::pair{*band, mode == CraftingTouchMode::zoomToRectangle ? gfx::Color(0xFFFF0000u)
                                                                       : gfx::Color(0xFF0000FFu)};
}

void EditorCanvasController::DrawToolContent(gfx::Canvas& canvas) {
    const auto band = RubberBand();
    if (!band)
        return;
    const int saved = canvas.save();
    canvas.setMatrix(PaintMatrix());
    gfx::Paint paint(band->second);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(RealWorldMmAsDocumentUnit() * 0.5f);
    canvas.drawRect(band->first, paint);
    canvas.restoreToCount(saved);
}

void EditorCanvasController::DrawSelectionRectangle(gfx::Canvas& canvas) {
    if (!m_selectionRectangle)
        return;
    const int saved = canvas.save();
    canvas.setMatrix(PaintMatrix());
    m_selectionRectangle->Paint(canvas);
    canvas.restoreToCount(saved);
}

namespace {

using document::CraftingElementType;
using document::ICraftingDocumentElement;
namespace ElementTypes = document::CraftingElementTypeExtension;

bool IsInside(const std::optional<gfx::Rect>& r, float width, float height) {
    // In doubles; a NaN fails every comparison.
    return !r || (static_cast<double>(r->left) >= 0 && static_cast<double>(r->top) >= 0 &&
                  static_cast<double>(width) >= r->right && static_cast<double>(height) >= r->bottom);
}

std::optional<gfx::Rect> TightRect(const ICraftingDocumentElement* element) {
    const auto* leaf = document::CraftingElementTypeExtension::AsLeaf(element);
    return leaf ? leaf->TightTransformedBoundingRect() : std::nullopt;
}

} // namespace

std::vector<ICraftingDocumentElement*> EditorCanvasController::GetEmbeddedSvgElements() const {
    std::vector<ICraftingDocumentElement*> elements;
    if (!m_viewModel || !m_viewModel->CraftingDocument())
        return elements;
    for (ICraftingDocumentElement* element : m_viewModel->CraftingDocument()->Elements())
        if (ElementTypes::ElementType(element) == CraftingElementType::embeddedSvg &&
            ElementTypes::ElementTypeUsage(element) != document::CraftingUsage::guide)
            elements.push_back(element);
    return elements;
}

std::vector<ICraftingDocumentElement*> EditorCanvasController::GetOtherElements() const {
    std::vector<ICraftingDocumentElement*> elements;
    if (!m_viewModel || !m_viewModel->CraftingDocument())
        return elements;
    for (ICraftingDocumentElement* element : m_viewModel->CraftingDocument()->Elements()) {
        const CraftingElementType type = ElementTypes::ElementType(element);
        if ((type == CraftingElementType::image || type == CraftingElementType::lettering ||
             type == CraftingElementType::path) &&
            ElementTypes::ElementTypeUsage(element) != document::CraftingUsage::guide)
            elements.push_back(element);
    }
    return elements;
}

bool EditorCanvasController::GridElementOutside(const std::vector<ICraftingDocumentElement*>& embeddedSvgElements,
                                                const std::vector<ICraftingDocumentElement*>& otherElements) const {
    if (embeddedSvgElements.empty() && otherElements.empty())
        return false;
    const float w = m_viewModel->SvgCanvasWidth();
    const float h = m_viewModel->SvgCanvasHeight();
    std::optional<gfx::Rect> bounds = CraftingExtensions::CalculateTotalTransformedBoundsWithStrokesEtc(otherElements);
    bool allInside = true;
    const auto check = [&](ICraftingDocumentElement* element, const std::optional<gfx::Rect>& r) {
        const bool inside = IsInside(r, w, h);
        element->SetIsOutsideCanvas(!inside);
        allInside = allInside && inside;
    };
    for (ICraftingDocumentElement* element : otherElements)
        if (document::CraftingElementTypeExtension::AsLeaf(element))
            check(element, TightRect(element));
    for (ICraftingDocumentElement* element : embeddedSvgElements) {
        const std::optional<gfx::Rect> r = TightRect(element);
        // Every image counts, not only the last one looked at.
        if (r)
            bounds = bounds ? bounds->joined(*r) : *r;
        check(element, r);
    }
    return !IsInside(bounds, w, h) || !allInside;
}

bool EditorCanvasController::GridSelectedElementOutside(
    const std::vector<ICraftingDocumentElement*>& embeddedSvgElements,
    const std::vector<ICraftingDocumentElement*>& otherElements) const {
    const float w = m_viewModel->SvgCanvasWidth();
    const float h = m_viewModel->SvgCanvasHeight();
    bool outside = false;
    for (ICraftingDocumentElement* element : embeddedSvgElements) {
        if (element->IsSelected() && !IsInside(TightRect(element), w, h)) {
            element->SetIsOutsideCanvas(true);
            outside = true;
        }
    }
    for (ICraftingDocumentElement* element : otherElements) {
        if (element->IsSelected() &&
            !IsInside(CraftingExtensions::CalculateTotalTransformedBoundsWithStrokesEtc(
                          std::span<ICraftingDocumentElement* const>(&element, 1)),
                      w, h)) {
            element->SetIsOutsideCanvas(true);
            outside = true;
        }
    }
    return outside;
}

void EditorCanvasController::SetGridElementsOutsideProperties() {
    if (!m_viewModel || !m_viewModel->CraftingDocument())
        return;
    const std::vector<ICraftingDocumentElement*> svgs = GetEmbeddedSvgElements();
    const std::vector<ICraftingDocumentElement*> others = GetOtherElements();
    const bool outside = GridElementOutside(svgs, others);
    if (m_viewModel->IsGridElementOutside() != outside)
        m_viewModel->SetIsGridElementOutside(outside);
    SetSelectionRectangleIsOutsideProperty(svgs, others);
}

std::shared_ptr<const std::vector<OverlayShape>> EditorCanvasController::SharedOverlayShapes() {
    OverlayKey key;
    if (m_selectionRectangle) {
        key = {m_boxGeneration, m_selectionRectangle->Matrix(), m_selectionRectangle->RotationAxisPoint(),
               m_selectionRectangle->IsOutside(), m_viewModel ? m_viewModel->DrawMatrix().getScaleX() : 1.0f};
    }
    if (!(key == m_overlayKey)) {
        m_overlayKey = key;
        m_overlay = std::make_shared<const std::vector<OverlayShape>>(
            m_selectionRectangle ? m_selectionRectangle->OverlayShapes() : std::vector<OverlayShape>{});
    }
    return m_overlay;
}

void EditorCanvasController::UpdateSelectionObjectsAndRedraw() {
    m_isLetteringElementSelected = false;
    SetSelectionRectangle(nullptr);
    if (!m_viewModel || !m_viewModel->CraftingDocument())
        return;
    document::ICraftingDocument& document = *m_viewModel->CraftingDocument();
    const std::vector<document::ICraftingDocumentElement*> selected = document.SelectedObjectsAndGroups().toVector();
    m_viewModel->GroupPanel()->SetHasGroupedElements(document.CanUngroup());
    m_viewModel->GroupPanel()->SetHasAttachedElements(document.CanDetach());
    if (selected.empty()) {
        m_viewModel->GroupPanel()->PopulateEditPanelTabs(CraftingSelectionEnum::None, MultipleSelectionStateEnum::None);
        return;
    }
    CraftingSelectionEnum kind = CraftingSelectionEnum::Multiple;
    MultipleSelectionStateEnum multipleKind = MultipleSelectionStateEnum::None;
    if (selected.size() == 1) {
        SetSelectionRectangle(SvgSelectionRectangle::CreateForSingleSelection(selected.front()));
        kind = SelectionKindOf(selected.front());
        m_isLetteringElementSelected = kind == CraftingSelectionEnum::Lettering;
    } else {
        const auto [group, toBound] = CraftingExtensions::ElementsToDrawBoundedInSelectionBox(document);
        const std::vector<document::ICraftingDocumentElement*> objects = document.SelectedObjects().toVector();
        SetSelectionRectangle(SvgSelectionRectangle::CreateForMultiOrGroupSelection(objects, toBound, group != nullptr));
        m_viewModel->GroupPanel()->SetGroupName(
            group && group->Name() ? std::optional(QString::fromStdString(*group->Name())) : std::nullopt);
        multipleKind = !group ? MultipleSelectionStateEnum::Multiple
                       : ElementTypes::IsAttachedGroupType(group) ? MultipleSelectionStateEnum::Attached
                                                                  : MultipleSelectionStateEnum::Group;
    }
    m_selectionRectangle->SetRealWorldMmAsDocumentUnit(
        [this](float mm) { return mm * RealWorldMmAsDocumentUnit(); });
    CraftingTransformPanel* transform = m_viewModel->Transform();
    transform->SetupSelectionPercentage();
    transform->SetTransformRotation(0);
    transform->SetSelectionSizeInMm(m_selectionRectangle->ScaleX() * m_selectionRectangle->OriginalWidthInDmm(),
                                    m_selectionRectangle->ScaleY() * m_selectionRectangle->OriginalHeightInDmm());
    m_viewModel->GroupPanel()->PopulateEditPanelTabs(kind, multipleKind);
}

void EditorCanvasController::SetSelectionRectangle(std::unique_ptr<SvgSelectionRectangle> box) {
    m_selectionRectangle = std::move(box);
    ++m_boxGeneration;
    BumpViewModelHasSelection();
}

void EditorCanvasController::BumpViewModelHasSelection() {
    if (m_viewModel)
        m_viewModel->SetHasSelection(m_selectionRectangle != nullptr);
}

void EditorCanvasController::SetSelectionRectangleIsOutsideProperty(
    const std::vector<ICraftingDocumentElement*>& embeddedSvgElements,
    const std::vector<ICraftingDocumentElement*>& otherElements) {
    if (m_selectionRectangle && m_viewModel)
        m_selectionRectangle->SetIsOutside(GridSelectedElementOutside(embeddedSvgElements, otherElements));
}

CraftingSelectionEnum EditorCanvasController::SelectionKindOf(const ICraftingDocumentElement* element) {
    switch (ElementTypes::ElementType(element)) {
    case CraftingElementType::path: return CraftingSelectionEnum::Path;
    case CraftingElementType::embeddedSvg:
    case CraftingElementType::image: return CraftingSelectionEnum::Image;
    case CraftingElementType::lettering: return CraftingSelectionEnum::Lettering;
    default: return CraftingSelectionEnum::None;
    }
}

} // namespace editor
