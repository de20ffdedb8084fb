// Taps and drags on the editor canvas: selection, moving, scaling and turning
// the selection, moving its rotation axis, and panning and pinching the view.
#include "editor/canvas/EditorCanvasController.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "geometry/canvas/MathsHelpers.h"
#include "shell/events/MessageCenter.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"

#include <QDebug>

#include <cmath>
#include <exception>
#include <numbers>

namespace editor {

using geometry::TouchPointsVector;
namespace CraftingExtensions = document::CraftingExtensions;

namespace {
bool IsBandMode(CraftingTouchMode mode) {
    return mode == CraftingTouchMode::zoomToRectangle || mode == CraftingTouchMode::boxSelect;
}
} // namespace

bool EditorCanvasController::IsScrollbar(std::optional<editor::TouchType> type, bool& vertical, bool& horizontal) {
    vertical = type == TouchType::scrollbarVertical;
    horizontal = type == TouchType::scrollbarHorizontal;
    return vertical || horizontal;
}

bool EditorCanvasController::IsScrollbarDrag() const {
    bool vertical = false, horizontal = false;
    return IsScrollbar(m_state.TouchType, vertical, horizontal);
}

void EditorCanvasController::ClearRubberBand() {
    if (m_viewModel)
        m_viewModel->ViewPanel()->zoomToRectanglePoints.reset();
}

void EditorCanvasController::InitializeTouchEventsSanitizer() {
    geometry::TouchEventsSanitizer& s = *m_sanitizer;
    s.CanvasViewDrawCoordToDocument = [this](gfx::Point view) {
        return m_viewModel ? m_viewModel->CanvasViewDrawCoordToDocument(view) : view;
    };
    s.OnOneFingerTap = [this](geometry::TouchEventsSanitizer&, const TouchPointsVector& point) {
        OnOneFingerTap(point);
    };
    s.OnFirstTouchMovedEvent = [this](geometry::TouchEventsSanitizer&, const std::vector<TouchPointsVector>& points) {
        OnFirstTouchMoved(points);
    };
    s.OnOneFingerDelta = [this](geometry::TouchEventsSanitizer&, float dx, float dy, gfx::Point ptDocument) {
        if (!m_viewModel)
            return;
        const CraftingTouchMode mode = m_viewModel->CraftingTouchMode();
        bool vertical = false, horizontal = false;
        if (IsScrollbar(m_state.TouchType, vertical, horizontal)) {
            if (auto params = ScrollbarDeltaHander(dx, dy, vertical, horizontal))
                *_scrollbarParams = *params;
        } else if (mode == CraftingTouchMode::default_) {
            OnOneFingerDeltaHandler_Default(dx, dy, ptDocument);
        } else if (mode == CraftingTouchMode::pan) {
            PanByDocumentStep(dx, dy);
        } else if (m_viewModel->ViewPanel()->zoomToRectanglePoints) {
            m_viewModel->ViewPanel()->zoomToRectanglePoints->second = ptDocument;
            InvalidateSurface();
        }
    };
    s.OnOneFingerEnd = [this](geometry::TouchEventsSanitizer&) { OnOneFingerEnd(); };
    s.OnTwoFingerPan = [this](geometry::TouchEventsSanitizer&, geometry::XY step) { OnTwoFingerPan(step); };
    s.OnTwoFingerPinch = [this](geometry::TouchEventsSanitizer&, float scale, gfx::Point pivot) {
        OnTwoFingerPinch(scale, pivot);
    };
    s.OnReleasedOrCancel = [this](geometry::TouchEventsSanitizer&, int maxTouches, bool) {
        // A second finger ends a zoom band: the gesture became a pan or pinch.
        if (m_viewModel && maxTouches > 1 && m_viewModel->CraftingTouchMode() == CraftingTouchMode::zoomToRectangle) {
            ClearRubberBand();
            InvalidateSurface();
        }
    };
}

void EditorCanvasController::OnTouch(const geometry::TouchEvent& event) {
    // The pass that maps view pixels to the document needs the surface's size.
    if (m_viewModel)
        m_viewModel->SetDrawBounds(QRect(0, 0, SurfaceWidth(), SurfaceHeight()));
    m_sanitizer->OnTouch(event);
}

void EditorCanvasController::OnOneFingerTap(const TouchPointsVector& point) {
    if (!m_viewModel || m_viewModel->IsContextMenuDisplayed())
        return;
    if (HitTestScrollbars(point.ptView, true))
        return;
    if (const std::optional<TouchType> track = HitTestScrollbars(point.ptView, false)) {
        PerformScrollTap(point.ptView, *track);
        return;
    }
    if (IsScrollbarDrag())
        return;
    if (m_viewModel->CraftingTouchMode() == CraftingTouchMode::zoomToRectangle) {
        OnZoom(110, point.ptDocument);
        ClearRubberBand();
        m_viewModel->SetCraftingTouchMode(CraftingTouchMode::default_);
        return;
    }
    if (m_viewModel->CraftingTouchMode() != CraftingTouchMode::default_)
        return;
    if (DetectHitOfSelectedObjectBoundaries(point.ptDocument))
        return;
    m_viewModel->SelectSvgElement(point.ptDocument, true);
}

void EditorCanvasController::MeasureSelectionBox() {
    // The box sizes its handles by the dip its latest paint measured; a press
    // may come before the frame at this zoom, so measure now.
    if (m_selectionRectangle)
        OverlayShapes();
}

bool EditorCanvasController::DetectHitOfSelectedObjectBoundaries(gfx::Point point) {
    MeasureSelectionBox();
    return m_selectionRectangle &&
           (m_selectionRectangle->HitCornerTest(point) || m_selectionRectangle->HitRotationAxisTest(point) ||
            m_selectionRectangle->HitRotationHandleTest(point));
}

void EditorCanvasController::OnFirstTouchMoved(const std::vector<TouchPointsVector>& points) {
    if (!m_viewModel)
        return;
    const CraftingTouchMode mode = m_viewModel->CraftingTouchMode();
    if (mode == CraftingTouchMode::pan) {
        m_state.AddPreUndo = [] {};
        return;
    }
    if (IsBandMode(mode)) {
        if (points.size() != 1)
            return;
        if (mode == CraftingTouchMode::boxSelect && !m_viewModel->IsMultipleSelection())
            m_viewModel->SelectNoneAndRefreshUI();
        const gfx::Point p = m_sanitizer->MostRecentPressedCoordinate.ptDocument;
        m_viewModel->ViewPanel()->zoomToRectanglePoints = std::pair{p, p};
        m_state.AddPreUndo = [] {};
        return;
    }
    OnFirstTouchMovedEventHandler_Default(m_sanitizer->MostRecentPressedCoordinate, points);
    m_state.SelectionChangeCount = 0;
    document::ICraftingDocument* document = m_viewModel->CraftingDocument();
    if (!document) {
        m_state.AddPreUndo = [] {};
        return;
    }
    m_draggingSelection = m_state.HasCapturedTracker &&
                          (m_state.TouchType == TouchType::translate || m_state.TouchType == TouchType::scale ||
                           m_state.TouchType == TouchType::rotation);
    m_state.AddPreUndo = document->MakeAddPreUndoFunction();
    // The captured state keeps the old elements; the drag works on copies.
    document->CloneElementsBeforeMutation();
    if (m_selectionRectangle)
        m_selectionRectangle->ReplaceSelection(
            CraftingExtensions::ElementsToDrawBoundedInSelectionBox(*document).second);
    m_viewModel->BumpSvgElementCounter();
}

void EditorCanvasController::OnFirstTouchMovedEventHandler_Default(std::optional<TouchPointsVector> mostRecent,
                                                                  const std::vector<TouchPointsVector>& points) {
    // Where the finger went down decides: the first move may already be off a thin thumb.
    if (mostRecent || !points.empty()) {
        const gfx::Point at = mostRecent ? mostRecent->ptView : points.front().ptView;
        if (const std::optional<TouchType> thumb = HitTestScrollbars(at, true)) {
            m_state.TouchType = thumb;
            return;
        }
    }
    std::optional<gfx::Point> start;
    if (mostRecent)
        start = mostRecent->ptDocument;
    else if (points.size() == 1)
        start = points.front().ptDocument;
    if (!start)
        return;
    std::optional<editor::TouchType> type;
    std::optional<PathHandleType> corner;
    if (HandleFirstTouchPressedForSelection(*start, type, corner)) {
        m_state.HasCapturedTracker = true;
        m_state.TouchType = type;
        m_state.TouchPoint = *start;
        m_state.RectCorner = corner;
        m_state.SweptAngle = m_selectionRectangle ? m_selectionRectangle->RotationInRadians() : 0;
    } else {
        m_state.TouchType = type;
        m_state.HasCapturedTracker = false;
    }
}

bool EditorCanvasController::HandleFirstTouchPressedForSelection(gfx::Point point,
                                                                 std::optional<editor::TouchType> &type,
                                                                 std::optional<PathHandleType> &corner) {
    type.reset();
    corner.reset();
    MeasureSelectionBox();
    if (!m_selectionRectangle) {
        if (m_viewModel->SelectSvgElement(point, false)) {
            type = TouchType::selectedOneNoMove;
            return true;
        }
        return false;
    }
    if (m_selectionRectangle->HitRotationAxisTest(point)) {
        type = TouchType::rotationAxis;
    } else if (const std::optional<PathHandleType> hit = m_selectionRectangle->HitCornerTest(point)) {
        type = TouchType::scale;
        corner = hit;
    } else if (m_selectionRectangle->HitRotationHandleTest(point)) {
        type = TouchType::rotation;
    } else if (m_selectionRectangle->HitTest(point)) {
        type = TouchType::translate;
    } else {
        return false;
    }
    return true;
}

void EditorCanvasController::OnOneFingerDeltaHandler_Default(float dx, float dy, gfx::Point ptDocument) {
    if (!m_state.HasCapturedTracker) {
        PanByDocumentStep(dx, dy);
        return;
    }
    if (!m_selectionRectangle)
        return;
    const gfx::Point next{m_state.TouchPoint.x + dx, m_state.TouchPoint.y + dy};
    if (ApplySelectionTransform(dx, dy, next, ptDocument) == ApplySelectionTransformResult::rejectedPoint)
        return;
    if (m_state.TouchType == TouchType::translate) {
        m_selectionRectangle->Translation.x += dx;
        m_selectionRectangle->Translation.y += dy;
    }
    InvalidateSurface();
    m_state.TouchPoint = next;
}

ApplySelectionTransformResult EditorCanvasController::ApplySelectionTransform(float dx, float dy, gfx::Point next,
                                                                               gfx::Point ptDocument) {
    document::ICraftingDocument* document = m_viewModel->CraftingDocument();
    if (!document || !m_state.TouchType)
        return ApplySelectionTransformResult::acceptedPoint;
    // The undo state goes in at the first step that really changes an element.
    const auto changing = [this] {
        if (++m_state.SelectionChangeCount == 1)
            m_state.AddPreUndo();
    };
    switch (*m_state.TouchType) {
    case TouchType::translate:
        if (dx == 0 && dy == 0)
            break;
        changing();
        for (document::ICraftingDocumentElement* element : document->SelectedObjects().toVector())
            CraftingExtensions::TranslateElement(element, dx, dy);
        break;
    case TouchType::scale: {
        if (!m_state.RectCorner)
            return ApplySelectionTransformResult::rejectedPoint;
        const SelectionBoxStep step = SelectionBoxTransform::ScaleFromCorner(
            *m_selectionRectangle, *m_state.RectCorner, m_state.TouchPoint, next,
            m_viewModel->Transform()->EffectiveTransformLockProportions());
        if (step.Result == ApplySelectionTransformResult::rejectedPoint)
            return step.Result;
        if (step.ElementTransform)
            changing();
        ApplyToSelectedElements(step.ElementTransform);
        m_viewModel->Transform()->SetSelectionSizeInMm(m_selectionRectangle->WidthInDmm(),
                                                       m_selectionRectangle->HeightInDmm());
        break;
    }
    case TouchType::rotation: {
        const SelectionBoxStep step =
            SelectionBoxTransform::RotateAboutAxis(*m_selectionRectangle, m_state.TouchPoint, next, m_state.SweptAngle);
        if (step.ElementTransform)
            changing();
        ApplyToSelectedElements(step.ElementTransform);
        const double degrees =
            geometry::Embroidery::MathsHelpers::CorrectAngleInRadiansToMinusPiPlusPiRange(
                m_selectionRectangle->RotationInRadians(), 1) * 180 / std::numbers::pi;
        m_viewModel->Transform()->SetTransformRotation(std::round(degrees * 10) / 10);
        break;
    }
    case TouchType::rotationAxis:
        m_selectionRectangle->SetRotationAxisPoint(ptDocument);
        break;
    default:
        break;
    }
    return ApplySelectionTransformResult::acceptedPoint;
}

void EditorCanvasController::ApplyToSelectedElements(const std::optional<gfx::Matrix>& elementTransform) {
    if (!elementTransform)
        return;
    for (document::ICraftingDocumentElement* element : m_viewModel->CraftingDocument()->SelectedObjects().toVector())
        CraftingExtensions::TransformElement(element, *elementTransform);
}

void EditorCanvasController::OnOneFingerEnd() {
    m_draggingSelection = false;
    if (!m_viewModel)
        return;
    const CraftingTouchMode mode = m_viewModel->CraftingTouchMode();
    if (IsScrollbarDrag()) {
        m_state.TouchType.reset();
    } else if (mode == CraftingTouchMode::pan) {
        return;
    } else if (IsBandMode(mode)) {
        OnRubberBandEnd(mode);
        return;
    }
    else if (m_state.HasCapturedTracker && m_state.TouchType == TouchType::translate)
        InvalidateSurface();
    m_viewModel->BumpSvgElementCounter();
    m_viewModel->Update_PopulateFilmstrip_SaveKYX();
}

void EditorCanvasController::OnRubberBandEnd(CraftingTouchMode mode) {
    if (const std::optional<gfx::Rect> r = m_viewModel->ViewPanel()->RectForZoomToRect()) {
        if (mode == CraftingTouchMode::zoomToRectangle) {
            // A band under 6 pixels both ways was meant as a tap.
            const float scale = m_viewModel->DrawMatrix().getScaleX();
            const float minimum = scale != 0 ? 6 * m_displayDensity / std::abs(scale) : 0;
            if (minimum > r->width() && minimum > r->height())
                OnZoom(110, {r->centerX(), r->top + r->height() * 0.5f});
            else
                ZoomToRectangle(*r);
        } else {
            InvalidateSurface();
            m_viewModel->SelectByRectangle(r->left, r->top, r->right, r->bottom);
        }
    }
    ClearRubberBand();
    m_viewModel->SetCraftingTouchMode(CraftingTouchMode::default_);
    InvalidateSurface();
}

void EditorCanvasController::OnTwoFingerPan(geometry::XY step) {
    if (!m_viewModel || IsScrollbarDrag())
        return;
    if (m_viewModel->CraftingTouchMode() == CraftingTouchMode::zoomToRectangle)
        ClearRubberBand();
    PanByDocumentStep(step.X, step.Y);
}

void EditorCanvasController::PanByDocumentStep(float dx, float dy) {
    if (!m_viewModel)
        return;
    const float s = m_viewModel->DrawMatrix().getScaleX();
    m_viewModel->SetDrawMatrix(gfx::Matrix::then(m_viewModel->DrawMatrix(), gfx::Matrix::translate(s * dx, s * dy)));
    UpdateScrollbarPosition();
    InvalidateSurface();
}

void EditorCanvasController::OnTwoFingerPinch(float scale, gfx::Point pivotView) {
    if (!m_viewModel || IsScrollbarDrag())
        return;
    if (IsBandMode(m_viewModel->CraftingTouchMode()))
        ClearRubberBand();
    const float k = ClampedFactor(m_viewModel->DrawMatrix().getScaleX(), scale);
    m_viewModel->SetDrawMatrix(
        gfx::Matrix::then(m_viewModel->DrawMatrix(), gfx::Matrix::scale(k, k, pivotView.x, pivotView.y)));
    UpdateScrollbarPosition();
    InvalidateSurface();
}

void EditorCanvasController::OnDoubleTapped() { OpenTextEditor(); }

void EditorCanvasController::OpenTextEditor() {
    if (!m_viewModel)
        return;
    CraftingToolbars& bars = *m_viewModel->Toolbars();
    ToolbarItems* item = CraftingToolbars::FindItem(bars.TopRightBarItemSource(), QLatin1String("EditButton"));
    try {
        if (shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected) {
            bars.OnTopRightBarSelectedCommand(item);
        } else if (m_isLetteringElementSelected) {
            bars.OnTopRightBarSelectedCommand(item);
            if (shell::MessageCenter* messages = m_viewModel->Messages()) {
                messages->Send(QStringLiteral("EnableTextEditor"), true);
                messages->Send(QStringLiteral("ScrollToTop"), true);
            }
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Text Editor DoubleClick Exception %1").arg(QString::fromUtf8(e.what()));
    }
}

} // namespace editor
