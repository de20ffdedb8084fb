#pragma once
// The path panel's state and logic behind the editor view model's members:
// reading the selection's path properties, the type, pen, colour, width,
// length, opacity and name edits (each one edit of the editor's pattern), the
// debounced inputs and the score lines. Names raise on the view model.
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"
#include "editor/viewmodel/CraftingPathItems.h"
#include "shell/ui/CraftingPathTypeItem.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace document {
class ICraftingDocument;
}
namespace shell {
class Debouncer;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingPathPanel {
public:
    static constexpr int PathThicknessChangedDelayInMilliseconds = 500;
    static constexpr int DebounceDelayInMilliseconds = 500;

    explicit CraftingPathPanel(CraftingMachineCanvasPageViewModel& vm);
    ~CraftingPathPanel();
    CraftingPathPanel(const CraftingPathPanel&) = delete;
    CraftingPathPanel& operator=(const CraftingPathPanel&) = delete;

    // Both delays at once (the width timer and the three debounced values).
    void SetDelay(int milliseconds);

    void SetCraftingPathItems();
    bool InitCraftingPathSettings();
    bool GetCraftingPathSettings();
    void SelectedDropDown(document::CraftingPathType type);
    void BumpSelectedCraftingPathType();
    void SetSelectedCraftingPathType(document::CraftingPathType type);
    void SetSelectedCraftingPenType(const std::optional<std::string>& key);
    void SetSelectedGuideColor(document::CraftingGuideColor color);
    bool IsSelectedCraftingPathType(document::CraftingPathType type) const;

    // Operations: each one undo entry when the document changed.
    void OnCraftingPathTypeChanged();
    void OnCraftingPathPenChanged();
    void OnCraftingPathStrokeColorChanged();
    void OnCraftingPathNoStrokeCommand();
    void OnCraftingPathFillColorChanged();
    void OnCraftingPathNoFillCommand();
    void OnCraftingPathGuideColorChanged();
    void OnCraftingPathMaterialColorChanged();
    void OnPathThicknessChanged();
    void OnCraftingPathCutLengthChanged();
    void OnCraftingPathGapLengthChanged();
    void OnCraftingPathGuideOpacityChanged();
    void OnCraftingPathNameChanged();
    void OnPathNameCompleted();
    void OnInsertLine(bool isHorizontalNotVertical);

    // The last change within the delay wins; nothing while an undo or redo
    // refreshes the panels.
    void OnCraftingPathCutLengthDebounced();
    void OnCraftingPathGapLengthDebounced();
    void OnCraftingPathGuideOpacityDebounced();
    void StartPathThicknessChangedTimer();
    void StopPathThicknessChangedTimer();
    void PathThicknessChanged(bool withDelay);
    bool HasPendingPathThicknessChange() const { return m_pathThicknessTimer != nullptr; }

    // Sets a panel value and raises its name on the view model when it changed.
    template <class T>
    void Set(T& field, const T& value, const char* name);

    // The lists, built once.
    std::vector<shell::ui::CraftingPathTypeItem> CraftingPathItemSource;
    std::vector<CraftingPathPenTypeItem> CraftingPathPenItemSource;
    std::vector<CraftingPathColorItem> CraftingGuideColorItemSource;
    // Indexes into the lists; the pen choice is none until a selection is read.
    std::optional<std::size_t> SelectedCraftingPathItem;
    std::optional<std::size_t> SelectedCraftingPathPenItem;
    std::optional<std::size_t> SelectedCraftingPathColourItem;

    bool HasMixedPathTypes = false;
    document::CraftingPathType PathType = document::CraftingPathType::cut;
    bool HasMixedPenTypes = false;
    QString PenType;
    bool HasMixedStrokeColors = false;
    bool HasStrokeColor = false;
    bool HasStrokeSize = false;
    QColor StrokeColor = QColor(0, 0, 0);
    bool HasMixedStrokeWidths = false;
    float StrokeWidthInMm = 1.0f;
    bool HasMixedStrokeCutLengths = false;
    float StrokeCutLengthInMm = 3.0f;
    bool HasMixedStrokeGapLengths = false;
    float StrokeGapLengthInMm = 3.0f;
    bool HasMixedFillColors = false;
    bool HasFillColor = false;
    QColor FillColor = QColor(255, 255, 255);
    bool HasMixedGuideColors = false;
    document::CraftingGuideColor GuideColor = document::CraftingGuideColor::Red;
    float PathGuideOpacity = 0.5f;
    bool HasMixedMaterialColors = false;
    QColor MaterialColor = QColor(255, 255, 255);
    QString CraftingPathName;
    bool IsNamePathElementVisible = false;
    bool IsWeldPathElementVisible = false;
    bool IsAddBorderPathElementVisible = false;
    QString EditPanelHeader;
    QString PathTabIcon;
    QString PathTitleHelpID;

private:
    // The editor's edit pattern around one call that says whether it changed
    // anything, then the panel is read back.
    void Edit(const std::function<bool(document::ICraftingDocument&)>& change, bool bumpSvgElementCounter = true);
    // Applies the field's present value through the operation once no later
    // call came within the delay.
    void Debounced(int& counter, shell::Debouncer& debouncer, float& field, void (CraftingPathPanel::*operation)());
    document::CraftingDocumentRGB StrokeOrBlack() const;
    QString Text(const char* key) const;

    CraftingMachineCanvasPageViewModel& m_vm;
    int m_delay = DebounceDelayInMilliseconds;
    int m_cutLengthCounter = 0;
    int m_gapLengthCounter = 0;
    int m_guideOpacityCounter = 0;
    std::unique_ptr<shell::Debouncer> m_cutLengthDebouncer, m_gapLengthDebouncer, m_guideOpacityDebouncer;
    std::unique_ptr<QTimer> m_pathThicknessTimer;
};

} // namespace editor
