#include "editor/canvas/ProjectPreviewItem.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingElementLeaf.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/canvas/CanvasTransformService.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"
#include "gfx/SvgPicture.h"
#include "shell/viewmodels/BindableBase.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace editor {

namespace {

using document::ICraftingDocument;
using document::ICraftingDocumentElement;

bool AllZero(const gfx::Matrix& m) {
    for (int i = 0; i < 9; ++i)
        if (m.get(i) != 0)
            return false;
    return true;
}

const gfx::Matrix Zero = gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0);

gfx::Color ToColor(const QColor& c) {
    const auto channel = [](float value) { return static_cast<gfx::Color>(value * 255) & 0xFF; };
    return channel(c.alphaF()) << 24 | channel(c.redF()) << 16 | channel(c.greenF()) << 8 | channel(c.blueF());
}

// The mat picture in its own units with its view box size.
struct MatPicture {
    gfx::Picture picture;
    float width = 0;
    float height = 0;
};

// What one frame draws; a worker runs it.
struct Frame {
    gfx::Matrix full;
    std::optional<gfx::Picture> mat;
    gfx::Matrix matMatrix;
    gfx::Color material = 0;
    float materialWidth = 0;
    float materialHeight = 0;
    bool canPrint = false;
    bool landscape = false;
    std::shared_ptr<ICraftingDocument> document;
    document::CraftingDocumentRGB materialRgb;
    float density = 1;
    std::optional<gfx::Picture> box;

    void operator()(gfx::Canvas& canvas) const {
        canvas.setMatrix(full);
        canvas.clear(0xFF9E9E9Eu);
        if (mat)
            canvas.drawPicture(*mat, &matMatrix);
        gfx::Paint fill(material);
        fill.setAntiAlias(true);
        canvas.drawRect(gfx::Rect::fromLTRB(0, 0, materialWidth, materialHeight), fill);
        if (canPrint) {
            DrawPrintBoundary(canvas);
            DrawPrintCornerMarkers(canvas);
        }
        if (document) {
            geometry::CanvasDrawParams params;
            params.IsAntialiased = true;
            params.MaterialColorToDraw = materialRgb;
            params.RemoveFillForCutPaths = true;
            params.MaterialSizeWidthInMm = materialWidth;
            const std::optional<gfx::Matrix> back = full.invert();
            const gfx::Matrix toDocument = back ? *back : Zero;
            geometry::CanvasDrawParamsExtensions::SetupUnitConversion(
                params, [toDocument](gfx::Point p) { return toDocument.mapPoint(p); }, density);
            for (const document::CraftingUsage usage : {document::CraftingUsage::printing, document::CraftingUsage::cutting}) {
                params.UsageToDraw = usage;
                canvas.setMatrix(full);
                document->Draw(canvas, params);
            }
        }
        if (box) {
            canvas.resetMatrix();
            canvas.drawPicture(*box);
        }
    }

    void DrawPrintBoundary(gfx::Canvas& canvas) const {
        gfx::Paint paint(0xFF808080u);
        paint.setStyle(gfx::Paint::Style::Stroke);
        paint.setStrokeWidth(1);
        paint.setAntiAlias(true);
        const float w = materialWidth - (landscape ? 50 : 40);
        const float h = materialHeight - (landscape ? 40 : 50);
        canvas.drawRect(gfx::Rect::fromXYWH(20, 20, w, h), paint);
    }

    void DrawPrintCornerMarkers(gfx::Canvas& canvas) const {
        gfx::Paint paint(0xFF000000u);
        paint.setStyle(gfx::Paint::Style::Stroke);
        paint.setStrokeWidth(1);
        paint.setAntiAlias(true);
        const float l = 10, t = 10;
        const float r = materialWidth - (landscape ? 20 : 10);
        const float b = materialHeight - (landscape ? 10 : 20);
        gfx::Path marks;
        marks.moveTo(l + 10, t).lineTo(l, t).lineTo(l, t + 10);
        marks.moveTo(r - 10, t).lineTo(r, t).lineTo(r, t + 10);
        marks.moveTo(l + 10, b).lineTo(l, b).lineTo(l, b - 10);
        marks.moveTo(r - 10, b).lineTo(r, b).lineTo(r, b - 10);
        canvas.drawPath(marks, paint);
        gfx::Path triangle;
        triangle.moveTo(l + 13, t).lineTo(l + 13, t + 3).lineTo(l + 16, t).close();
        gfx::Paint solid(0xFF000000u);
        solid.setAntiAlias(true);
        canvas.drawPath(triangle, solid);
    }
};

std::optional<MatPicture> DrawMat(const QString& name) {
    QFile file(QStringLiteral(":/crafting/") + name + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    static const QRegularExpression viewBox(
        QStringLiteral(R"(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")"));
    const QRegularExpressionMatch match = viewBox.match(QString::fromUtf8(text));
    if (!match.hasMatch())
        return std::nullopt;
    const float width = match.captured(1).toFloat();
    const float height = match.captured(2).toFloat();
    if (!(width > 108) || !(height > 108))
        return std::nullopt;
    std::optional<gfx::Picture> picture = gfx::renderSvgPicture(std::string_view(text.constData(), text.size()), width,
                                                                height, gfx::Matrix(),
                                                                gfx::Rect::fromLTRB(0, 0, width, height));
    if (!picture)
        return std::nullopt;
    return MatPicture{*picture, width, height};
}

// A mat is drawn once a run (on the window's thread): each drawing starts the SVG drawing program.
std::optional<MatPicture> LoadMat(const QString& name) {
    static std::map<QString, std::optional<MatPicture>> drawn;
    const auto it = drawn.find(name);
    if (it != drawn.end())
        return it->second;
    std::optional<MatPicture> mat = DrawMat(name);
    // One that failed (out of time on a busy machine) is drawn again next time.
    if (mat)
        drawn.emplace(name, mat);
    return mat;
}

} // namespace

ProjectPreviewItem::ProjectPreviewItem(QQuickItem* parent) : TouchCanvasView(parent) {
    _displayDensity = 1;
    _touchCanvasViewHandler.SetCanvasView(this);
    _touchCanvasViewHandler.SetDelegate(this);
    m_transform = std::make_shared<CanvasTransformService>();
}

ProjectPreviewItem::~ProjectPreviewItem() { WaitForWorker(); }

void ProjectPreviewItem::SetViewModelObject(QObject* viewModel) {
    SetViewModel(dynamic_cast<ICraftingProjectPreviewViewModel*>(viewModel), viewModel);
}

void ProjectPreviewItem::SetViewModel(ICraftingProjectPreviewViewModel* viewModel, QObject* object) {
    m_viewModel = viewModel;
    if (!FollowViewModel(object, viewModel ? viewModel->Notifier() : nullptr,
                         [this](const QString& name) { OnViewModelPropertyChanged(name); }))
        return;
    if (m_viewModel) {
        BumpViewModelHasSelection();
        if (!m_viewModel->CraftingMatImage().isEmpty())
            LoadSvg(m_viewModel->CraftingMatImage());
    }
    emit viewModelChanged();
    Repaint();
}

ICraftingProjectPreviewViewModel* ProjectPreviewItem::ViewModel() const {
    return FollowedViewModel() ? m_viewModel : nullptr;
}

void ProjectPreviewItem::SetSelectionRectangle(std::unique_ptr<SvgSelectionRectangle> box) {
    _selectionRectangle = std::move(box);
    BumpViewModelHasSelection();
    Repaint();
}

void ProjectPreviewItem::BumpViewModelHasSelection() {
    if (ICraftingProjectPreviewViewModel* vm = ViewModel())
        vm->SetHasSelection(_selectionRectangle != nullptr);
}

void ProjectPreviewItem::OnViewModelPropertyChanged(const QString& name) {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    if (name == QLatin1String("PreviewZoomCounter")) {
        ZoomToCanvas();
    } else if (name == QLatin1String("PreviewRedrawCounter")) {
        Repaint();
    } else if (name == QLatin1String("PreviewResetSelectionCounter")) {
        if (IsManualModeEnabled())
            SelectFirstShape();
        else
            DeselectShape();
    } else if (name == QLatin1String("CraftingMatImage")) {
        svgCraftingMat.reset();
        if (!vm->CraftingMatImage().isEmpty())
            LoadSvg(vm->CraftingMatImage());
    } else if (name == QLatin1String("ZoomByPercentage")) {
        OnZoom(vm->ZoomByPercentage());
        Repaint();
    }
}

void ProjectPreviewItem::SwitchFlipForReverseCuttingToggled() {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    vm->IncrementPreviewResetSelectionCounter();
    vm->BumpPrintElements();
    vm->IncrementPreviewRedrawCounter();
}

void ProjectPreviewItem::LoadSvg(const QString& name) {
    svgCraftingMat.reset();
    m_matSize = {};
    if (std::optional<MatPicture> mat = LoadMat(name)) {
        svgCraftingMat = mat->picture;
        m_matSize = {mat->width, mat->height};
    }
    Repaint();
}

gfx::Matrix ProjectPreviewItem::CalculateMatrix(float viewWidth, float viewHeight, float matWidth, float matHeight,
                                                const gfx::Matrix& drawMatrix) {
    return gfx::Matrix::then(gfx::Matrix::translate((viewWidth - matWidth) / 2, (viewHeight - matHeight) / 2),
                             drawMatrix);
}

gfx::Matrix ProjectPreviewItem::FullMatrix() const {
    const ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return {};
    return CalculateMatrix(static_cast<float>(width() * Density()), static_cast<float>(height() * Density()),
                           vm->CraftingMatWidthInMm(), vm->CraftingMatHeightInMm(), vm->DrawMatrix());
}

gfx::Rect ProjectPreviewItem::CalculateZoomCanvasRectangle() const {
    return gfx::Rect::fromXYWH(0, 0, static_cast<float>(width()), static_cast<float>(height()));
}

void ProjectPreviewItem::ZoomToCanvas() {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    const float w = vm->CraftingMatWidthInMm(), h = vm->CraftingMatHeightInMm();
    UpdateZoom(gfx::Rect::fromXYWH(0, 0, w, h), CalculateZoomCanvasRectangle(), 5, {w / 2, h / 2});
}

void ProjectPreviewItem::UpdateZoom(gfx::Rect selected, gfx::Rect canvasRectangle, float paddingInMm,
                                    gfx::Point documentCentre) {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm || selected.width() <= 0 || selected.height() <= 0)
        return;
    const float d = _displayDensity = Density();
    const float p = (2 * paddingInMm / 25.4f) * 160 * d;
    const float s = std::min((canvasRectangle.width() * d - p) / selected.width(),
                             (canvasRectangle.height() * d - p) / selected.height());
    if (!(s > 0))
        return;
    gfx::Matrix draw = gfx::Matrix::scale(s, s);
    const gfx::Matrix full = CalculateMatrix(canvasRectangle.width() * d, canvasRectangle.height() * d,
                                             vm->CraftingMatWidthInMm(), vm->CraftingMatHeightInMm(), draw);
    const gfx::Point centre = full.mapPoint(documentCentre);
    draw.postTranslate(canvasRectangle.centerX() * d - centre.x, canvasRectangle.centerY() * d - centre.y);
    vm->SetDrawMatrix(draw);
    Repaint();
}

void ProjectPreviewItem::OnZoom(float percentage) {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    const float w = static_cast<float>(width() * Density()), h = static_cast<float>(height() * Density());
    const std::optional<gfx::Matrix> back = FullMatrix().invert();
    const gfx::Point under = (back ? *back : Zero).mapXY(w / 2, h / 2);
    gfx::Matrix draw = vm->DrawMatrix();
    draw.postScale(percentage / 100, percentage / 100);
    const gfx::Point moved =
        CalculateMatrix(w, h, vm->CraftingMatWidthInMm(), vm->CraftingMatHeightInMm(), draw).mapPoint(under);
    draw.postTranslate(w / 2 - moved.x, h / 2 - moved.y);
    vm->SetDrawMatrix(draw);
}

std::function<float(float)> ProjectPreviewItem::RealWorldMmAsDocumentUnit() {
    std::weak_ptr<int> alive = m_alive;
    QPointer<QObject> object = FollowedViewModel();
    return [this, alive, object](float x) {
        if (!alive.lock() || !object || !ViewModel())
            return x;
        return x * Density() * 160 / 25.4f / ViewModel()->DrawMatrix().getScaleX();
    };
}

bool ProjectPreviewItem::IsManualModeEnabled() const {
    const ICraftingProjectPreviewViewModel* vm = ViewModel();
    return vm && vm->ManualSwitch() && vm->ArrangeCutPieces() == 0;
}

bool ProjectPreviewItem::ColoursAreEquivalent(document::CraftingDocumentRGB documentColor, const QColor& color) {
    return std::abs(documentColor.r - color.redF() * 255) < 0.8 && std::abs(documentColor.g - color.greenF() * 255) < 0.8 &&
           std::abs(documentColor.b - color.blueF() * 255) < 0.8;
}

namespace {

document::CraftingExtensions::LeafPredicate InMaterial(const QColor& material) {
    return [material](const document::ICraftingElementLeaf& leaf) {
        const auto* element = dynamic_cast<const ICraftingDocumentElement*>(&leaf);
        return element && ProjectPreviewItem::ColoursAreEquivalent(
                              document::CraftingElementTypeExtension::MaterialColor(
                                  const_cast<ICraftingDocumentElement*>(element)),
                              material);
    };
}

} // namespace

ICraftingDocumentElement* ProjectPreviewItem::FindLeafOrAttachedGroupByClickPoint(
    ICraftingDocument& document, gfx::Point ptDocument, const std::function<float(float)>& toDoc) {
    const ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return nullptr;
    ICraftingDocumentElement* hit = document::CraftingExtensions::HitTest(
        document.RootElement(), ptDocument, toDoc(1.0f), InMaterial(vm->SelectedMaterialColor()));
    if (hit && hit->Parent() && document::CraftingElementTypeExtension::IsAttachedGroupType(hit->Parent()))
        return hit->Parent();
    return hit;
}

ICraftingDocumentElement* ProjectPreviewItem::FindFirstLeafInMaterial(ICraftingDocument& document) {
    const ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return nullptr;
    return document::CraftingExtensions::GetFirstElementInColor(document.RootElement(),
                                                                 InMaterial(vm->SelectedMaterialColor()));
}

void ProjectPreviewItem::SelectAlone(ICraftingDocument& document, ICraftingDocumentElement* element) {
    document.SetSelectedElement(element, false);
    const std::vector<ICraftingDocumentElement*> selected = document.SelectedObjectsAndGroups().toVector();
    std::unique_ptr<SvgSelectionRectangle> box;
    if (selected.size() == 1) {
        box = SvgSelectionRectangle::CreateForSingleSelection(selected.front());
    } else if (selected.size() > 1) {
        const auto [group, toBound] = document::CraftingExtensions::ElementsToDrawBoundedInSelectionBox(document);
        const std::vector<ICraftingDocumentElement*> objects = document.SelectedObjects().toVector();
        box = SvgSelectionRectangle::CreateForMultiOrGroupSelection(objects, toBound, group != nullptr);
    }
    if (box) {
        box->SetRealWorldMmAsDocumentUnit(RealWorldMmAsDocumentUnit());
        // Pieces can be moved and turned here, not resized.
        box->HideScaleHandlers();
    }
    SetSelectionRectangle(std::move(box));
}

void ProjectPreviewItem::SelectFirstShape() {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    const std::shared_ptr<ICraftingDocument> document = vm ? vm->CurrentCraftingDocument() : nullptr;
    if (!document)
        return;
    ICraftingDocumentElement* first = FindFirstLeafInMaterial(*document);
    if (first && IsManualModeEnabled())
        SelectAlone(*document, first);
    else
        DeselectShape();
}

void ProjectPreviewItem::DeselectShape() {
    if (ICraftingProjectPreviewViewModel* vm = ViewModel())
        if (const std::shared_ptr<ICraftingDocument> document = vm->CurrentCraftingDocument())
            document->SetSelectedNone();
    SetSelectionRectangle(nullptr);
}

std::function<void(gfx::Canvas&)> ProjectPreviewItem::MakePainter(int width, int height, gfx::Matrix& fullMatrix) {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return {};
    Frame frame;
    frame.full = fullMatrix = CalculateMatrix(static_cast<float>(width), static_cast<float>(height),
                                              vm->CraftingMatWidthInMm(), vm->CraftingMatHeightInMm(),
                                              vm->DrawMatrix());
    if (svgCraftingMat) {
        frame.mat = svgCraftingMat;
        frame.matMatrix = gfx::Matrix::then(gfx::Matrix::scale(vm->CraftingMatWidthInMm() / (m_matSize.first - 108),
                                                               vm->CraftingMatHeightInMm() / (m_matSize.second - 108)),
                                            gfx::Matrix::translate(-19.05f, -19.05f));
    }
    frame.material = ToColor(vm->SelectedMaterialColor());
    frame.materialWidth = vm->MaterialSizeWidthInMm();
    frame.materialHeight = vm->MaterialSizeHeightInMm();
    frame.canPrint = vm->CanPrint();
    frame.landscape =
        vm->SelectedMaterialSizeKey().value_or(QStringLiteral("custom")).endsWith(QLatin1String("-landscape"));
    if (const std::shared_ptr<ICraftingDocument> document = vm->CurrentCraftingDocument())
        frame.document = document->Clone();
    const QColor material = vm->SelectedMaterialColor();
    frame.materialRgb = {static_cast<std::uint8_t>(material.redF() * 255),
                         static_cast<std::uint8_t>(material.greenF() * 255),
                         static_cast<std::uint8_t>(material.blueF() * 255)};
    frame.density = _displayDensity;
    if (_selectionRectangle) {
        gfx::PictureRecorder recorder;
        gfx::Canvas& canvas = recorder.beginRecording(
            gfx::Rect::fromLTRB(0, 0, static_cast<float>(width), static_cast<float>(height)));
        canvas.setMatrix(frame.full);
        _selectionRectangle->Paint(canvas);
        frame.box = recorder.finishRecordingAsPicture();
    }
    return frame;
}

void ProjectPreviewItem::OnPaintSurface(PaintSurfaceEventArgs& args) {
    _displayDensity = args.Density;
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    if (AllZero(vm->DrawMatrix())) {
        if (!m_firstZoomPending) {
            m_firstZoomPending = true;
            QTimer::singleShot(ZoomDelayMs, Qt::PreciseTimer, this, [this] {
                m_firstZoomPending = false;
                ZoomToCanvas();
            });
        }
        return;
    }
    args.Painter = MakePainter(args.Width, args.Height, args.ViewMatrix);
}

void ProjectPreviewItem::InitCanvasViewDrawCoordToDocument(Sanitizer& sanitizer) {
    std::weak_ptr<int> alive = m_alive;
    sanitizer.CanvasViewDrawCoordToDocument = [this, alive](gfx::Point p) {
        const ICraftingProjectPreviewViewModel* vm = alive.lock() ? ViewModel() : nullptr;
        if (!vm)
            return p;
        const std::optional<gfx::Matrix> back = vm->DrawMatrix().invert();
        const gfx::Point q = (back ? *back : Zero).mapPoint(p);
        return gfx::Point{q.x - (SurfaceWidth() - vm->CraftingMatWidthInMm()) / 2,
                          q.y - (SurfaceHeight() - vm->CraftingMatHeightInMm()) / 2};
    };
}

void ProjectPreviewItem::OnOneFingerTap(Sanitizer&, CraftingTouchState&, const geometry::TouchPointsVector& point) {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    const std::shared_ptr<ICraftingDocument> document = vm ? vm->CurrentCraftingDocument() : nullptr;
    if (!document)
        return;
    ICraftingDocumentElement* hit =
        FindLeafOrAttachedGroupByClickPoint(*document, point.ptDocument, RealWorldMmAsDocumentUnit());
    if (hit && IsManualModeEnabled()) {
        SelectAlone(*document, hit);
        return;
    }
    const bool onTurning = _selectionRectangle && (_selectionRectangle->HitRotationAxisTest(point.ptDocument) ||
                                                   _selectionRectangle->HitRotationHandleTest(point.ptDocument));
    if (!onTurning)
        DeselectShape();
}

bool ProjectPreviewItem::HandleFirstTouchPressedForSelection(gfx::Point point, CraftingTouchState& state) {
    state.TouchType.reset();
    state.RectCorner.reset();
    if (!_selectionRectangle)
        return false;
    if (const std::optional<PathHandleType> corner = _selectionRectangle->HitCornerTest(point)) {
        state.TouchType = TouchType::scale;
        state.RectCorner = corner;
    } else if (_selectionRectangle->HitRotationHandleTest(point)) {
        state.TouchType = TouchType::rotation;
    } else if (_selectionRectangle->HitTest(point)) {
        state.TouchType = TouchType::translate;
    } else {
        return false;
    }
    return true;
}

void ProjectPreviewItem::OnFirstTouchMovedEvent(Sanitizer&, CraftingTouchState& state,
                                                const std::vector<geometry::TouchPointsVector>& points) {
    if (points.size() != 1)
        return;
    const gfx::Point point = points.front().ptDocument;
    state.HasCapturedTracker = HandleFirstTouchPressedForSelection(point, state);
    if (state.HasCapturedTracker) {
        state.TouchPoint = point;
        state.SweptAngle = _selectionRectangle->RotationInRadians();
    }
}

void ProjectPreviewItem::Pan(float dx, float dy) {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    gfx::Matrix draw = vm->DrawMatrix();
    const float s = draw.getScaleX();
    draw.postTranslate(s * dx, s * dy);
    vm->SetDrawMatrix(draw);
    Repaint();
}

void ProjectPreviewItem::OnOneFingerDelta(Sanitizer&, CraftingTouchState& state, float dx, float dy,
                                          gfx::Point ptDocument) {
    if (!_selectionRectangle || !state.HasCapturedTracker) {
        Pan(dx, dy);
        return;
    }
    if (!IsManualModeEnabled())
        return;
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    const std::shared_ptr<ICraftingDocument> document = vm ? vm->CurrentCraftingDocument() : nullptr;
    if (!document || !m_transform)
        return;
    const gfx::Point next{state.TouchPoint.x + dx, state.TouchPoint.y + dy};
    const std::vector<ICraftingDocumentElement*> selected = document->SelectedObjects().toVector();
    if (m_transform->ApplySelectionTransform(_selectionRectangle.get(), selected, state, dx, dy, next, ptDocument) ==
        ApplySelectionTransformResult::rejectedPoint)
        return;
    if (state.TouchType == TouchType::translate) {
        _selectionRectangle->Translation.x += dx;
        _selectionRectangle->Translation.y += dy;
    }
    Repaint();
    state.TouchPoint = next;
}

void ProjectPreviewItem::OnTwoFingerPan(Sanitizer&, geometry::XY step) { Pan(step.X, step.Y); }

void ProjectPreviewItem::OnTwoFingerPinch(Sanitizer&, float scale, gfx::Point pivotView) {
    ICraftingProjectPreviewViewModel* vm = ViewModel();
    if (!vm)
        return;
    gfx::Matrix draw = vm->DrawMatrix();
    draw.postConcat(gfx::Matrix::scale(scale, scale, pivotView.x, pivotView.y));
    vm->SetDrawMatrix(draw);
    Repaint();
}

void ProjectPreviewItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    TouchCanvasView::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    const int counter = ++_zoomToCanvasInSizingCounter;
    QTimer::singleShot(ZoomDelayMs, Qt::PreciseTimer, this, [this, counter] {
        if (counter != _zoomToCanvasInSizingCounter)
            return;
        ++m_sizeZooms;
        ZoomToCanvas();
    });
}

} // namespace editor
