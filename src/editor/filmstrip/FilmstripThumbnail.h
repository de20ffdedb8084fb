#pragma once
// The thumbnail of a film-strip cell. It asks the strip's renderer for its
// entry's element at every new generation and shows the last image that
// landed, so a cell never goes blank while a newer drawing is on its way.
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace editor {

class CraftingFilmstrip;
class FilmStripCraftingItem;

class FilmstripThumbnail : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(editor::CraftingFilmstrip* strip READ Strip WRITE SetStrip NOTIFY stripChanged)
    Q_PROPERTY(editor::FilmStripCraftingItem* entry READ Entry WRITE SetEntry NOTIFY entryChanged)
    Q_PROPERTY(bool hasImage READ HasImage NOTIFY imageLanded)
public:
    explicit FilmstripThumbnail(QQuickItem* parent = nullptr);

    CraftingFilmstrip* Strip() const { return m_strip; }
    void SetStrip(CraftingFilmstrip* strip);
    FilmStripCraftingItem* Entry() const { return m_entry; }
    void SetEntry(FilmStripCraftingItem* entry);
    bool HasImage() const { return !m_image.isNull(); }
    const QImage& Image() const { return m_image; }

signals:
    void stripChanged();
    void entryChanged();
    void imageLanded();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void Ask();
    QPointer<CraftingFilmstrip> m_strip;
    QPointer<FilmStripCraftingItem> m_entry;
    QMetaObject::Connection m_generation;
    QImage m_image;
    int m_shownGeneration = 0;
    bool m_imageChanged = false;
};

} // namespace editor
