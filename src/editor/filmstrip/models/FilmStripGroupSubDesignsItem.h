#pragma once
// A group's summary: the positions of its sub-designs and a preview picture.
#include "editor/filmstrip/models/FilmStripItemBase.h"
#include "editor/filmstrip/models/IFilmStripItemWithGroupID.h"
#include "editor/filmstrip/models/IFilmStripItemWithPreviewImage.h"

#include <QList>
#include <QUrl>

namespace editor::models {

class FilmStripGroupSubDesignsItem : public FilmStripItemBase,
                                     public IFilmStripItemWithGroupID,
                                     public IFilmStripItemWithPreviewImage {
    Q_OBJECT
    Q_PROPERTY(QList<int> IndicesOfSubDesigns READ IndicesOfSubDesigns WRITE SetIndicesOfSubDesigns)
    Q_PROPERTY(QString GroupID READ GroupID WRITE SetGroupID)
    Q_PROPERTY(QUrl PreviewImage READ PreviewImage WRITE SetPreviewImage NOTIFY PreviewImageChanged)
public:
    FilmStripGroupSubDesignsItem() = default;

    QList<int>& IndicesOfSubDesigns() { return m_indices; }
    const QList<int>& IndicesOfSubDesigns() const { return m_indices; }
    void SetIndicesOfSubDesigns(const QList<int>& value) { m_indices = value; }
    QString GroupID() const override { return m_groupId; }
    void SetGroupID(const QString& value) { m_groupId = value; }
    QUrl PreviewImage() const override { return m_previewImage; }
    void SetPreviewImage(const QUrl& value) {
        SetProperty(m_previewImage, value, &FilmStripGroupSubDesignsItem::PreviewImageChanged);
    }

signals:
    void PreviewImageChanged();

private:
    QList<int> m_indices;
    QString m_groupId;
    QUrl m_previewImage;
};

} // namespace editor::models
