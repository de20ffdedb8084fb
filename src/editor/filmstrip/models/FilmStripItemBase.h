#pragma once
// The common state of every film-strip item: the number shown, selection and
// the two drag-and-drop flags. Each setter notifies only on a change.
#include "shell/viewmodels/BindableBase.h"

#include <QString>

namespace editor::models {

class FilmStripItemBase : public shell::BindableBase {
    Q_OBJECT
    Q_PROPERTY(QString Number READ Number WRITE SetNumber NOTIFY NumberChanged)
    Q_PROPERTY(bool IsDragging READ IsDragging WRITE SetIsDragging NOTIFY IsDraggingChanged)
    Q_PROPERTY(bool IsDragOver READ IsDragOver WRITE SetIsDragOver NOTIFY IsDragOverChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
public:
    FilmStripItemBase() = default;

    QString Number() const { return m_number; }
    void SetNumber(const QString& value) { SetProperty(m_number, value, &FilmStripItemBase::NumberChanged); }
    bool IsDragging() const { return m_isDragging; }
    void SetIsDragging(bool value) { SetProperty(m_isDragging, value, &FilmStripItemBase::IsDraggingChanged); }
    bool IsDragOver() const { return m_isDragOver; }
    void SetIsDragOver(bool value) { SetProperty(m_isDragOver, value, &FilmStripItemBase::IsDragOverChanged); }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { SetProperty(m_isSelected, value, &FilmStripItemBase::IsSelectedChanged); }

signals:
    void NumberChanged();
    void IsDraggingChanged();
    void IsDragOverChanged();
    void IsSelectedChanged();

private:
    QString m_number = QStringLiteral("");
    bool m_isDragging = false;
    bool m_isDragOver = false;
    bool m_isSelected = false;
};

} // namespace editor::models
