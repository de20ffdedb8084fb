// Binding, zoom, painting and the selection box of the editor canvas.
#include "editor/canvas/EditorCanvasController.h"

#include "core/IPreferences.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingElementLeaf.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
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

gfx::Color ToColor(const QColor& color) {
    // Channels truncated, as the canvas turns toolkit colours into its own.
    return gfx::colorARGB(static_cast<unsigned>(color.alphaF() * 255), static_cast<unsigned>(color.redF() * 255),
                          static_cast<unsigned>(color.greenF() * 255), static_cast<unsigned>(color.blueF() * 255));
}

gfx::Color PreferenceColor(const core::IPreferences* preferences, const char* key, const char* fallback) {
    const QColor color(preferences ? preferences->Get(QString::fromLatin1(key), fallback)
                                   : QString::fromLatin1(fallback));
    return ToColor(color.isValid() ? color : QColor(QString::fromLatin1(fallback)));
}

} // namespace

EditorCanvasController::EditorCanvasController(float displayDensity, Clock clock, QObject* parent)
    : QObject(parent), m_displayDensity(displayDensity), m_clock(std::move(clock)) {
    SetDisplayDensity(displayDensity);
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
        m_viewModel->SetCanvasPage(nullptr);
    }
    m_viewModel = viewModel;
    m_selectionRectangle.reset();
    if (!m_viewModel)
        return;
    connect(m_viewModel, &shell::BindableBase::propertyRaised, this,
            &EditorCanvasController::OnViewModelPropertyChanged);
    m_viewModel->SetCanvasPage(this);
    m_viewModel->SetHasSelection(m_selectionRectangle != nullptr);
    UpdateSelectionObjectsAndRedraw();
}

void EditorCanvasController::SetViewSize(QSizeF dips) {
    if (m_viewSize == dips)
        return;
    m_viewSize = dips;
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
        UpdateSelectionObjectsAndRedraw();
        InvalidateSurface();
        SetGridElementsOutsideProperties();
        return;
    }
    if (name == QLatin1String("SvgElementCounter")) {
        InvalidateSurface();
        SetGridElementsOutsideProperties();
        return;
    }
    static const QStringList repaint{QStringLiteral("DrawMatrix"), QStringLiteral("CraftingDocument"),
                                     QStringLiteral("IsGridElementOutside"), QStringLiteral("SvgCanvasWidth"),
                                     QStringLiteral("SvgCanvasHeight")};
    if (repaint.contains(name))
        InvalidateSurface();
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
    return CalculateMatrix(SurfaceWidth(), SurfaceHeight(), m_viewModel->SvgCanvasWidth(),
                           m_viewModel->SvgCanvasHeight(), m_viewModel->DrawMatrix());
}

gfx::Rect EditorCanvasController::CalculateZoomCanvasRectangle() const {
    // The stand-in page lays nothing over the canvas view: rulers, film strip
    // and panels take their share once they exist.
    return gfx::Rect::fromLTRB(0, 0, static_cast<float>(m_viewSize.width()), static_cast<float>(m_viewSize.height()));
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
    const float s = std::min(sx, sy);
    // A point has no size to fit: the view stays as it is.
    if (!std::isfinite(s) || s <= 0)
        return;
    gfx::Matrix draw = gfx::Matrix::scale(s, s);
    const gfx::Matrix m = CalculateMatrix(m_viewSize.width() * d, m_viewSize.height() * d,
                                          m_viewModel->SvgCanvasWidth(), m_viewModel->SvgCanvasHeight(), draw);
    const gfx::Point p = m.mapXY(docCoordinateCentreX, docCoordinateCentreY);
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
    InvalidateSurface();
}

void EditorCanvasController::OnZoom(double percentage) {
    if (!m_viewModel)
        return;
    const auto k = static_cast<float>(percentage / 100);
    const double w = m_viewSize.width() * m_displayDensity;
    const double h = m_viewSize.height() * m_displayDensity;
    const float sw = m_viewModel->SvgCanvasWidth();
    const float sh = m_viewModel->SvgCanvasHeight();
    const gfx::Matrix m0 = CalculateMatrix(w, h, sw, sh, m_viewModel->DrawMatrix());
    const std::optional<gfx::Matrix> inverse = m0.invert();
    const gfx::Point c = inverse ? inverse->mapXY(static_cast<float>(w * 0.5), static_cast<float>(h * 0.5))
                                 : gfx::Point{0, 0};
    const gfx::Matrix scaled = gfx::Matrix::then(m_viewModel->DrawMatrix(), gfx::Matrix::scale(k, k));
    const gfx::Point p = CalculateMatrix(w, h, sw, sh, scaled).mapPoint(c);
    m_viewModel->SetDrawMatrix(gfx::Matrix::then(
        scaled, gfx::Matrix::translate(static_cast<float>(w * 0.5 - p.x), static_cast<float>(h * 0.5 - p.y))));
}

void EditorCanvasController::OnZoom(double percentage, gfx::Point zoomDocumentPoint) {
    if (!m_viewModel)
        return;
    const auto k = static_cast<float>(percentage / 100);
    const double w = m_viewSize.width() * m_displayDensity;
    const double h = m_viewSize.height() * m_displayDensity;
    const float sw = m_viewModel->SvgCanvasWidth();
    const float sh = m_viewModel->SvgCanvasHeight();
    const gfx::Point p0 = CalculateMatrix(w, h, sw, sh, m_viewModel->DrawMatrix()).mapPoint(zoomDocumentPoint);
    const gfx::Matrix scaled = gfx::Matrix::then(m_viewModel->DrawMatrix(), gfx::Matrix::scale(k, k));
    const gfx::Point p1 = CalculateMatrix(w, h, sw, sh, scaled).mapPoint(zoomDocumentPoint);
    m_viewModel->SetDrawMatrix(gfx::Matrix::then(scaled, gfx::Matrix::translate(p0.x - p1.x, p0.y - p1.y)));
}

EditorCanvasContent EditorCanvasController::Content(bool cloneDocument) const {
    EditorCanvasContent content;
    content.widthInPixels = SurfaceWidth();
    content.heightInPixels = SurfaceHeight();
    content.displayDensity = m_displayDensity;
    content.backdrop = ToColor(shell::AppColors::GetColor(QStringLiteral("WizardBackground")));
    if (!m_viewModel)
        return content;
    content.paintMatrix = PaintMatrix();
    content.sheetWidth = m_viewModel->SvgCanvasWidth();
    content.sheetHeight = m_viewModel->SvgCanvasHeight();
    const core::IPreferences* preferences = m_viewModel->Preferences();
    content.sheet = PreferenceColor(preferences, "BackgroundColor", "#FFFFFFFF");
    content.gridVisible = preferences ? preferences->Get(QStringLiteral("IsGridVisible"), true) : true;
    content.gridColor = PreferenceColor(preferences, "GridColor", "#7092BE");
    content.gridSize =
        static_cast<float>(preferences ? preferences->Get(QStringLiteral("GridSizeInMm"), 10.0) : 10.0);
    content.gridElementOutside = m_viewModel->IsGridElementOutside();
    if (document::ICraftingDocument* document = m_viewModel->CraftingDocument()) {
        if (cloneDocument)
            content.document = document->Clone();
        else
            content.document = std::shared_ptr<document::ICraftingDocument>(document, [](auto*) {});
    }
    return content;
}

void EditorCanvasController::Paint(gfx::Canvas& canvas) {
    if (!m_viewModel)
        return;
    m_viewModel->SetDrawBounds(QRect(0, 0, SurfaceWidth(), SurfaceHeight()));
    if (m_viewModel->DrawMatrix() == gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0)) {
        QTimer::singleShot(5, this, [this] { ZoomToCanvas(); });
        return;
    }
    EditorCanvasLayers::Draw(canvas, Content(false));
    DrawSelectionRectangle(canvas);
}

void EditorCanvasController::DrawSelectionRectangle(gfx::Canvas& canvas) {
    if (!m_selectionRectangle)
        return;
    const int saved = canvas.save();
    canvas.setMatrix(PaintMatrix());
    m_selectionRectangle->Paint(canvas);
    canvas.restoreToCount(saved);
}

void EditorCanvasController::SetGridElementsOutsideProperties() {
    if (!m_viewModel || !m_viewModel->CraftingDocument())
        return;
    const float w = m_viewModel->SvgCanvasWidth();
    const float h = m_viewModel->SvgCanvasHeight();
    const auto inside = [w, h](const std::optional<gfx::Rect>& r) {
        return !r || (static_cast<double>(r->left) >= 0 && static_cast<double>(r->top) >= 0 &&
                      static_cast<double>(w) >= r->right && static_cast<double>(h) >= r->bottom);
    };
    bool outside = false;
    bool selectedOutside = false;
    for (document::ICraftingDocumentElement* element : m_viewModel->CraftingDocument()->Elements()) {
        auto* leaf = dynamic_cast<document::ICraftingElementLeaf*>(element);
        if (!leaf ||
            document::CraftingElementTypeExtension::ElementTypeUsage(element) == document::CraftingUsage::guide)
            continue;
        const bool isInside = inside(leaf->TightTransformedBoundingRect());
        element->SetIsOutsideCanvas(!isInside);
        outside = outside || !isInside;
        selectedOutside = selectedOutside || (!isInside && element->IsSelected());
    }
    if (m_viewModel->IsGridElementOutside() != outside)
        m_viewModel->SetIsGridElementOutside(outside);
    if (m_selectionRectangle)
        m_selectionRectangle->SetIsOutside(selectedOutside);
}

const std::vector<OverlayShape>& EditorCanvasController::OverlayShapes() {
    OverlayKey key;
    if (m_selectionRectangle) {
        key = {m_boxGeneration, m_selectionRectangle->Matrix(), m_selectionRectangle->RotationAxisPoint(),
               m_selectionRectangle->IsOutside(), m_viewModel ? m_viewModel->DrawMatrix().getScaleX() : 1.0f};
    }
    if (!(key == m_overlayKey)) {
        m_overlayKey = key;
        m_overlay = m_selectionRectangle ? m_selectionRectangle->OverlayShapes() : std::vector<OverlayShape>{};
    }
    return m_overlay;
}

void EditorCanvasController::UpdateSelectionObjectsAndRedraw() {
    m_selectionRectangle.reset();
    ++m_boxGeneration;
    if (m_viewModel)
        m_viewModel->SetHasSelection(false);
    if (!m_viewModel || !m_viewModel->CraftingDocument())
        return;
    document::ICraftingDocument& document = *m_viewModel->CraftingDocument();
    const std::vector<document::ICraftingDocumentElement*> selected = document.SelectedObjectsAndGroups().toVector();
    if (selected.empty())
        return;
    if (selected.size() == 1) {
        m_selectionRectangle = SvgSelectionRectangle::CreateForSingleSelection(selected.front());
    } else {
        const auto [group, toBound] = CraftingExtensions::ElementsToDrawBoundedInSelectionBox(document);
        const std::vector<document::ICraftingDocumentElement*> objects = document.SelectedObjects().toVector();
        m_selectionRectangle =
            SvgSelectionRectangle::CreateForMultiOrGroupSelection(objects, toBound, group != nullptr);
    }
    m_selectionRectangle->SetRealWorldMmAsDocumentUnit(
        [this](float mm) { return mm * RealWorldMmAsDocumentUnit(); });
    m_viewModel->SetHasSelection(true);
    m_viewModel->SetTransformRotation(0);
    m_viewModel->SetSelectionSizeInMm(m_selectionRectangle->ScaleX() * m_selectionRectangle->OriginalWidthInDmm(),
                                      m_selectionRectangle->ScaleY() * m_selectionRectangle->OriginalHeightInDmm());
}

} // namespace editor
