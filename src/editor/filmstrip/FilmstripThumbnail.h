#pragma once
// The thumbnail of a film-strip cell. It asks the strip's renderer for its
// entry's element at every new generation while it lies in the shown part of
// the row (a cell scrolled out asks once it scrolls back in) and shows the
// last image that landed, so a cell never goes blank while a newer drawing is
// on its way. It is busy from a request until that request lands, drawn,
// superseded or failed. A hidden strip lets go of its images.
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
    Q_PROPERTY(bool busy READ IsBusy NOTIFY busyChanged)
public:
    explicit FilmstripThumbnail(QQuickItem* parent = nullptr);

    CraftingFilmstrip* Strip() const { return m_strip; }
    void SetStrip(CraftingFilmstrip* strip);
    FilmStripCraftingItem* Entry() const { return m_entry; }
    void SetEntry(FilmStripCraftingItem* entry);
    bool HasImage() const { return !m_image.isNull(); }
    const QImage& Image() const { return m_image; }
    bool IsBusy() const { return m_pending > 0; }
    // The cell may have come into view, or the strip was hidden: an
    // out-of-date image is asked for, a hidden strip's let go of.
    void Look();

signals:
    void stripChanged();
    void entryChanged();
    void imageLanded();
    void busyChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // A new generation, size or entry: the image is out of date.
    void Ask();
    void Landed(int generation, const QImage& image);
    QPointer<CraftingFilmstrip> m_strip;
    QPointer<FilmStripCraftingItem> m_entry;
    QMetaObject::Connection m_generation;
    QMetaObject::Connection m_viewport;
    QImage m_image;
    int m_shownGeneration = 0;
    int m_pending = 0;
    bool m_outOfDate = true;
    bool m_imageChanged = false;
};

} // namespace editor
