#pragma once
// One entry of the film strip: the element it shows, its number and its
// highlight, drag and visibility states. The colours are read from the theme
// at every read; a theme switch raises them again while the entry lives.
//
// An entry made for a tree of the document holds that tree's token: once the
// view model retires the tree (an edit replaced it), the entry answers no
// element, so nothing reads an element the edit may have freed.
#include "document/CraftingEnumerations.h"
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace document {
class ICraftingDocumentElement;
}

namespace editor {

class FilmStripCraftingItem : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    // Integers for QML: `CraftingElementType` and `CraftingPathType` values.
    Q_PROPERTY(int ElementType READ ElementTypeValue NOTIFY ElementTypeChanged)
    Q_PROPERTY(int SequenceNumber READ SequenceNumber NOTIFY SequenceNumberChanged)
    Q_PROPERTY(int Index READ Index NOTIFY IndexChanged)
    Q_PROPERTY(int PathSubType READ PathSubTypeValue CONSTANT)
    Q_PROPERTY(bool IsDragOver READ IsDragOver NOTIFY IsDragOverChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(QColor IconColor READ IconColor NOTIFY IconColorChanged)
    Q_PROPERTY(QColor AreaBackgroundColor READ AreaBackgroundColor NOTIFY AreaBackgroundColorChanged)
    Q_PROPERTY(bool IsVisible READ IsVisible NOTIFY IsVisibleChanged)
    Q_PROPERTY(QString CellFirstIcon READ CellFirstIcon NOTIFY CellFirstIconChanged)
    // The element's own flags for the eye and lock icons (QML cannot reach the
    // element); read once, as every change of them rebuilds the strip.
    Q_PROPERTY(bool CraftingElementIsHidden READ CraftingElementIsHidden CONSTANT)
    Q_PROPERTY(bool CraftingElementIsLocked READ CraftingElementIsLocked CONSTANT)

public:
    explicit FilmStripCraftingItem(QObject* parent = nullptr);
    ~FilmStripCraftingItem() override;

    // None once the tree the entry was made for is retired.
    document::ICraftingDocumentElement* CraftingElement() const;
    // Without a tree token the element is taken as it is.
    void SetCraftingElement(document::ICraftingDocumentElement* element, std::weak_ptr<const void> tree = {});
    document::CraftingElementType ElementType() const { return m_elementType; }
    int ElementTypeValue() const { return static_cast<int>(m_elementType); }
    void SetElementType(document::CraftingElementType value);
    int SequenceNumber() const { return m_sequenceNumber; }
    void SetSequenceNumber(int value) { SetProperty(m_sequenceNumber, value, &FilmStripCraftingItem::SequenceNumberChanged); }
    int Index() const { return m_index; }
    void SetIndex(int value) { SetProperty(m_index, value, &FilmStripCraftingItem::IndexChanged); }
    // Computed at every read from the element.
    document::CraftingPathType PathSubType() const;
    int PathSubTypeValue() const { return static_cast<int>(PathSubType()); }
    bool CraftingElementIsHidden() const;
    bool CraftingElementIsLocked() const;
    bool IsDragOver() const { return m_isDragOver; }
    void SetIsDragOver(bool value) { SetProperty(m_isDragOver, value, &FilmStripCraftingItem::IsDragOverChanged); }
    bool IsSelected() const { return m_isSelected; }
    // A change also raises "AreaBackgroundColor" and "IconColor".
    void SetIsSelected(bool value);
    QColor IconColor() const;
    QColor AreaBackgroundColor() const;
    bool IsVisible() const { return m_isVisible; }
    void SetIsVisible(bool value) { SetProperty(m_isVisible, value, &FilmStripCraftingItem::IsVisibleChanged); }
    const QString& CellFirstIcon() const { return m_cellFirstIcon; }
    void SetCellFirstIcon(const QString& value) { SetProperty(m_cellFirstIcon, value, &FilmStripCraftingItem::CellFirstIconChanged); }

    // Stops following theme switches; a second call does nothing.
    void CleanupObservers();
    bool HasThemeObserver() const { return m_themeObserver != 0; }

signals:
    void CraftingElementChanged();
    void ElementTypeChanged();
    void SequenceNumberChanged();
    void IndexChanged();
    void IsDragOverChanged();
    void IsSelectedChanged();
    void IconColorChanged();
    void AreaBackgroundColorChanged();
    void IsVisibleChanged();
    void CellFirstIconChanged();

private:
    document::ICraftingDocumentElement* m_element = nullptr;
    std::weak_ptr<const void> m_tree;
    bool m_tracksTree = false;
    document::CraftingElementType m_elementType = document::CraftingElementType::unknown;
    int m_sequenceNumber = 1;
    int m_index = -1;
    bool m_isDragOver = false;
    bool m_isSelected = false;
    bool m_isVisible = false;
    QString m_cellFirstIcon;
    int m_themeObserver = 0;
};

} // namespace editor
