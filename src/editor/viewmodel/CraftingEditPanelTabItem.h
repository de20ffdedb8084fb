#pragma once
// One tab of the multiple-selection panel: its glyph, the panel it shows, the
// heading and help topic of that panel and, for the first tab, which of
// group, ungroup, attach and detach it offers.
#include "editor/viewmodel/CraftingEditPanelTabType.h"
#include "editor/viewmodel/ToolbarItems.h"

namespace editor {

class CraftingEditPanelTabItem : public ToolbarItems {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(bool IsChecked READ IsChecked WRITE SetIsChecked NOTIFY IsCheckedChanged)
    // The CraftingEditPanelTabType's number.
    Q_PROPERTY(int Tab READ TabValue NOTIFY TabChanged)
    Q_PROPERTY(QString Heading READ Heading CONSTANT)
    Q_PROPERTY(bool IsGroupTab READ IsGroupTab CONSTANT)
    Q_PROPERTY(QString MultipleOrGroupHelpId READ MultipleOrGroupHelpId WRITE SetMultipleOrGroupHelpId NOTIFY
                   MultipleOrGroupHelpIdChanged)

public:
    using ToolbarItems::ToolbarItems;

    bool IsChecked() const { return m_isChecked; }
    void SetIsChecked(bool value) { SetProperty(m_isChecked, value, &CraftingEditPanelTabItem::IsCheckedChanged); }
    CraftingEditPanelTabType Tab() const { return m_tab; }
    int TabValue() const { return static_cast<int>(m_tab); }
    void SetTab(CraftingEditPanelTabType value) { SetProperty(m_tab, value, &CraftingEditPanelTabItem::TabChanged); }
    const QString& MultipleOrGroupHelpId() const { return m_helpId; }
    void SetMultipleOrGroupHelpId(const QString& value) {
        SetProperty(m_helpId, value, &CraftingEditPanelTabItem::MultipleOrGroupHelpIdChanged);
    }
    // Set while the tab is made, read when it is chosen: no notification.
    const QString& Heading() const { return m_heading; }
    void SetHeading(const QString& value) { m_heading = value; }
    bool IsGroupTab() const { return m_isGroupTab; }
    void SetIsGroupTab(bool value) { m_isGroupTab = value; }
    bool CanGroup = false;
    bool CanUngroup = false;
    bool CanAttach = false;
    bool CanDetach = false;

signals:
    void IsCheckedChanged();
    void TabChanged();
    void MultipleOrGroupHelpIdChanged();

private:
    bool m_isChecked = false;
    CraftingEditPanelTabType m_tab = CraftingEditPanelTabType::none;
    QString m_helpId;
    QString m_heading;
    bool m_isGroupTab = false;
};

} // namespace editor
