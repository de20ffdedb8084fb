#pragma once
// One entry of the toolbar's flyout. Its colour is the theme's text colour
// when the entry is made; a flyout is rebuilt each time it opens.
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace editor {

class SubMenuItem : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(QString ItemText READ ItemText WRITE SetItemText NOTIFY ItemTextChanged)
    Q_PROPERTY(QString ItemIcon READ ItemIcon WRITE SetItemIcon NOTIFY ItemIconChanged)
    // The entry's ESubMenuItemID as an untyped value.
    Q_PROPERTY(QVariant ItemClassID READ ItemClassID WRITE SetItemClassID NOTIFY ItemClassIDChanged)
    Q_PROPERTY(QColor ItemColor READ ItemColor WRITE SetItemColor NOTIFY ItemColorChanged)
    Q_PROPERTY(bool ItemEnabled READ ItemEnabled WRITE SetItemEnabled NOTIFY ItemEnabledChanged)
    // A help topic by its name.
    Q_PROPERTY(QString HelpID READ HelpID WRITE SetHelpID NOTIFY HelpIDChanged)

public:
    using shell::BindableBase::BindableBase;

    const QString& ItemText() const { return m_itemText; }
    void SetItemText(const QString& value) { SetProperty(m_itemText, value, &SubMenuItem::ItemTextChanged); }
    const QString& ItemIcon() const { return m_itemIcon; }
    void SetItemIcon(const QString& value) { SetProperty(m_itemIcon, value, &SubMenuItem::ItemIconChanged); }
    const QVariant& ItemClassID() const { return m_itemClassId; }
    void SetItemClassID(const QVariant& value) { SetProperty(m_itemClassId, value, &SubMenuItem::ItemClassIDChanged); }
    const QColor& ItemColor() const { return m_itemColor; }
    void SetItemColor(const QColor& value) { SetProperty(m_itemColor, value, &SubMenuItem::ItemColorChanged); }
    bool ItemEnabled() const { return m_itemEnabled; }
    void SetItemEnabled(bool value) { SetProperty(m_itemEnabled, value, &SubMenuItem::ItemEnabledChanged); }
    const QString& HelpID() const { return m_helpId; }
    void SetHelpID(const QString& value) { SetProperty(m_helpId, value, &SubMenuItem::HelpIDChanged); }

signals:
    void ItemTextChanged();
    void ItemIconChanged();
    void ItemClassIDChanged();
    void ItemColorChanged();
    void ItemEnabledChanged();
    void HelpIDChanged();

private:
    QString m_itemText;
    QString m_itemIcon;
    QVariant m_itemClassId;
    QColor m_itemColor;
    bool m_itemEnabled = true;
    QString m_helpId;
};

namespace SubMenuItemExtensions {

// Sets the entry's ItemEnabled and hands the same entry back.
template <class Entry>
Entry IsEnabled(Entry entry, bool enabled) {
    entry->SetItemEnabled(enabled);
    return entry;
}

} // namespace SubMenuItemExtensions

} // namespace editor
