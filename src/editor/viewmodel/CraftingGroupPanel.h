#pragma once
// The group and multiple-selection panel of the editor's right panel. The
// right panel's edit panel follows each selection: the path, image or
// lettering panel for one element, tabs for several (the whole selection,
// then its images, lettering, paths and transform). The chosen tab's type
// survives selection changes that offer it.
#include "editor/prepare/ObjectListModel.h"
#include "editor/viewmodel/CraftingEditPanelTabType.h"
#include "editor/viewmodel/CraftingSelectionEnum.h"
#include "editor/viewmodel/MultipleSelectionStateEnum.h"
#include "shell/viewmodels/BindableBase.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace shell {
class Command;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingGroupPanel : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor page")
    Q_PROPERTY(editor::ObjectListModel* MultiOrGroupTabItems READ MultiOrGroupTabItems NOTIFY MultiOrGroupTabItemsChanged)
    // The CraftingEditPanelTabType's number; every write refreshes the tabs, also an unchanged one.
    Q_PROPERTY(int MultiOrGroupTab READ MultiOrGroupTabValue WRITE SetMultiOrGroupTabValue NOTIFY MultiOrGroupTabChanged)
    Q_PROPERTY(QString MultiOrGroupEditHeading READ MultiOrGroupEditHeading NOTIFY MultiOrGroupEditHeadingChanged)
    Q_PROPERTY(bool IsGroupSelected READ IsGroupSelected NOTIFY IsGroupSelectedChanged)
    Q_PROPERTY(bool CanGroup READ CanGroup NOTIFY CanGroupChanged)
    Q_PROPERTY(bool CanUngroup READ CanUngroup NOTIFY CanUngroupChanged)
    Q_PROPERTY(bool CanAttach READ CanAttach NOTIFY CanAttachChanged)
    Q_PROPERTY(bool CanDetach READ CanDetach NOTIFY CanDetachChanged)
    Q_PROPERTY(QString MultipleOrGroupHelpId READ MultipleOrGroupHelpId NOTIFY MultipleOrGroupHelpIdChanged)
    Q_PROPERTY(QString MultipleSelectNameLabelHelpId READ MultipleSelectNameLabelHelpId NOTIFY MultipleSelectNameLabelHelpIdChanged)
    Q_PROPERTY(QString MultipleSelectNameEntryHelpId READ MultipleSelectNameEntryHelpId NOTIFY MultipleSelectNameEntryHelpIdChanged)
    Q_PROPERTY(QString MultipleSelectUngroupHelpId READ MultipleSelectUngroupHelpId NOTIFY MultipleSelectUngroupHelpIdChanged)
    Q_PROPERTY(QString MultipleSelectDetachHelpId READ MultipleSelectDetachHelpId NOTIFY MultipleSelectDetachHelpIdChanged)
    Q_PROPERTY(QString MultipleSelectAddBorderHelpId READ MultipleSelectAddBorderHelpId NOTIFY MultipleSelectAddBorderHelpIdChanged)
    // Empty when no group holds the selection.
    Q_PROPERTY(QString GroupName READ GroupNameText WRITE SetGroupNameText NOTIFY GroupNameChanged)
    Q_PROPERTY(bool HasGroupedElements READ HasGroupedElements NOTIFY HasGroupedElementsChanged)
    Q_PROPERTY(bool HasAttachedElements READ HasAttachedElements NOTIFY HasAttachedElementsChanged)
    Q_PROPERTY(shell::Command* MultiOrGroupTabPanelIsClicked READ MultiOrGroupTabPanelIsClicked CONSTANT)
    Q_PROPERTY(shell::Command* GroupNameCompleted READ GroupNameCompleted CONSTANT)

public:
    explicit CraftingGroupPanel(CraftingMachineCanvasPageViewModel& vm);
    ~CraftingGroupPanel() override;

    // Called by the page after every selection change, once it has set
    // HasGroupedElements, HasAttachedElements and (for several) GroupName.
    void PopulateEditPanelTabs(editor::CraftingSelectionEnum kind, editor::MultipleSelectionStateEnum multipleKind);
    editor::MultipleSelectionStateEnum MultipleSelectionKind() const { return m_multipleSelectionKind; }
    std::unique_ptr<ObjectListModel> MakeMultipleOrGroupTabItems(editor::MultipleSelectionStateEnum state);
    Q_INVOKABLE void MultiOrGroupBumpIconAndTab();
    // None for a single selection or none.
    ObjectListModel* MultiOrGroupTabItems() const { return m_multiOrGroupTabItems.get(); }
    CraftingEditPanelTabType MultiOrGroupTab() const { return m_multiOrGroupTab; }
    int MultiOrGroupTabValue() const { return static_cast<int>(m_multiOrGroupTab); }
    void SetMultiOrGroupTab(CraftingEditPanelTabType tab);
    void SetMultiOrGroupTabValue(int tab) { SetMultiOrGroupTab(static_cast<CraftingEditPanelTabType>(tab)); }
    const QString& MultiOrGroupEditHeading() const { return m_multiOrGroupEditHeading; }
    bool IsGroupSelected() const { return m_isGroupSelected; }
    // The page keeps these for the Object menu; the panel shows them.
    bool CanGroup() const;
    bool CanUngroup() const;
    bool CanAttach() const;
    bool CanDetach() const;
    const QString& MultipleOrGroupHelpId() const { return m_multipleOrGroupHelpId; }
    const QString& MultipleSelectNameLabelHelpId() const { return m_multipleSelectNameLabelHelpId; }
    const QString& MultipleSelectNameEntryHelpId() const { return m_multipleSelectNameEntryHelpId; }
    const QString& MultipleSelectUngroupHelpId() const { return m_multipleSelectUngroupHelpId; }
    const QString& MultipleSelectDetachHelpId() const { return m_multipleSelectDetachHelpId; }
    const QString& MultipleSelectAddBorderHelpId() const { return m_multipleSelectAddBorderHelpId; }
    // None when no group holds the selection or the group has no name.
    const std::optional<QString>& GroupName() const;
    void SetGroupName(std::optional<QString> name);
    QString GroupNameText() const { return GroupName().value_or(QString()); }
    void SetGroupNameText(const QString& name) { SetGroupName(name); }
    bool HasGroupedElements() const { return m_hasGroupedElements; }
    void SetHasGroupedElements(bool value);
    bool HasAttachedElements() const { return m_hasAttachedElements; }
    void SetHasAttachedElements(bool value);
    // A new command on every read; it takes the tapped CraftingEditPanelTabItem.
    shell::Command* MultiOrGroupTabPanelIsClicked();
    Q_INVOKABLE void OnMultiOrGroupTabPanelIsClicked(QObject* item);
    shell::Command* GroupNameCompleted();
    // Line breaks (CR, LF, U+2028) leave both ends of the name; other space stays.
    Q_INVOKABLE void OnGroupNameCompleted();
    // Renames the selected group as one undo entry; no entry when refused or unchanged.
    Q_INVOKABLE void OnGroupNameChanged();

signals:
    void MultiOrGroupTabItemsChanged();
    void MultiOrGroupTabChanged();
    void MultiOrGroupEditHeadingChanged();
    void IsGroupSelectedChanged();
    void CanGroupChanged();
    void CanUngroupChanged();
    void CanAttachChanged();
    void CanDetachChanged();
    void MultipleOrGroupHelpIdChanged();
    void MultipleSelectNameLabelHelpIdChanged();
    void MultipleSelectNameEntryHelpIdChanged();
    void MultipleSelectUngroupHelpIdChanged();
    void MultipleSelectDetachHelpIdChanged();
    void MultipleSelectAddBorderHelpIdChanged();
    void GroupNameChanged();
    void HasGroupedElementsChanged();
    void HasAttachedElementsChanged();

private:
    CraftingMachineCanvasPageViewModel& m_vm;
    std::unique_ptr<ObjectListModel> m_multiOrGroupTabItems;
    CraftingEditPanelTabType m_multiOrGroupTab = CraftingEditPanelTabType::none;
    editor::MultipleSelectionStateEnum m_multipleSelectionKind = MultipleSelectionStateEnum::None;
    QString m_multiOrGroupEditHeading;
    bool m_isGroupSelected = false;
    bool m_hasGroupedElements = false;
    bool m_hasAttachedElements = false;
    QString m_multipleOrGroupHelpId;
    QString m_multipleSelectNameLabelHelpId;
    QString m_multipleSelectNameEntryHelpId;
    QString m_multipleSelectUngroupHelpId;
    QString m_multipleSelectDetachHelpId;
    QString m_multipleSelectAddBorderHelpId;
};

} // namespace editor
