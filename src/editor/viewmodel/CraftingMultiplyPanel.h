#pragma once
// Step and repeat: the settings live in the preferences and in the document's
// multiply properties; each mode tab, apply, cancel and changed setting is one
// undo entry, and the document's call-back brings the panel in line after undo.
#include "editor/prepare/ObjectListModel.h"
#include "editor/viewmodel/MultiplySelectionEnum.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QLatin1String>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace core {
class IPreferences;
}
namespace document {
class ICraftingDocument;
struct MultiplyProperties;
class ICraftingDocumentElement;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingMultiplyPanel : public shell::BindableBase {
    Q_OBJECT
    // Anonymous: the page's panel of the same name is a QML component.
    QML_ANONYMOUS
    Q_PROPERTY(bool TilesVisible READ TilesVisible NOTIFY MultiplySelectionStateChanged)
    Q_PROPERTY(int MultiplySelectionState READ MultiplySelectionStateValue NOTIFY MultiplySelectionStateChanged)
    Q_PROPERTY(int HorizontalRepeats READ HorizontalRepeats WRITE SetHorizontalRepeats NOTIFY HorizontalRepeatsChanged)
    Q_PROPERTY(int VerticalRepeats READ VerticalRepeats WRITE SetVerticalRepeats NOTIFY VerticalRepeatsChanged)
    Q_PROPERTY(float HorizontalSize READ HorizontalSize WRITE SetHorizontalSize NOTIFY HorizontalSizeChanged)
    Q_PROPERTY(float VerticalSize READ VerticalSize WRITE SetVerticalSize NOTIFY VerticalSizeChanged)
    Q_PROPERTY(bool HorizontalMirrorOn READ HorizontalMirrorOn WRITE SetHorizontalMirrorOn NOTIFY
                   HorizontalMirrorOnChanged)
    Q_PROPERTY(bool VerticalMirrorOn READ VerticalMirrorOn WRITE SetVerticalMirrorOn NOTIFY VerticalMirrorOnChanged)
    Q_PROPERTY(bool GroupOn READ GroupOn WRITE SetGroupOn NOTIFY GroupOnChanged)
    Q_PROPERTY(editor::ToolbarItems* SelectedMultiplyPanelItem READ SelectedMultiplyPanelItem NOTIFY
                   SelectedMultiplyPanelItemChanged)
    Q_PROPERTY(QString MultiplyTitle READ MultiplyTitle NOTIFY MultiplyTitleChanged)
    Q_PROPERTY(QString MultiplyPanelSelectedHeaderHelpID READ MultiplyPanelSelectedHeaderHelpID NOTIFY
                   MultiplyPanelSelectedHeaderHelpIDChanged)
    Q_PROPERTY(bool HorizontalViewVisible READ HorizontalViewVisible NOTIFY HorizontalViewVisibleChanged)
    Q_PROPERTY(bool VerticalViewVisible READ VerticalViewVisible NOTIFY VerticalViewVisibleChanged)
    Q_PROPERTY(bool HorizontalLinesVisible READ HorizontalLinesVisible NOTIFY HorizontalLinesVisibleChanged)
    Q_PROPERTY(bool VerticalLinesVisible READ VerticalLinesVisible NOTIFY VerticalLinesVisibleChanged)
    Q_PROPERTY(QString HorizontalRepeatsTitle READ HorizontalRepeatsTitle NOTIFY HorizontalRepeatsTitleChanged)
    Q_PROPERTY(QString VerticalRepeatsTitle READ VerticalRepeatsTitle NOTIFY VerticalRepeatsTitleChanged)
    Q_PROPERTY(editor::ObjectListModel* MultiplyPanelItemSource READ MultiplyPanelItemSource CONSTANT)
    Q_PROPERTY(shell::Command* MultiplyPanelSelectedCommand READ MultiplyPanelSelectedCommand CONSTANT)
    Q_PROPERTY(shell::Command* ApplyMultiplyCommand READ ApplyMultiplyCommand CONSTANT)
    Q_PROPERTY(shell::Command* CancelMultiplyCommand READ CancelMultiplyCommand CONSTANT)

public:
    explicit CraftingMultiplyPanel(CraftingMachineCanvasPageViewModel& page);

    static constexpr int DefaultHorizontalRepeats = 2;
    static constexpr float DefaultHorizontalSize = 100.0f;
    static constexpr int DefaultVerticalRepeats = 2;
    static constexpr float DefaultVerticalSize = 100.0f;
    editor::MultiplySelectionEnum MultiplySelectionState() const { return m_multiplySelectionState; }
    int MultiplySelectionStateValue() const { return static_cast<int>(m_multiplySelectionState); }
    void SetMultiplySelectionState(editor::MultiplySelectionEnum state);
    bool TilesVisible() const { return m_multiplySelectionState == MultiplySelectionEnum::Tiles; }
    int HorizontalRepeats() const;
    void SetHorizontalRepeats(int value);
    int VerticalRepeats() const;
    void SetVerticalRepeats(int value);
    float HorizontalSize() const;
    void SetHorizontalSize(float value);
    float VerticalSize() const;
    void SetVerticalSize(float value);
    bool HorizontalMirrorOn() const;
    void SetHorizontalMirrorOn(bool value);
    bool VerticalMirrorOn() const;
    void SetVerticalMirrorOn(bool value);
    bool GroupOn() const;
    void SetGroupOn(bool value);
    ToolbarItems* SelectedMultiplyPanelItem() const { return m_selectedMultiplyPanelItem; }
    const QString& MultiplyTitle() const { return m_multiplyTitle; }
    const QString& MultiplyPanelSelectedHeaderHelpID() const { return m_multiplyPanelSelectedHeaderHelpID; }
    bool HorizontalViewVisible() const {
        return m_multiplySelectionState == MultiplySelectionEnum::Horizontal || TilesVisible();
    }
    bool VerticalViewVisible() const {
        return m_multiplySelectionState == MultiplySelectionEnum::Vertical || TilesVisible();
    }
    bool HorizontalLinesVisible() const { return m_multiplySelectionState == MultiplySelectionEnum::Horizontal; }
    bool VerticalLinesVisible() const { return m_multiplySelectionState == MultiplySelectionEnum::Vertical; }
    QString HorizontalRepeatsTitle() const;
    QString VerticalRepeatsTitle() const;
    ObjectListModel* MultiplyPanelItemSource() const { return m_multiplyPanelItemSource.get(); }
    // The mode tab by its class id ("MultiplyHorizontal", "MultiplyVertical", "MultiplyTiles").
    ToolbarItems* MultiplyTab(QLatin1String classId) const;
    void OnMultiplyPanelSelectedCommand(ToolbarItems* tab);
    void SelectMultiplyPanel(ToolbarItems* tab);
    void OnMultiplyAppliedCommand();
    // Within the apply's edit: the panel's settings onto target, then the repeat.
    void ApplyMultiply(document::ICraftingDocument& target);
    void OnMultiplyCanceledCommand();
    void DisableMultiplyMode();
    // Back to the default settings, recording nothing.
    void CleanupMultiply();
    std::function<void()> CreateMultiplyAction();
    void CancelMultiplyIfSelectedMultiplyPanelItemIsActive(document::ICraftingDocumentElement* element);
    // After every change of the selection: an active mode repeats what is
    // selected now, and ends once nothing is. True when the marks changed.
    bool FollowSelection();
    shell::Command* MultiplyPanelSelectedCommand();
    shell::Command* ApplyMultiplyCommand();
    shell::Command* CancelMultiplyCommand();

signals:
    void MultiplySelectionStateChanged();
    void HorizontalRepeatsChanged();
    void VerticalRepeatsChanged();
    void HorizontalSizeChanged();
    void VerticalSizeChanged();
    void HorizontalMirrorOnChanged();
    void VerticalMirrorOnChanged();
    void GroupOnChanged();
    void SelectedMultiplyPanelItemChanged();
    void MultiplyTitleChanged();
    void MultiplyPanelSelectedHeaderHelpIDChanged();
    void HorizontalViewVisibleChanged();
    void VerticalViewVisibleChanged();
    void HorizontalLinesVisibleChanged();
    void VerticalLinesVisibleChanged();
    void HorizontalRepeatsTitleChanged();
    void VerticalRepeatsTitleChanged();

private:
    void MakeMultiplyPanelItemSource();
    void SetSelectedMultiplyPanelItem(ToolbarItems* tab);
    void FollowRestoredMultiplyState();
    // The right-hand bar on this panel, so an active mode shows its Apply and Cancel.
    void ShowMultiplyPanel();
    void ChangeMultiplySetting(const char* name, bool changed,
                               const std::function<void(document::MultiplyProperties&)>& write,
                               const std::function<void(core::IPreferences&)>& store);
    CraftingMachineCanvasPageViewModel& m_page;
    editor::MultiplySelectionEnum m_multiplySelectionState = MultiplySelectionEnum::None;
    std::unique_ptr<ObjectListModel> m_multiplyPanelItemSource;
    QPointer<ToolbarItems> m_selectedMultiplyPanelItem;
    QString m_multiplyTitle;
    QString m_multiplyPanelSelectedHeaderHelpID;
    // Off only while the call-back copies the restored settings into the panel.
    bool m_undoEnabled = true;
};

} // namespace editor
