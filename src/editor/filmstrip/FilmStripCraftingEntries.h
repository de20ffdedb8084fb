#pragma once
// The kinds of film-strip entries: element cells, group headers, the icon
// entry and the placeholders before the first and after the last element.
#include "editor/filmstrip/FilmStripCraftingItem.h"

#include <QPointer>

namespace editor {

// A cell for one element: a leaf, a top-level group or a group in a group.
class FilmStripCraftingElement : public FilmStripCraftingItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(int GroupLastSequence READ GroupLastSequence NOTIFY GroupLastSequenceChanged)
    Q_PROPERTY(bool IsDragging READ IsDragging NOTIFY IsDraggingChanged)
public:
    using FilmStripCraftingItem::FilmStripCraftingItem;
    int GroupLastSequence() const { return m_groupLastSequence; }
    void SetGroupLastSequence(int value) {
        SetProperty(m_groupLastSequence, value, &FilmStripCraftingElement::GroupLastSequenceChanged);
    }
    bool IsDragging() const { return m_isDragging; }
    void SetIsDragging(bool value) { SetProperty(m_isDragging, value, &FilmStripCraftingElement::IsDraggingChanged); }
signals:
    void GroupLastSequenceChanged();
    void IsDraggingChanged();

private:
    int m_groupLastSequence = 0;
    bool m_isDragging = false;
};

// The header cell that opens a group's run of members.
class FilmStripCraftingHeader : public FilmStripCraftingItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(bool IsDragging READ IsDragging NOTIFY IsDraggingChanged)
public:
    using FilmStripCraftingItem::FilmStripCraftingItem;
    bool IsDragging() const { return m_isDragging; }
    void SetIsDragging(bool value) { SetProperty(m_isDragging, value, &FilmStripCraftingHeader::IsDraggingChanged); }
signals:
    void IsDraggingChanged();

private:
    bool m_isDragging = false;
};

// The placeholder before the first element.
class FilmStripCraftingStartItem : public FilmStripCraftingItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
public:
    using FilmStripCraftingItem::FilmStripCraftingItem;
};

// The placeholder after the last element.
class FilmStripCraftingEndItem : public FilmStripCraftingItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
public:
    using FilmStripCraftingItem::FilmStripCraftingItem;
};

// The view model's icon entry, pointing at the strip's current start placeholder.
class FilmStripCraftingIcon : public FilmStripCraftingItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(editor::FilmStripCraftingStartItem* EmptyStartItem READ EmptyStartItem CONSTANT)
public:
    using FilmStripCraftingItem::FilmStripCraftingItem;
    FilmStripCraftingStartItem* EmptyStartItem() const { return m_emptyStartItem; }
    void SetEmptyStartItem(FilmStripCraftingStartItem* item) { m_emptyStartItem = item; }

private:
    QPointer<FilmStripCraftingStartItem> m_emptyStartItem;
};

} // namespace editor
