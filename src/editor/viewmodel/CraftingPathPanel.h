#pragma once
// The path panel of the editor's right panel: reading the selection's path
// properties, the type, pen, colour, width, length, opacity and name edits
// (each one edit of the page's pattern), the debounced inputs and the score
// lines. Values the panel writes are two-way; after a write the panel calls
// the matching On... method (colours, name) or the debounced one (lengths, opacity).
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"
#include "editor/viewmodel/CraftingPathItems.h"
#include "shell/ui/CraftingPathTypeItem.h"
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace document {
class ICraftingDocument;
}
namespace shell {
class Command;
class Debouncer;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingPathPanel : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor page")
    Q_PROPERTY(QVariantList CraftingPathItemSource READ CraftingPathItemSource CONSTANT)
    Q_PROPERTY(QVariantList CraftingPathPenItemSource READ CraftingPathPenItemSource CONSTANT)
    Q_PROPERTY(QVariantList CraftingGuideColorItemSource READ CraftingGuideColorItemSource CONSTANT)
    Q_PROPERTY(QVariant SelectedCraftingPathItem READ SelectedCraftingPathItem WRITE SetSelectedCraftingPathItem NOTIFY SelectedCraftingPathItemChanged)
    Q_PROPERTY(QVariant SelectedCraftingPathPenItem READ SelectedCraftingPathPenItem WRITE SetSelectedCraftingPathPenItem NOTIFY SelectedCraftingPathPenItemChanged)
    Q_PROPERTY(QVariant SelectedCraftingPathColourItem READ SelectedCraftingPathColourItem WRITE SetSelectedCraftingPathColourItem NOTIFY SelectedCraftingPathColourItemChanged)
    Q_PROPERTY(bool HasMixedPathTypes READ HasMixedPathTypes NOTIFY HasMixedPathTypesChanged)
    Q_PROPERTY(int PathType READ PathType NOTIFY PathTypeChanged)
    Q_PROPERTY(bool HasMixedPenTypes READ HasMixedPenTypes NOTIFY HasMixedPenTypesChanged)
    Q_PROPERTY(QString PenType READ PenType NOTIFY PenTypeChanged)
    Q_PROPERTY(bool HasMixedStrokeColors READ HasMixedStrokeColors NOTIFY HasMixedStrokeColorsChanged)
    Q_PROPERTY(bool HasStrokeColor READ HasStrokeColor NOTIFY HasStrokeColorChanged)
    Q_PROPERTY(bool HasStrokeSize READ HasStrokeSize NOTIFY HasStrokeSizeChanged)
    Q_PROPERTY(QColor StrokeColor READ StrokeColor WRITE SetStrokeColor NOTIFY StrokeColorChanged)
    Q_PROPERTY(bool HasMixedStrokeWidths READ HasMixedStrokeWidths NOTIFY HasMixedStrokeWidthsChanged)
    Q_PROPERTY(float StrokeWidthInMm READ StrokeWidthInMm WRITE SetStrokeWidthInMm NOTIFY StrokeWidthInMmChanged)
    Q_PROPERTY(bool HasMixedStrokeCutLengths READ HasMixedStrokeCutLengths NOTIFY HasMixedStrokeCutLengthsChanged)
    Q_PROPERTY(float StrokeCutLengthInMm READ StrokeCutLengthInMm WRITE SetStrokeCutLengthInMm NOTIFY StrokeCutLengthInMmChanged)
    Q_PROPERTY(bool HasMixedStrokeGapLengths READ HasMixedStrokeGapLengths NOTIFY HasMixedStrokeGapLengthsChanged)
    Q_PROPERTY(float StrokeGapLengthInMm READ StrokeGapLengthInMm WRITE SetStrokeGapLengthInMm NOTIFY StrokeGapLengthInMmChanged)
    Q_PROPERTY(bool HasMixedFillColors READ HasMixedFillColors NOTIFY HasMixedFillColorsChanged)
    Q_PROPERTY(bool HasFillColor READ HasFillColor NOTIFY HasFillColorChanged)
    Q_PROPERTY(QColor FillColor READ FillColor WRITE SetFillColor NOTIFY FillColorChanged)
    Q_PROPERTY(bool HasMixedGuideColors READ HasMixedGuideColors NOTIFY HasMixedGuideColorsChanged)
    Q_PROPERTY(int GuideColor READ GuideColor NOTIFY GuideColorChanged)
    Q_PROPERTY(float PathGuideOpacity READ PathGuideOpacity WRITE SetPathGuideOpacity NOTIFY PathGuideOpacityChanged)
    Q_PROPERTY(bool HasMixedMaterialColors READ HasMixedMaterialColors NOTIFY HasMixedMaterialColorsChanged)
    Q_PROPERTY(QColor MaterialColor READ MaterialColor WRITE SetMaterialColor NOTIFY MaterialColorChanged)
    Q_PROPERTY(QString CraftingPathName READ CraftingPathName WRITE SetCraftingPathName NOTIFY CraftingPathNameChanged)
    Q_PROPERTY(bool IsNamePathElementVisible READ IsNamePathElementVisible NOTIFY IsNamePathElementVisibleChanged)
    Q_PROPERTY(bool IsWeldPathElementVisible READ IsWeldPathElementVisible NOTIFY IsWeldPathElementVisibleChanged)
    Q_PROPERTY(bool IsAddBorderPathElementVisible READ IsAddBorderPathElementVisible NOTIFY IsAddBorderPathElementVisibleChanged)
    Q_PROPERTY(QString EditPanelHeader READ EditPanelHeader NOTIFY EditPanelHeaderChanged)
    Q_PROPERTY(QString PathTabIcon READ PathTabIcon NOTIFY PathTabIconChanged)
    Q_PROPERTY(QString PathTitleHelpID READ PathTitleHelpID NOTIFY PathTitleHelpIDChanged)
    Q_PROPERTY(bool IsMakeHolesAvailable READ IsMakeHolesAvailable NOTIFY IsMakeHolesAvailableChanged)
    Q_PROPERTY(bool IsBreakOutHolesAvailable READ IsBreakOutHolesAvailable NOTIFY IsBreakOutHolesAvailableChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypePrint READ IsSelectedCraftingPathTypePrint NOTIFY IsSelectedCraftingPathTypePrintChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypePen READ IsSelectedCraftingPathTypePen NOTIFY IsSelectedCraftingPathTypePenChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypeCut READ IsSelectedCraftingPathTypeCut NOTIFY IsSelectedCraftingPathTypeCutChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypePerforatedCut READ IsSelectedCraftingPathTypePerforatedCut NOTIFY IsSelectedCraftingPathTypePerforatedCutChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypeScore READ IsSelectedCraftingPathTypeScore NOTIFY IsSelectedCraftingPathTypeScoreChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypeEngrave READ IsSelectedCraftingPathTypeEngrave NOTIFY IsSelectedCraftingPathTypeEngraveChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypeDeboss READ IsSelectedCraftingPathTypeDeboss NOTIFY IsSelectedCraftingPathTypeDebossChanged)
    Q_PROPERTY(bool IsSelectedCraftingPathTypeGuide READ IsSelectedCraftingPathTypeGuide NOTIFY IsSelectedCraftingPathTypeGuideChanged)
    Q_PROPERTY(shell::Command* CraftingPathTypeChanged READ MakeCraftingPathTypeChanged CONSTANT)
    Q_PROPERTY(shell::Command* CraftingPathPenChanged READ MakeCraftingPathPenChanged CONSTANT)
    Q_PROPERTY(shell::Command* CraftingPathNoStrokeCommand READ MakeCraftingPathNoStrokeCommand CONSTANT)
    Q_PROPERTY(shell::Command* CraftingPathNoFillCommand READ MakeCraftingPathNoFillCommand CONSTANT)
    Q_PROPERTY(shell::Command* CraftingPathGuideColorChanged READ MakeCraftingPathGuideColorChanged CONSTANT)
    Q_PROPERTY(shell::Command* PathNameCompleted READ MakePathNameCompleted CONSTANT)
    Q_PROPERTY(shell::Command* WeldCommand READ MakeWeldCommand CONSTANT)
    Q_PROPERTY(shell::Command* MakeHolesCommand READ MakeMakeHolesCommand CONSTANT)
    Q_PROPERTY(shell::Command* BreakOutHolesCommand READ MakeBreakOutHolesCommand CONSTANT)

public:
    static constexpr int PathThicknessChangedDelayInMilliseconds = 500;
    static constexpr int DebounceDelayInMilliseconds = 500;

    explicit CraftingPathPanel(CraftingMachineCanvasPageViewModel& vm);
    ~CraftingPathPanel() override;

    // Both delays at once (the width timer and the three debounced values).
    void SetDelay(int milliseconds);

    // The lists, built once, and the chosen rows (null for none); a row is found again by its key.
    const std::vector<shell::ui::CraftingPathTypeItem>& PathTypeRows() const { return m_craftingPathItemSource; }
    const std::vector<CraftingPathPenTypeItem>& PenRows() const { return m_craftingPathPenItemSource; }
    const std::vector<CraftingPathColorItem>& GuideColorRows() const { return m_craftingGuideColorItemSource; }
    QVariantList CraftingPathItemSource() const;
    QVariantList CraftingPathPenItemSource() const;
    QVariantList CraftingGuideColorItemSource() const;
    QVariant SelectedCraftingPathItem() const;
    void SetSelectedCraftingPathItem(const QVariant& item);
    QVariant SelectedCraftingPathPenItem() const;
    void SetSelectedCraftingPathPenItem(const QVariant& item);
    QVariant SelectedCraftingPathColourItem() const;
    void SetSelectedCraftingPathColourItem(const QVariant& item);

    bool HasMixedPathTypes() const { return m_hasMixedPathTypes; }
    int PathType() const { return static_cast<int>(m_pathType); }
    bool HasMixedPenTypes() const { return m_hasMixedPenTypes; }
    QString PenType() const { return m_penType; }
    bool HasMixedStrokeColors() const { return m_hasMixedStrokeColors; }
    bool HasStrokeColor() const { return m_hasStrokeColor; }
    bool HasStrokeSize() const { return m_hasStrokeSize; }
    QColor StrokeColor() const { return m_strokeColor; }
    void SetStrokeColor(const QColor& value) { Set(m_strokeColor, value, "StrokeColor"); }
    bool HasMixedStrokeWidths() const { return m_hasMixedStrokeWidths; }
    float StrokeWidthInMm() const { return m_strokeWidthInMm; }
    void SetStrokeWidthInMm(float value) { Set(m_strokeWidthInMm, value, "StrokeWidthInMm"); }
    bool HasMixedStrokeCutLengths() const { return m_hasMixedStrokeCutLengths; }
    float StrokeCutLengthInMm() const { return m_strokeCutLengthInMm; }
    void SetStrokeCutLengthInMm(float value) { Set(m_strokeCutLengthInMm, value, "StrokeCutLengthInMm"); }
    bool HasMixedStrokeGapLengths() const { return m_hasMixedStrokeGapLengths; }
    float StrokeGapLengthInMm() const { return m_strokeGapLengthInMm; }
    void SetStrokeGapLengthInMm(float value) { Set(m_strokeGapLengthInMm, value, "StrokeGapLengthInMm"); }
    bool HasMixedFillColors() const { return m_hasMixedFillColors; }
    bool HasFillColor() const { return m_hasFillColor; }
    QColor FillColor() const { return m_fillColor; }
    void SetFillColor(const QColor& value) { Set(m_fillColor, value, "FillColor"); }
    bool HasMixedGuideColors() const { return m_hasMixedGuideColors; }
    int GuideColor() const { return static_cast<int>(m_guideColor); }
    float PathGuideOpacity() const { return m_pathGuideOpacity; }
    void SetPathGuideOpacity(float value) { Set(m_pathGuideOpacity, value, "PathGuideOpacity"); }
    bool HasMixedMaterialColors() const { return m_hasMixedMaterialColors; }
    QColor MaterialColor() const { return m_materialColor; }
    void SetMaterialColor(const QColor& value) { Set(m_materialColor, value, "MaterialColor"); }
    QString CraftingPathName() const { return m_craftingPathName; }
    void SetCraftingPathName(const QString& value) { Set(m_craftingPathName, value, "CraftingPathName"); }
    bool IsNamePathElementVisible() const { return m_isNamePathElementVisible; }
    bool IsWeldPathElementVisible() const { return m_isWeldPathElementVisible; }
    bool IsAddBorderPathElementVisible() const { return m_isAddBorderPathElementVisible; }
    QString EditPanelHeader() const { return m_editPanelHeader; }
    QString PathTabIcon() const { return m_pathTabIcon; }
    QString PathTitleHelpID() const { return m_pathTitleHelpID; }
    // The page keeps these for the Object menu; the panel shows them.
    bool IsMakeHolesAvailable() const;
    bool IsBreakOutHolesAvailable() const;
    bool IsSelectedCraftingPathType(document::CraftingPathType type) const;
    bool IsSelectedCraftingPathTypePrint() const { return IsSelectedCraftingPathType(document::CraftingPathType::print); }
    bool IsSelectedCraftingPathTypePen() const { return IsSelectedCraftingPathType(document::CraftingPathType::pen); }
    bool IsSelectedCraftingPathTypeCut() const { return IsSelectedCraftingPathType(document::CraftingPathType::cut); }
    bool IsSelectedCraftingPathTypePerforatedCut() const { return IsSelectedCraftingPathType(document::CraftingPathType::perforated_cut); }
    bool IsSelectedCraftingPathTypeScore() const { return IsSelectedCraftingPathType(document::CraftingPathType::score); }
    bool IsSelectedCraftingPathTypeEngrave() const { return IsSelectedCraftingPathType(document::CraftingPathType::engrave); }
    bool IsSelectedCraftingPathTypeDeboss() const { return IsSelectedCraftingPathType(document::CraftingPathType::deboss); }
    bool IsSelectedCraftingPathTypeGuide() const { return IsSelectedCraftingPathType(document::CraftingPathType::guide); }

    void SetCraftingPathItems();
    Q_INVOKABLE bool InitCraftingPathSettings();
    Q_INVOKABLE bool GetCraftingPathSettings();
    void SelectedDropDown(document::CraftingPathType type);
    void BumpSelectedCraftingPathType();
    void SetSelectedCraftingPathType(document::CraftingPathType type);
    void SetSelectedCraftingPenType(const std::optional<std::string>& key);
    void SetSelectedGuideColor(document::CraftingGuideColor color);

    // Operations: each one undo entry when the document changed.
    void OnCraftingPathTypeChanged();
    void OnCraftingPathPenChanged();
    Q_INVOKABLE void OnCraftingPathStrokeColorChanged();
    void OnCraftingPathNoStrokeCommand();
    Q_INVOKABLE void OnCraftingPathFillColorChanged();
    void OnCraftingPathNoFillCommand();
    void OnCraftingPathGuideColorChanged();
    Q_INVOKABLE void OnCraftingPathMaterialColorChanged();
    Q_INVOKABLE void OnPathThicknessChanged();
    void OnCraftingPathCutLengthChanged();
    void OnCraftingPathGapLengthChanged();
    void OnCraftingPathGuideOpacityChanged();
    Q_INVOKABLE void OnCraftingPathNameChanged();
    void OnPathNameCompleted();
    void OnInsertLine(bool isHorizontalNotVertical);

    // The last change within the delay wins; nothing while an undo or redo
    // refreshes the panels.
    Q_INVOKABLE void OnCraftingPathCutLengthDebounced();
    Q_INVOKABLE void OnCraftingPathGapLengthDebounced();
    Q_INVOKABLE void OnCraftingPathGuideOpacityDebounced();
    Q_INVOKABLE void StartPathThicknessChangedTimer();
    Q_INVOKABLE void StopPathThicknessChangedTimer();
    Q_INVOKABLE void PathThicknessChanged(bool withDelay);
    bool HasPendingPathThicknessChange() const { return m_pathThicknessTimer != nullptr; }

    shell::Command* MakeCraftingPathTypeChanged();
    shell::Command* MakeCraftingPathPenChanged();
    shell::Command* MakeCraftingPathNoStrokeCommand();
    shell::Command* MakeCraftingPathNoFillCommand();
    shell::Command* MakeCraftingPathGuideColorChanged();
    shell::Command* MakePathNameCompleted();
    shell::Command* MakeWeldCommand();
    shell::Command* MakeMakeHolesCommand();
    shell::Command* MakeBreakOutHolesCommand();

signals:
    void SelectedCraftingPathItemChanged();
    void SelectedCraftingPathPenItemChanged();
    void SelectedCraftingPathColourItemChanged();
    void HasMixedPathTypesChanged();
    void PathTypeChanged();
    void HasMixedPenTypesChanged();
    void PenTypeChanged();
    void HasMixedStrokeColorsChanged();
    void HasStrokeColorChanged();
    void HasStrokeSizeChanged();
    void StrokeColorChanged();
    void HasMixedStrokeWidthsChanged();
    void StrokeWidthInMmChanged();
    void HasMixedStrokeCutLengthsChanged();
    void StrokeCutLengthInMmChanged();
    void HasMixedStrokeGapLengthsChanged();
    void StrokeGapLengthInMmChanged();
    void HasMixedFillColorsChanged();
    void HasFillColorChanged();
    void FillColorChanged();
    void HasMixedGuideColorsChanged();
    void GuideColorChanged();
    void PathGuideOpacityChanged();
    void HasMixedMaterialColorsChanged();
    void MaterialColorChanged();
    void CraftingPathNameChanged();
    void IsNamePathElementVisibleChanged();
    void IsWeldPathElementVisibleChanged();
    void IsAddBorderPathElementVisibleChanged();
    void EditPanelHeaderChanged();
    void PathTabIconChanged();
    void PathTitleHelpIDChanged();
    void IsMakeHolesAvailableChanged();
    void IsBreakOutHolesAvailableChanged();
    void IsSelectedCraftingPathTypePrintChanged();
    void IsSelectedCraftingPathTypePenChanged();
    void IsSelectedCraftingPathTypeCutChanged();
    void IsSelectedCraftingPathTypePerforatedCutChanged();
    void IsSelectedCraftingPathTypeScoreChanged();
    void IsSelectedCraftingPathTypeEngraveChanged();
    void IsSelectedCraftingPathTypeDebossChanged();
    void IsSelectedCraftingPathTypeGuideChanged();

private:
    // Sets a panel value and raises its name when it changed.
    template <class T>
    void Set(T& field, const T& value, const char* name);
    // The page's edit pattern around one call that says whether it changed
    // anything, then the panel is read back.
    void Edit(const std::function<bool(document::ICraftingDocument&)>& change, bool bumpSvgElementCounter = true);
    // Applies the field's present value through the operation once no later
    // call came within the delay.
    void Debounced(int& counter, shell::Debouncer& debouncer, float& field, void (CraftingPathPanel::*operation)());
    document::CraftingDocumentRGB StrokeOrBlack() const;
    QString Text(const char* key) const;

    CraftingMachineCanvasPageViewModel& m_vm;
    std::vector<shell::ui::CraftingPathTypeItem> m_craftingPathItemSource;
    std::vector<CraftingPathPenTypeItem> m_craftingPathPenItemSource;
    std::vector<CraftingPathColorItem> m_craftingGuideColorItemSource;
    // Indexes into the lists; the pen choice is none until a selection is read.
    std::optional<std::size_t> m_selectedCraftingPathItem;
    std::optional<std::size_t> m_selectedCraftingPathPenItem;
    std::optional<std::size_t> m_selectedCraftingPathColourItem;
    bool m_hasMixedPathTypes = false;
    document::CraftingPathType m_pathType = document::CraftingPathType::cut;
    bool m_hasMixedPenTypes = false;
    QString m_penType;
    bool m_hasMixedStrokeColors = false;
    bool m_hasStrokeColor = false;
    bool m_hasStrokeSize = false;
    QColor m_strokeColor = QColor(0, 0, 0);
    bool m_hasMixedStrokeWidths = false;
    float m_strokeWidthInMm = 1.0f;
    bool m_hasMixedStrokeCutLengths = false;
    float m_strokeCutLengthInMm = 3.0f;
    bool m_hasMixedStrokeGapLengths = false;
    float m_strokeGapLengthInMm = 3.0f;
    bool m_hasMixedFillColors = false;
    bool m_hasFillColor = false;
    QColor m_fillColor = QColor(255, 255, 255);
    bool m_hasMixedGuideColors = false;
    document::CraftingGuideColor m_guideColor = document::CraftingGuideColor::Red;
    float m_pathGuideOpacity = 0.5f;
    bool m_hasMixedMaterialColors = false;
    QColor m_materialColor = QColor(255, 255, 255);
    QString m_craftingPathName;
    bool m_isNamePathElementVisible = false;
    bool m_isWeldPathElementVisible = false;
    bool m_isAddBorderPathElementVisible = false;
    QString m_editPanelHeader;
    QString m_pathTabIcon;
    QString m_pathTitleHelpID;

    int m_delay = DebounceDelayInMilliseconds;
    int m_cutLengthCounter = 0;
    int m_gapLengthCounter = 0;
    int m_guideOpacityCounter = 0;
    std::unique_ptr<shell::Debouncer> m_cutLengthDebouncer, m_gapLengthDebouncer, m_guideOpacityDebouncer;
    std::unique_ptr<QTimer> m_pathThicknessTimer;
};

} // namespace editor
