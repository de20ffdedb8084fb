// The transform panel: typed sizes, percentages and rotation handed to the
// page's selection box after a 200 ms pause, flips and quarter turns, and the
// arrow-key move. Each applied change is one undo entry.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "geometry/canvas/MathsHelpers.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"

#include <QTimer>

#include <cmath>
#include <numbers>

namespace editor {

namespace {

constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double RadiansPerDegree = 0.017453292519943295;
constexpr int DebounceMs = 200;

// One decimal, halves to even (the default rounding mode).
double OneDecimal(double value) { return std::nearbyint(value * 10) / 10; }

} // namespace

bool CraftingMachineCanvasPageViewModel::IsGoodNumber(double value) { return std::isfinite(value); }

void CraftingMachineCanvasPageViewModel::SetSelectionWidthInMm(double value) {
    SetProperty(m_selectionWidthInMm, value, &CraftingMachineCanvasPageViewModel::SelectionWidthInMmChanged);
}

void CraftingMachineCanvasPageViewModel::SetSelectionHeightInMm(double value) {
    SetProperty(m_selectionHeightInMm, value, &CraftingMachineCanvasPageViewModel::SelectionHeightInMmChanged);
}

void CraftingMachineCanvasPageViewModel::SetSelectionSizeInMm(double width, double height) {
    SetSelectionWidthInMm(width);
    SetSelectionHeightInMm(height);
}

void CraftingMachineCanvasPageViewModel::SetSelectionWidthPercentage(double value) {
    SetProperty(m_selectionWidthPercentage, value,
                &CraftingMachineCanvasPageViewModel::SelectionWidthPercentageChanged);
}

void CraftingMachineCanvasPageViewModel::SetSelectionHeightPercentage(double value) {
    SetProperty(m_selectionHeightPercentage, value,
                &CraftingMachineCanvasPageViewModel::SelectionHeightPercentageChanged);
}

void CraftingMachineCanvasPageViewModel::SetTransformRotation(double degrees) {
    SetProperty(m_transformRotation, degrees, &CraftingMachineCanvasPageViewModel::TransformRotationChanged);
}

void CraftingMachineCanvasPageViewModel::SetTransformLockProportions(bool value) {
    SetProperty(m_transformLockProportions, value,
                &CraftingMachineCanvasPageViewModel::TransformLockProportionsChanged);
}

void CraftingMachineCanvasPageViewModel::SetCanResize(bool value) {
    SetProperty(m_canResize, value, &CraftingMachineCanvasPageViewModel::CanResizeChanged);
}

void CraftingMachineCanvasPageViewModel::SetCanTransformLockProportions(bool value) {
    SetProperty(m_canTransformLockProportions, value,
                &CraftingMachineCanvasPageViewModel::CanTransformLockProportionsChanged);
}

bool CraftingMachineCanvasPageViewModel::EffectiveTransformLockProportions() const {
    // A flat selection (a straight line) cannot keep its proportions.
    if (std::abs(m_selectionWidthInMm) <= toleranceForDimensionScaling ||
        std::abs(m_selectionHeightInMm) <= toleranceForDimensionScaling)
        return false;
    return m_transformLockProportions;
}

SvgSelectionRectangle* CraftingMachineCanvasPageViewModel::SelectionBox() const {
    ICanvasPage* page = CanvasPage();
    return page ? page->SelectionRectangle() : nullptr;
}

bool CraftingMachineCanvasPageViewModel::BeginSelectionBoxEdit(SvgSelectionRectangle& box) {
    if (!m_document)
        return false;
    m_document->MakeAddPreUndoFunction()();
    m_document->CloneElementsBeforeMutation();
    // The box still names the elements the clone retired.
    box.ReplaceSelection(document::CraftingExtensions::ElementsToDrawBoundedInSelectionBox(*m_document).second);
    return true;
}

void CraftingMachineCanvasPageViewModel::EndSelectionBoxEdit() {
    if (ICanvasPage* page = CanvasPage())
        page->InvalidateSurface();
    BumpSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::OnFlipGeneric(const std::function<gfx::Matrix(gfx::Point)>& makeFlip,
                                                       const std::function<double(double)>& newRotation) {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box || !m_document)
        return;
    const gfx::Rect bounds = box->Bounds();
    const gfx::Point centre{bounds.left + (bounds.right - bounds.left) * 0.5f,
                            bounds.top + (bounds.bottom - bounds.top) * 0.5f};
    const std::optional<gfx::Matrix> inverse = box->Matrix().invert();
    if (!inverse)
        return;
    const gfx::Point centreInBox = inverse->mapPoint(centre);
    m_document->MakeAddPreUndoFunction()();
    m_document->CloneElementsBeforeMutation();
    const gfx::Matrix flip = makeFlip(centre);
    for (document::ICraftingDocumentElement* element : m_document->SelectedObjects().toVector())
        TransformElement(element, flip);
    const double rotation = static_cast<double>(box->RotationInRadians()) * DegreesPerRadian;
    box->AdjustRotation(static_cast<float>((newRotation(rotation) - rotation) / DegreesPerRadian));
    const gfx::Point moved = box->Matrix().mapPoint(centreInBox);
    box->AdjustTranslate(centre.x - moved.x, centre.y - moved.y);
    SetTransformRotation(OneDecimal(static_cast<double>(box->RotationInRadians()) * DegreesPerRadian));
    box->ReplaceSelection(document::CraftingExtensions::ElementsToDrawBoundedInSelectionBox(*m_document).second);
    // The same box stays: only the drawing changes.
    BumpSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::OnFlipUpDown() {
    OnFlipGeneric(
        [](gfx::Point c) {
            return gfx::Matrix::translate(0, c.y) * gfx::Matrix::scale(1, -1) * gfx::Matrix::translate(0, -c.y);
        },
        [](double r) { return 180 - r; });
}

void CraftingMachineCanvasPageViewModel::OnFlipLeftRight() {
    OnFlipGeneric(
        [](gfx::Point c) {
            return gfx::Matrix::translate(c.x, 0) * gfx::Matrix::scale(-1, 1) * gfx::Matrix::translate(-c.x, 0);
        },
        [](double r) { return -r; });
}

void CraftingMachineCanvasPageViewModel::OnRotateN(double degrees) {
    namespace MathsHelpers = geometry::Embroidery::MathsHelpers;
    SetTransformRotation(MathsHelpers::CorrectAngleInRadiansToMinusPiPlusPiRange(
                             (m_transformRotation + degrees) * RadiansPerDegree, 1) /
                         RadiansPerDegree);
    OnTransformRotationChanged();
}

void CraftingMachineCanvasPageViewModel::OnTransformRotationChangedOnTimer() {
    const int counter = ++m_rotationDebounce;
    QTimer::singleShot(DebounceMs, Qt::PreciseTimer, this, [this, counter] {
        if (counter == m_rotationDebounce)
            OnTransformRotationChanged();
    });
}

void CraftingMachineCanvasPageViewModel::OnTransformRotationChanged() {
    const auto angle = static_cast<float>(m_transformRotation * std::numbers::pi / 180);
    SvgSelectionRectangle* box = SelectionBox();
    if (!box || angle == box->RotationInRadians() || !BeginSelectionBoxEdit(*box))
        return;
    CanvasPage()->OnSetRotationFromPanel(box, angle);
    EndSelectionBoxEdit();
}

void CraftingMachineCanvasPageViewModel::OnSelectedWidthChangeOnTimer(double value) {
    OnSelectedSideChangeOnTimer(value, false);
}

void CraftingMachineCanvasPageViewModel::OnSelectedHeightChangeOnTimer(double value) {
    OnSelectedSideChangeOnTimer(value, true);
}

void CraftingMachineCanvasPageViewModel::OnSelectedSideChangeOnTimer(double value, bool isHeightNotWidth) {
    int& debounce = isHeightNotWidth ? m_heightDebounce : m_widthDebounce;
    const int counter = ++debounce;
    if (m_transformLockProportions) {
        UpdateOtherSelectedDimensionControl(value, isHeightNotWidth);
    } else {
        const auto [width, height] = CalculateUpdatedWidthHeightPercentages();
        SetSelectionWidthPercentage(width);
        SetSelectionHeightPercentage(height);
    }
    QTimer::singleShot(DebounceMs, Qt::PreciseTimer, this, [this, counter, value, isHeightNotWidth, &debounce] {
        if (counter != debounce)
            return;
        if (isHeightNotWidth)
            OnSelectedHeightChanged(static_cast<float>(value));
        else
            OnSelectedWidthChanged(static_cast<float>(value));
    });
}

void CraftingMachineCanvasPageViewModel::OnSelectedWidthChanged(float value) { OnSelectedSideChanged(value, false); }

void CraftingMachineCanvasPageViewModel::OnSelectedHeightChanged(float value) { OnSelectedSideChanged(value, true); }

void CraftingMachineCanvasPageViewModel::OnSelectedSideChanged(float value, bool isHeightNotWidth) {
    if (m_transformLockProportions) {
        OnSelectedWidthHeightChangedProportionally(value, isHeightNotWidth);
        return;
    }
    SvgSelectionRectangle* box = SelectionBox();
    if (!box || value == (isHeightNotWidth ? box->HeightInDmm() : box->WidthInDmm()) || !BeginSelectionBoxEdit(*box))
        return;
    CanvasPage()->OnSetWidthOrHeightFromPanel(box, value, isHeightNotWidth ? WH::height : WH::width);
    EndSelectionBoxEdit();
}

void CraftingMachineCanvasPageViewModel::OnSelectedWidthHeightChangedProportionally(float value,
                                                                                   bool isHeightNotWidth) {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box)
        return;
    const float w = box->WidthInDmm();
    const float h = box->HeightInDmm();
    const auto tolerance = static_cast<float>(toleranceForDimensionScaling);
    // A flat side stays as it is instead of dividing by zero.
    const float width = isHeightNotWidth ? (std::abs(h) > tolerance ? w * value / h : w) : value;
    const float height = isHeightNotWidth ? value : (std::abs(w) > tolerance ? h * value / w : h);
    if ((width == w && height == h) || !BeginSelectionBoxEdit(*box))
        return;
    ICanvasPage* page = CanvasPage();
    if (isHeightNotWidth) {
        page->OnSetWidthOrHeightFromPanel(box, height, WH::height);
        page->OnSetWidthOrHeightFromPanel(box, width, WH::width);
        SetSelectionWidthInMm(width);
    } else {
        page->OnSetWidthOrHeightFromPanel(box, width, WH::width);
        page->OnSetWidthOrHeightFromPanel(box, height, WH::height);
        SetSelectionHeightInMm(height);
    }
    EndSelectionBoxEdit();
}

void CraftingMachineCanvasPageViewModel::UpdateOtherSelectedDimensionControl(double value,
                                                                            bool dimensionIsHeightNotWidth) {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box)
        return;
    const double width = static_cast<double>(box->OriginalRect().width() * box->ScaleX());
    const double height = static_cast<double>(box->OriginalRect().height() * box->ScaleY());
    if (dimensionIsHeightNotWidth && std::abs(height) >= toleranceForDimensionScaling)
        SetSelectionWidthInMm(width * value / height);
    else if (!dimensionIsHeightNotWidth && std::abs(width) >= toleranceForDimensionScaling)
        SetSelectionHeightInMm(height * value / width);
    const auto [widthPercentage, heightPercentage] = CalculateUpdatedWidthHeightPercentages();
    if (IsGoodNumber(widthPercentage))
        SetSelectionWidthPercentage(widthPercentage);
    if (IsGoodNumber(heightPercentage))
        SetSelectionHeightPercentage(heightPercentage);
}

std::pair<double, double> CraftingMachineCanvasPageViewModel::CalculateUpdatedWidthHeightPercentages() const {
    const auto percentage = [](double size, float base) {
        const double ratio = std::abs(base) < toleranceForDimensionScaling ? 1.0 : size / static_cast<double>(base);
        return std::nearbyint(ratio * 1000) / 10;
    };
    return {percentage(m_selectionWidthInMm, m_percentageBaseWidth),
            percentage(m_selectionHeightInMm, m_percentageBaseHeight)};
}

void CraftingMachineCanvasPageViewModel::SetupSelectionPercentage() {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box)
        return;
    m_percentageBaseWidth = box->OriginalRect().width() * box->ScaleX();
    m_percentageBaseHeight = box->OriginalRect().height() * box->ScaleY();
    SetSelectionWidthPercentage(100);
    SetSelectionHeightPercentage(100);
}

void CraftingMachineCanvasPageViewModel::OnSelectionWidthPercentageChanged() { OnSelectionPercentageChanged(false); }

void CraftingMachineCanvasPageViewModel::OnSelectionHeightPercentageChanged() { OnSelectionPercentageChanged(true); }

void CraftingMachineCanvasPageViewModel::OnSelectionPercentageChanged(bool isHeightNotWidth) {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box)
        return;
    const double base = static_cast<double>(isHeightNotWidth ? m_percentageBaseHeight : m_percentageBaseWidth);
    const double typed = base * (isHeightNotWidth ? m_selectionHeightPercentage : m_selectionWidthPercentage) / 100;
    std::optional<double> other;
    if (m_transformLockProportions) {
        const auto w = static_cast<double>(box->WidthInDmm());
        const auto h = static_cast<double>(box->HeightInDmm());
        other = isHeightNotWidth ? w * typed / h : h * typed / w;
    }
    if (!IsGoodNumber(typed) || (other && !IsGoodNumber(*other)))
        return;
    if (isHeightNotWidth)
        ApplySelectionPercentageChange(other, typed);
    else
        ApplySelectionPercentageChange(typed, other);
    // The other percentage from the size reached, not copied from the typed one.
    const auto [widthPercentage, heightPercentage] = CalculateUpdatedWidthHeightPercentages();
    if (isHeightNotWidth)
        SetSelectionWidthPercentage(widthPercentage);
    else
        SetSelectionHeightPercentage(heightPercentage);
}

void CraftingMachineCanvasPageViewModel::ApplySelectionPercentageChange(std::optional<double> width,
                                                                       std::optional<double> height) {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box || !BeginSelectionBoxEdit(*box))
        return;
    ICanvasPage* page = CanvasPage();
    if (width) {
        page->OnSetWidthOrHeightFromPanel(box, static_cast<float>(*width), WH::width);
        SetSelectionWidthInMm(static_cast<float>(*width));
    }
    if (height) {
        page->OnSetWidthOrHeightFromPanel(box, static_cast<float>(*height), WH::height);
        SetSelectionHeightInMm(static_cast<float>(*height));
    }
    EndSelectionBoxEdit();
}

void CraftingMachineCanvasPageViewModel::OnMove(float x, float y) {
    // Nothing selected, or a right-hand panel taking the arrows: no entry.
    if (!m_document || shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected)
        return;
    if (m_document->SelectedObjects().begin() == m_document->SelectedObjects().end())
        return;
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    m_document->CloneElementsBeforeMutation();
    addUndo();
    for (document::ICraftingDocumentElement* element : m_document->SelectedObjects().toVector())
        TransformElement(element, gfx::Matrix::translate(x, y));
    // Once for the whole move: each bump rebuilds the box and checks every
    // element against the sheet, so one per element made a key press of a
    // large selection take seconds.
    BumpSelectedSvgElementCounter();
    BumpSvgElementCounter();
    if (ICanvasPage* page = CanvasPage())
        page->SetGridElementsOutsideProperties();
    Update_PopulateFilmstrip_SaveKYX();
}

bool CraftingMachineCanvasPageViewModel::TransformElement(document::ICraftingDocumentElement* element,
                                                          const gfx::Matrix& matrix) {
    return document::CraftingExtensions::TransformElement(element, matrix);
}

void CraftingMachineCanvasPageViewModel::OnSwapHeightAndWidth() {
    const float width = m_svgCanvasWidth;
    SetSvgCanvasWidth(m_svgCanvasHeight);
    SetSvgCanvasHeight(width);
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeCommand(std::function<void()> run) {
    return new shell::Command([run = std::move(run)](const QVariant&) { run(); }, {}, this);
}

shell::Command* CraftingMachineCanvasPageViewModel::FlipUpDownCommand() {
    return MakeCommand([this] { OnFlipUpDown(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::FlipLeftRightCommand() {
    return MakeCommand([this] { OnFlipLeftRight(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::Rotate45Command() {
    return MakeCommand([this] { OnRotate45(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::Rotate90Command() {
    return MakeCommand([this] { OnRotate90(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::SelectionWidthChangedCmd() {
    return MakeCommand([this] { OnSelectedWidthChangeOnTimer(m_selectionWidthInMm); });
}

shell::Command* CraftingMachineCanvasPageViewModel::SelectionHeightChangedCmd() {
    return MakeCommand([this] { OnSelectedHeightChangeOnTimer(m_selectionHeightInMm); });
}

shell::Command* CraftingMachineCanvasPageViewModel::SelectedWidthChangedCommand() {
    return MakeCommand([this] { OnSelectedWidthChangeOnTimer(static_cast<float>(m_selectionWidthInMm)); });
}

shell::Command* CraftingMachineCanvasPageViewModel::SelectedHeightChangedCommand() {
    return MakeCommand([this] { OnSelectedHeightChangeOnTimer(static_cast<float>(m_selectionHeightInMm)); });
}

shell::Command* CraftingMachineCanvasPageViewModel::SelectionWidthPercentageCmd() {
    return MakeCommand([this] { OnSelectionWidthPercentageChanged(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::SelectionHeightPercentageCmd() {
    return MakeCommand([this] { OnSelectionHeightPercentageChanged(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::SwapHeightAndWidthCommand() {
    return MakeCommand([this] { OnSwapHeightAndWidth(); });
}

} // namespace editor
