#include "editor/filmstrip/FilmstripThumbnail.h"

#include "editor/filmstrip/CraftingFilmstrip.h"
#include "editor/filmstrip/FilmStripCraftingItem.h"
#include "editor/filmstrip/FilmstripThumbnailRenderer.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>

#include <cmath>

namespace editor {

FilmstripThumbnail::FilmstripThumbnail(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void FilmstripThumbnail::SetStrip(CraftingFilmstrip* strip) {
    if (m_strip == strip)
        return;
    disconnect(m_generation);
    disconnect(m_viewport);
    m_strip = strip;
    if (strip) {
        m_generation = connect(strip->Thumbnails(), &FilmstripThumbnailRenderer::generationChanged, this,
                               &FilmstripThumbnail::Ask);
        m_viewport = connect(strip, &CraftingFilmstrip::viewportChanged, this, &FilmstripThumbnail::Look);
    }
    emit stripChanged();
    Ask();
}

void FilmstripThumbnail::SetEntry(FilmStripCraftingItem* entry) {
    if (m_entry == entry)
        return;
    m_entry = entry;
    emit entryChanged();
    Ask();
}

void FilmstripThumbnail::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        Ask();
}

void FilmstripThumbnail::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window)
        Ask();
}

void FilmstripThumbnail::Ask() {
    m_outOfDate = true;
    // Looked at once the row has placed the cell.
    if (m_strip)
        m_strip->LookAgain();
}

void FilmstripThumbnail::Look() {
    if (!m_strip)
        return;
    const QQuickItem* row = m_strip->Collection();
    if (row && !row->isVisible() && !m_image.isNull()) {
        m_image = QImage();
        m_outOfDate = true;
        update();
    }
    // An entry of a retired tree keeps its picture: its position may name
    // another element in the newer document.
    if (!m_outOfDate || !m_entry || !m_entry->CraftingElement() || m_entry->Index() < 1 || !window() ||
        !m_strip->Shows(*this))
        return;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    if (pixels.isEmpty())
        return;
    QPointer<FilmstripThumbnail> self(this);
    if (!m_strip->Thumbnails()->Request(m_entry->Index() - 1, pixels, static_cast<float>(ratio), this,
                                        [self](int generation, const QImage& image) {
                                            if (self)
                                                self->Landed(generation, image);
                                        }))
        return;
    m_outOfDate = false;
    if (++m_pending == 1)
        emit busyChanged();
}

void FilmstripThumbnail::Landed(int generation, const QImage& image) {
    // Every landing ends a wait, whether its image is shown or not.
    if (--m_pending == 0)
        emit busyChanged();
    const QQuickItem* row = m_strip ? m_strip->Collection() : nullptr;
    if (row && !row->isVisible()) {
        m_outOfDate = true;
        return;
    }
    if (generation < m_shownGeneration || image.isNull())
        return;
    m_shownGeneration = generation;
    m_image = image;
    m_imageChanged = true;
    update();
    emit imageLanded();
}

QSGNode* FilmstripThumbnail::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    if (m_image.isNull()) {
        delete node;
        return nullptr;
    }
    // A transform node holds the image: the software renderer places nodes
    // added later by their parent's recorded state.
    auto* root = static_cast<QSGTransformNode*>(node);
    if (!root)
        root = new QSGTransformNode;
    auto* image = static_cast<QSGImageNode*>(root->firstChild());
    if (!image) {
        image = window()->createImageNode();
        image->setOwnsTexture(true);
        root->appendChildNode(image);
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        image->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    image->setRect(boundingRect());
    image->setFiltering(QSGTexture::Linear);
    return root;
}

} // namespace editor
