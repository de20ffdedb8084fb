#pragma once
// One material colour of the project page's list: its number, swatch colour,
// up to nine icon glyphs telling what the material is used for, and flags.
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace editor {

class CraftingProjectMaterialItem : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the project page's view model")
    Q_PROPERTY(int Index READ Index WRITE SetIndex NOTIFY IndexChanged)
    Q_PROPERTY(QColor MaterialColor READ MaterialColor WRITE SetMaterialColor NOTIFY MaterialColorChanged)
    Q_PROPERTY(QColor MaterialIconColor READ MaterialIconColor WRITE SetMaterialIconColor NOTIFY MaterialIconColorChanged)
    Q_PROPERTY(QString IconTopLeft READ IconTopLeft WRITE SetIconTopLeft NOTIFY IconTopLeftChanged)
    Q_PROPERTY(QString IconTopMiddle READ IconTopMiddle WRITE SetIconTopMiddle NOTIFY IconTopMiddleChanged)
    Q_PROPERTY(QString IconTopRight READ IconTopRight WRITE SetIconTopRight NOTIFY IconTopRightChanged)
    Q_PROPERTY(QString IconCenterLeft READ IconCenterLeft WRITE SetIconCenterLeft NOTIFY IconCenterLeftChanged)
    Q_PROPERTY(QString IconCenterMiddle READ IconCenterMiddle WRITE SetIconCenterMiddle NOTIFY IconCenterMiddleChanged)
    Q_PROPERTY(QString IconCenterRight READ IconCenterRight WRITE SetIconCenterRight NOTIFY IconCenterRightChanged)
    Q_PROPERTY(QString IconBottomLeft READ IconBottomLeft WRITE SetIconBottomLeft NOTIFY IconBottomLeftChanged)
    Q_PROPERTY(QString IconBottomMiddle READ IconBottomMiddle WRITE SetIconBottomMiddle NOTIFY IconBottomMiddleChanged)
    Q_PROPERTY(QString IconBottomRight READ IconBottomRight WRITE SetIconBottomRight NOTIFY IconBottomRightChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(bool IsAllPathElementForCutting READ IsAllPathElementForCutting WRITE SetIsAllPathElementForCutting
                   NOTIFY IsAllPathElementForCuttingChanged)

public:
    static constexpr int IconSlots = 9;

    // The icon colour is the theme's at construction; it does not follow switches.
    explicit CraftingProjectMaterialItem(QObject* parent = nullptr);

    int Index() const { return m_index; }
    void SetIndex(int value) { SetProperty(m_index, value, &CraftingProjectMaterialItem::IndexChanged); }
    const QColor& MaterialColor() const { return m_materialColor; }
    void SetMaterialColor(const QColor& value) {
        SetProperty(m_materialColor, value, &CraftingProjectMaterialItem::MaterialColorChanged);
    }
    const QColor& MaterialIconColor() const { return m_materialIconColor; }
    void SetMaterialIconColor(const QColor& value) {
        SetProperty(m_materialIconColor, value, &CraftingProjectMaterialItem::MaterialIconColorChanged);
    }
    const QString& IconTopLeft() const { return m_icons[0]; }
    void SetIconTopLeft(const QString& value) { SetIconSlot(0, value); }
    const QString& IconTopMiddle() const { return m_icons[1]; }
    void SetIconTopMiddle(const QString& value) { SetIconSlot(1, value); }
    const QString& IconTopRight() const { return m_icons[2]; }
    void SetIconTopRight(const QString& value) { SetIconSlot(2, value); }
    const QString& IconCenterLeft() const { return m_icons[3]; }
    void SetIconCenterLeft(const QString& value) { SetIconSlot(3, value); }
    const QString& IconCenterMiddle() const { return m_icons[4]; }
    void SetIconCenterMiddle(const QString& value) { SetIconSlot(4, value); }
    const QString& IconCenterRight() const { return m_icons[5]; }
    void SetIconCenterRight(const QString& value) { SetIconSlot(5, value); }
    const QString& IconBottomLeft() const { return m_icons[6]; }
    void SetIconBottomLeft(const QString& value) { SetIconSlot(6, value); }
    const QString& IconBottomMiddle() const { return m_icons[7]; }
    void SetIconBottomMiddle(const QString& value) { SetIconSlot(7, value); }
    const QString& IconBottomRight() const { return m_icons[8]; }
    void SetIconBottomRight(const QString& value) { SetIconSlot(8, value); }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { SetProperty(m_isSelected, value, &CraftingProjectMaterialItem::IsSelectedChanged); }
    bool IsAllPathElementForCutting() const { return m_isAllPathElementForCutting; }
    void SetIsAllPathElementForCutting(bool value) {
        SetProperty(m_isAllPathElementForCutting, value, &CraftingProjectMaterialItem::IsAllPathElementForCuttingChanged);
    }

    // Plain values: the view model reads them on selection, nothing binds them.
    bool ContainsPathsToPrint = false;
    bool ContainsPathsToSendToCutter = false;

    // Slots 0 to 8 in reading order; any other index is ignored.
    void SetIcon(int index, const QString& icon);
    const QString& Icon(int index) const;

signals:
    void IndexChanged();
    void MaterialColorChanged();
    void MaterialIconColorChanged();
    void IconTopLeftChanged();
    void IconTopMiddleChanged();
    void IconTopRightChanged();
    void IconCenterLeftChanged();
    void IconCenterMiddleChanged();
    void IconCenterRightChanged();
    void IconBottomLeftChanged();
    void IconBottomMiddleChanged();
    void IconBottomRightChanged();
    void IsSelectedChanged();
    void IsAllPathElementForCuttingChanged();

private:
    void SetIconSlot(int index, const QString& value);

    int m_index = -1;
    QColor m_materialColor{0, 0, 0, 0};
    QColor m_materialIconColor;
    QString m_icons[IconSlots];
    bool m_isSelected = false;
    bool m_isAllPathElementForCutting = false;
};

} // namespace editor
