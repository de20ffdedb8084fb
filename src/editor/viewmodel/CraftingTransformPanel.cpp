// The transform panel: typed sizes, percentages and rotation handed to the
// page's selection box after a 200 ms pause, flips and quarter turns. Each
// applied change is one undo entry.
#include "editor/viewmodel/CraftingTransformPanel.h"

#include "document/ICraftingDocument.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "geometry/canvas/MathsHelpers.h"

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

CraftingTransformPanel::CraftingTransformPanel(CraftingMachineCanvasPageViewModel& page) : m_page(page) {}

bool CraftingTransformPanel::IsGoodNumber(double value) { return std::isfinite(value); }

void CraftingTransformPanel::SetSelectionWidthInMm(double value) {
    SetProperty(m_selectionWidthInMm, value, &CraftingTransformPanel::SelectionWidthInMmChanged);
}

void CraftingTransformPanel::SetSelectionHeightInMm(double value) {
    SetProperty(m_selectionHeightInMm, value, &CraftingTransformPanel::SelectionHeightInMmChanged);
}

void CraftingTransformPanel::SetSelectionSizeInMm(double width, double height) {
    SetSelectionWidthInMm(width);
    SetSelectionHeightInMm(height);
    // A handle's resize as much as a typed one: the percentages follow the size.
    ShowPercentagesOfSize();
}

void CraftingTransformPanel::ShowPercentagesOfSize() {
    const auto [widthPercentage, heightPercentage] = CalculateUpdatedWidthHeightPercentages();
    if (IsGoodNumber(widthPercentage))
        SetSelectionWidthPercentage(widthPercentage);
    if (IsGoodNumber(heightPercentage))
        SetSelectionHeightPercentage(heightPercentage);
}

void CraftingTransformPanel::SetSelectionWidthPercentage(double value) {
    SetProperty(m_selectionWidthPercentage, value, &CraftingTransformPanel::SelectionWidthPercentageChanged);
}

void CraftingTransformPanel::SetSelectionHeightPercentage(double value) {
    SetProperty(m_selectionHeightPercentage, value, &CraftingTransformPanel::SelectionHeightPercentageChanged);
}

void CraftingTransformPanel::SetTransformRotation(double degrees) {
    SetProperty(m_transformRotation, degrees, &CraftingTransformPanel::TransformRotationChanged);
}

void CraftingTransformPanel::SetTransformLockProportions(bool value) {
    SetProperty(m_transformLockProportions, value, &CraftingTransformPanel::TransformLockProportionsChanged);
}

void CraftingTransformPanel::SetCanResize(bool value) {
    SetProperty(m_canResize, value, &CraftingTransformPanel::CanResizeChanged);
}

void CraftingTransformPanel::SetCanTransformLockProportions(bool value) {
    SetProperty(m_canTransformLockProportions, value,
                &CraftingTransformPanel::CanTransformLockProportionsChanged);
}

bool CraftingTransformPanel::EffectiveTransformLockProportions() const {
    // A flat selection (a straight line) cannot keep its proportions.
    if (std::abs(m_selectionWidthInMm) <= toleranceForDimensionScaling ||
        std::abs(m_selectionHeightInMm) <= toleranceForDimensionScaling)
        return false;
    return m_transformLockProportions;
}

SvgSelectionRectangle* CraftingTransformPanel::SelectionBox() const {
    ICanvasPage* page = m_page.CanvasPage();
    return page ? page->SelectionRectangle() : nullptr;
}

void CraftingTransformPanel::EndSelectionBoxEdit() {
    if (ICanvasPage* page = m_page.CanvasPage())
        page->InvalidateSurface();
    m_page.BumpSvgElementCounter();
    m_page.Update_PopulateFilmstrip_SaveKYX();
}

void CraftingTransformPanel::OnFlipGeneric(const std::function<gfx::Matrix(gfx::Point)>& makeFlip,
                                           const std::function<double(double)>& newRotation) {
    SvgSelectionRectangle* box = SelectionBox();
    document::ICraftingDocument* document = m_page.CraftingDocument();
    if (!box || !document)
        return;
    const gfx::Rect bounds = box->Bounds();
    const gfx::Point centre{bounds.left + (bounds.right - bounds.left) * 0.5f,
                            bounds.top + (bounds.bottom - bounds.top) * 0.5f};
    const std::optional<gfx::Matrix> inverse = box->Matrix().invert();
    if (!inverse)
        return;
    const gfx::Point centreInBox = inverse->mapPoint(centre);
    m_page.BeginSelectionBoxEdit(*box);
    m_page.TransformSelectedElements(makeFlip(centre));
    const double rotation = static_cast<double>(box->RotationInRadians()) * DegreesPerRadian;
    box->AdjustRotation(static_cast<float>((newRotation(rotation) - rotation) / DegreesPerRadian));
    const gfx::Point moved = box->Matrix().mapPoint(centreInBox);
    box->AdjustTranslate(centre.x - moved.x, centre.y - moved.y);
    SetTransformRotation(OneDecimal(static_cast<double>(box->RotationInRadians()) * DegreesPerRadian));
    box->ReplaceSelection(document::CraftingExtensions::ElementsToDrawBoundedInSelectionBox(*document).second);
    // The same box stays: only the drawing changes.
    m_page.BumpSvgElementCounter();
    m_page.Update_PopulateFilmstrip_SaveKYX();
}

void CraftingTransformPanel::OnFlipUpDown() {
    OnFlipGeneric(
        [](gfx::Point c) {
            return gfx::Matrix::translate(0, c.y) * gfx::Matrix::scale(1, -1) * gfx::Matrix::translate(0, -c.y);
        },
        [](double r) { return 180 - r; });
}

void CraftingTransformPanel::OnFlipLeftRight() {
    OnFlipGeneric(
        [](gfx::Point c) {
            return gfx::Matrix::translate(c.x, 0) * gfx::Matrix::scale(-1, 1) * gfx::Matrix::translate(-c.x, 0);
        },
        [](double r) { return -r; });
}

void CraftingTransformPanel::OnRotateN(double degrees) {
    namespace MathsHelpers = geometry::Embroidery::MathsHelpers;
    SetTransformRotation(MathsHelpers::CorrectAngleInRadiansToMinusPiPlusPiRange(
                             (m_transformRotation + degrees) * RadiansPerDegree, 1) /
                         RadiansPerDegree);
    OnTransformRotationChanged();
}

void CraftingTransformPanel::OnTransformRotationChangedOnTimer() {
    const int counter = ++m_rotationDebounce;
    QTimer::singleShot(DebounceMs, Qt::PreciseTimer, this, [this, counter] {
        if (counter == m_rotationDebounce)
            OnTransformRotationChanged();
    });
}

void CraftingTransformPanel::OnTransformRotationChanged() {
    const auto angle = static_cast<float>(m_transformRotation * std::numbers::pi / 180);
    SvgSelectionRectangle* box = SelectionBox();
    if (!box || angle == box->RotationInRadians() || !m_page.BeginSelectionBoxEdit(*box))
        return;
    m_page.CanvasPage()->OnSetRotationFromPanel(box, angle);
    EndSelectionBoxEdit();
}

void CraftingTransformPanel::OnSelectedWidthChangeOnTimer(double value) {
    OnSelectedSideChangeOnTimer(value, false);
}

void CraftingTransformPanel::OnSelectedHeightChangeOnTimer(double value) {
    OnSelectedSideChangeOnTimer(value, true);
}

void CraftingTransformPanel::OnSelectedSideChangeOnTimer(double value, bool isHeightNotWidth) {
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

void CraftingTransformPanel::OnSelectedWidthChanged(float value) { OnSelectedSideChanged(value, false); }

void CraftingTransformPanel::OnSelectedHeightChanged(float value) { OnSelectedSideChanged(value, true); }

void CraftingTransformPanel::OnSelectedSideChanged(float value, bool isHeightNotWidth) {
    if (m_transformLockProportions) {
        OnSelectedWidthHeightChangedProportionally(value, isHeightNotWidth);
        return;
    }
    SvgSelectionRectangle* box = SelectionBox();
    if (!box || value == (isHeightNotWidth ? box->HeightInDmm() : box->WidthInDmm()) ||
        !m_page.BeginSelectionBoxEdit(*box))
        return;
    m_page.CanvasPage()->OnSetWidthOrHeightFromPanel(box, value, isHeightNotWidth ? WH::height : WH::width);
    EndSelectionBoxEdit();
}

void CraftingTransformPanel::OnSelectedWidthHeightChangedProportionally(float value, bool isHeightNotWidth) {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box)
        return;
    const float w = box->WidthInDmm();
    const float h = box->HeightInDmm();
    const auto tolerance = static_cast<float>(toleranceForDimensionScaling);
    // A flat side stays as it is instead of dividing by zero.
    const float width = isHeightNotWidth ? (std::abs(h) > tolerance ? w * value / h : w) : value;
    const float height = isHeightNotWidth ? value : (std::abs(w) > tolerance ? h * value / w : h);
    if ((width == w && height == h) || !m_page.BeginSelectionBoxEdit(*box))
        return;
    ICanvasPage* page = m_page.CanvasPage();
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

void CraftingTransformPanel::UpdateOtherSelectedDimensionControl(double value,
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
    ShowPercentagesOfSize();
}

std::pair<double, double> CraftingTransformPanel::CalculateUpdatedWidthHeightPercentages() const {
    const auto percentage = [](double size, float base) {
        const double ratio = std::abs(base) < toleranceForDimensionScaling ? 1.0 : size / static_cast<double>(base);
        return std::nearbyint(ratio * 1000) / 10;
    };
    return {percentage(m_selectionWidthInMm, m_percentageBaseWidth),
            percentage(m_selectionHeightInMm, m_percentageBaseHeight)};
}

void CraftingTransformPanel::SetupSelectionPercentage() {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box)
        return;
    m_percentageBaseWidth = box->OriginalRect().width() * box->ScaleX();
    m_percentageBaseHeight = box->OriginalRect().height() * box->ScaleY();
    SetSelectionWidthPercentage(100);
    SetSelectionHeightPercentage(100);
}

void CraftingTransformPanel::OnSelectionWidthPercentageChanged() { OnSelectionPercentageChanged(false); }

void CraftingTransformPanel::OnSelectionHeightPercentageChanged() { OnSelectionPercentageChanged(true); }

void CraftingTransformPanel::OnSelectionPercentageChanged(bool isHeightNotWidth) {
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

void CraftingTransformPanel::ApplySelectionPercentageChange(std::optional<double> width,
                                                            std::optional<double> height) {
    SvgSelectionRectangle* box = SelectionBox();
    if (!box || !m_page.BeginSelectionBoxEdit(*box))
        return;
    ICanvasPage* page = m_page.CanvasPage();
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

shell::Command* CraftingTransformPanel::MakeCommand(std::function<void()> run) {
    return new shell::Command([run = std::move(run)](const QVariant&) { run(); }, {}, this);
}

shell::Command* CraftingTransformPanel::FlipUpDownCommand() {
    return MakeCommand([this] { OnFlipUpDown(); });
}

shell::Command* CraftingTransformPanel::FlipLeftRightCommand() {
    return MakeCommand([this] { OnFlipLeftRight(); });
}

shell::Command* CraftingTransformPanel::Rotate45Command() {
    return MakeCommand([this] { OnRotate45(); });
}

shell::Command* CraftingTransformPanel::Rotate90Command() {
    return MakeCommand([this] { OnRotate90(); });
}

shell::Command* CraftingTransformPanel::SelectionWidthChangedCmd() {
    return MakeCommand([this] { OnSelectedWidthChangeOnTimer(m_selectionWidthInMm); });
}

shell::Command* CraftingTransformPanel::SelectionHeightChangedCmd() {
    return MakeCommand([this] { OnSelectedHeightChangeOnTimer(m_selectionHeightInMm); });
}

shell::Command* CraftingTransformPanel::SelectedWidthChangedCommand() {
    return MakeCommand([this] { OnSelectedWidthChangeOnTimer(static_cast<float>(m_selectionWidthInMm)); });
}

shell::Command* CraftingTransformPanel::SelectedHeightChangedCommand() {
    return MakeCommand([this] { OnSelectedHeightChangeOnTimer(static_cast<float>(m_selectionHeightInMm)); });
}

shell::Command* CraftingTransformPanel::SelectionWidthPercentageCmd() {
    return MakeCommand([this] { OnSelectionWidthPercentageChanged(); });
}

shell::Command* CraftingTransformPanel::SelectionHeightPercentageCmd() {
    return MakeCommand([this] { OnSelectionHeightPercentageChanged(); });
}

} // namespace editor
