#pragma once
// The transform panel: typed sizes and angles reach the page's selection box
// 200 ms after the last key, flips and quarter turns at once; each is one
// undo entry.
#include "gfx/Matrix.h"
#include "gfx/Point.h"
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <utility>

namespace editor {

class CraftingMachineCanvasPageViewModel;
class SvgSelectionRectangle;

class CraftingTransformPanel : public shell::BindableBase {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double SelectionWidthInMm READ SelectionWidthInMm WRITE SetSelectionWidthInMm NOTIFY
                   SelectionWidthInMmChanged)
    Q_PROPERTY(double SelectionHeightInMm READ SelectionHeightInMm WRITE SetSelectionHeightInMm NOTIFY
                   SelectionHeightInMmChanged)
    Q_PROPERTY(double SelectionWidthPercentage READ SelectionWidthPercentage WRITE SetSelectionWidthPercentage NOTIFY
                   SelectionWidthPercentageChanged)
    Q_PROPERTY(double SelectionHeightPercentage READ SelectionHeightPercentage WRITE SetSelectionHeightPercentage
                   NOTIFY SelectionHeightPercentageChanged)
    Q_PROPERTY(double TransformRotation READ TransformRotation WRITE SetTransformRotation NOTIFY
                   TransformRotationChanged)
    Q_PROPERTY(bool TransformLockProportions READ TransformLockProportions WRITE SetTransformLockProportions NOTIFY
                   TransformLockProportionsChanged)
    Q_PROPERTY(bool EffectiveTransformLockProportions READ EffectiveTransformLockProportions)
    Q_PROPERTY(bool CanResize READ CanResize WRITE SetCanResize NOTIFY CanResizeChanged)
    Q_PROPERTY(bool CanTransformLockProportions READ CanTransformLockProportions WRITE
                   SetCanTransformLockProportions NOTIFY CanTransformLockProportionsChanged)
    Q_PROPERTY(shell::Command* FlipUpDown READ FlipUpDownCommand CONSTANT)
    Q_PROPERTY(shell::Command* FlipLeftRight READ FlipLeftRightCommand CONSTANT)
    Q_PROPERTY(shell::Command* Rotate45 READ Rotate45Command CONSTANT)
    Q_PROPERTY(shell::Command* Rotate90 READ Rotate90Command CONSTANT)
    Q_PROPERTY(shell::Command* SelectionWidthChangedCmd READ SelectionWidthChangedCmd CONSTANT)
    Q_PROPERTY(shell::Command* SelectionHeightChangedCmd READ SelectionHeightChangedCmd CONSTANT)
    Q_PROPERTY(shell::Command* SelectedWidthChanged READ SelectedWidthChangedCommand CONSTANT)
    Q_PROPERTY(shell::Command* SelectedHeightChanged READ SelectedHeightChangedCommand CONSTANT)
    Q_PROPERTY(shell::Command* SelectionWidthPercentageCmd READ SelectionWidthPercentageCmd CONSTANT)
    Q_PROPERTY(shell::Command* SelectionHeightPercentageCmd READ SelectionHeightPercentageCmd CONSTANT)

public:
    explicit CraftingTransformPanel(CraftingMachineCanvasPageViewModel& page);

    // Below this a width or height counts as zero.
    static constexpr double toleranceForDimensionScaling = 0.000001;
    double SelectionWidthInMm() const { return m_selectionWidthInMm; }
    void SetSelectionWidthInMm(double value);
    double SelectionHeightInMm() const { return m_selectionHeightInMm; }
    void SetSelectionHeightInMm(double value);
    // The box's size as the canvas shows it; the percentages follow.
    void SetSelectionSizeInMm(double width, double height);
    double SelectionWidthPercentage() const { return m_selectionWidthPercentage; }
    void SetSelectionWidthPercentage(double value);
    double SelectionHeightPercentage() const { return m_selectionHeightPercentage; }
    void SetSelectionHeightPercentage(double value);
    double TransformRotation() const { return m_transformRotation; }
    void SetTransformRotation(double degrees);
    bool TransformLockProportions() const { return m_transformLockProportions; }
    void SetTransformLockProportions(bool value);
    // What the canvas keeps during a drag: a flat selection cannot keep its proportions.
    bool EffectiveTransformLockProportions() const;
    bool CanResize() const { return m_canResize; }
    void SetCanResize(bool value);
    bool CanTransformLockProportions() const { return m_canTransformLockProportions; }
    void SetCanTransformLockProportions(bool value);

    Q_INVOKABLE void OnFlipUpDown();
    Q_INVOKABLE void OnFlipLeftRight();
    // Mirrors the selection about its box centre; the box keeps its place
    // and takes the new angle.
    void OnFlipGeneric(const std::function<gfx::Matrix(gfx::Point)>& makeFlip,
                       const std::function<double(double)>& newRotation);
    Q_INVOKABLE void OnRotate45() { OnRotateN(45); }
    Q_INVOKABLE void OnRotate90() { OnRotateN(90); }
    void OnRotateN(double degrees);
    Q_INVOKABLE void OnTransformRotationChangedOnTimer();
    void OnTransformRotationChanged();
    void OnSelectedWidthChangeOnTimer(double value);
    void OnSelectedHeightChangeOnTimer(double value);
    void OnSelectedWidthChanged(float value);
    void OnSelectedHeightChanged(float value);
    void OnSelectedWidthHeightChangedProportionally(float value, bool isHeightNotWidth);
    void UpdateOtherSelectedDimensionControl(double value, bool dimensionIsHeightNotWidth);
    // Percentages of the size the selection had when its box was set up.
    std::pair<double, double> CalculateUpdatedWidthHeightPercentages() const;
    void SetupSelectionPercentage();
    void OnSelectionWidthPercentageChanged();
    void OnSelectionHeightPercentageChanged();
    void ApplySelectionPercentageChange(std::optional<double> width, std::optional<double> height);
    static bool IsGoodNumber(double value);
    shell::Command* FlipUpDownCommand();
    shell::Command* FlipLeftRightCommand();
    shell::Command* Rotate45Command();
    shell::Command* Rotate90Command();
    shell::Command* SelectionWidthChangedCmd();
    shell::Command* SelectionHeightChangedCmd();
    shell::Command* SelectedWidthChangedCommand();
    shell::Command* SelectedHeightChangedCommand();
    shell::Command* SelectionWidthPercentageCmd();
    shell::Command* SelectionHeightPercentageCmd();

signals:
    void SelectionWidthInMmChanged();
    void SelectionHeightInMmChanged();
    void SelectionWidthPercentageChanged();
    void SelectionHeightPercentageChanged();
    void TransformRotationChanged();
    void TransformLockProportionsChanged();
    void CanResizeChanged();
    void CanTransformLockProportionsChanged();

private:
    SvgSelectionRectangle* SelectionBox() const;
    // The repaint and the common tail after an edit through the box.
    void EndSelectionBoxEdit();
    void OnSelectedSideChangeOnTimer(double value, bool isHeightNotWidth);
    void OnSelectedSideChanged(float value, bool isHeightNotWidth);
    void OnSelectionPercentageChanged(bool isHeightNotWidth);
    // Both percentages from the size shown (results that are no number dropped).
    void ShowPercentagesOfSize();
    shell::Command* MakeCommand(std::function<void()> run);
    CraftingMachineCanvasPageViewModel& m_page;
    bool m_transformLockProportions = true;
    bool m_canResize = false;
    bool m_canTransformLockProportions = false;
    double m_transformRotation = 0;
    double m_selectionWidthInMm = 0;
    double m_selectionHeightInMm = 0;
    double m_selectionWidthPercentage = 100;
    double m_selectionHeightPercentage = 100;
    float m_percentageBaseWidth = 0;
    float m_percentageBaseHeight = 0;
    int m_widthDebounce = 0;
    int m_heightDebounce = 0;
    int m_rotationDebounce = 0;
};

} // namespace editor
