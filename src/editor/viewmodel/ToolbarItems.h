#pragma once
// One icon button of the editor's bars: its glyph, identity, states and help
// topic. Its icon colours are read from the theme at every read; a theme
// switch raises them again while the item lives.
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace editor {

class ToolbarItems : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(QString ItemIcon READ ItemIcon WRITE SetItemIcon NOTIFY ItemIconChanged)
    Q_PROPERTY(QString ItemClassID READ ItemClassID WRITE SetItemClassID NOTIFY ItemClassIDChanged)
    Q_PROPERTY(bool ItemVisible READ ItemVisible WRITE SetItemVisible NOTIFY ItemVisibleChanged)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE SetIsEnabled NOTIFY IsEnabledChanged)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive NOTIFY IsActiveChanged)
    Q_PROPERTY(bool HasSubMenu READ HasSubMenu WRITE SetHasSubMenu NOTIFY HasSubMenuChanged)
    // A help topic by its name; empty for none.
    Q_PROPERTY(QString HelpId READ HelpId WRITE SetHelpId NOTIFY HelpIdChanged)
    Q_PROPERTY(QString TooltipText READ TooltipText WRITE SetTooltipText NOTIFY TooltipTextChanged)
    Q_PROPERTY(QColor IconColor READ IconColor NOTIFY IconColorChanged)
    Q_PROPERTY(QColor IconBackgroundColor READ IconBackgroundColor NOTIFY IconBackgroundColorChanged)

public:
    explicit ToolbarItems(QObject* parent = nullptr);
    ~ToolbarItems() override;

    const QString& ItemIcon() const { return m_itemIcon; }
    void SetItemIcon(const QString& value) { SetProperty(m_itemIcon, value, &ToolbarItems::ItemIconChanged); }
    const QString& ItemClassID() const { return m_itemClassId; }
    void SetItemClassID(const QString& value) { SetProperty(m_itemClassId, value, &ToolbarItems::ItemClassIDChanged); }
    bool ItemVisible() const { return m_itemVisible; }
    void SetItemVisible(bool value) { SetProperty(m_itemVisible, value, &ToolbarItems::ItemVisibleChanged); }
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value) { SetProperty(m_isEnabled, value, &ToolbarItems::IsEnabledChanged); }
    bool IsActive() const { return m_isActive; }
    // A change also raises "IconBackgroundColor" and then "IconColor".
    void SetIsActive(bool value);
    bool HasSubMenu() const { return m_hasSubMenu; }
    void SetHasSubMenu(bool value) { SetProperty(m_hasSubMenu, value, &ToolbarItems::HasSubMenuChanged); }
    const QString& HelpId() const { return m_helpId; }
    void SetHelpId(const QString& value) { SetProperty(m_helpId, value, &ToolbarItems::HelpIdChanged); }
    const QString& TooltipText() const { return m_tooltipText; }
    void SetTooltipText(const QString& value) { SetProperty(m_tooltipText, value, &ToolbarItems::TooltipTextChanged); }
    QColor IconColor() const;
    QColor IconBackgroundColor() const;

    // Stops following theme switches; a second call does nothing.
    void CleanupObservers();
    bool HasThemeObserver() const { return m_themeObserver != 0; }

signals:
    void ItemIconChanged();
    void ItemClassIDChanged();
    void ItemVisibleChanged();
    void IsEnabledChanged();
    void IsActiveChanged();
    void HasSubMenuChanged();
    void HelpIdChanged();
    void TooltipTextChanged();
    void IconColorChanged();
    void IconBackgroundColorChanged();

private:
    QString m_itemIcon;
    QString m_itemClassId;
    bool m_itemVisible = false;
    bool m_isEnabled = true;
    bool m_isActive = false;
    bool m_hasSubMenu = false;
    QString m_helpId;
    QString m_tooltipText;
    int m_themeObserver = 0;
};

} // namespace editor
