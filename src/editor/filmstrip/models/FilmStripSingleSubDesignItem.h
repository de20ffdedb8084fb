#pragma once
// One sub-design on its own: its index in the list of sub-designs, a glyph of
// the icon font and a preview picture.
#include "editor/filmstrip/models/FilmStripItemBase.h"
#include "editor/filmstrip/models/IFilmStripItemWithGlyph.h"
#include "editor/filmstrip/models/IFilmStripItemWithIndexOfSubDesign.h"

#include <QUrl>

namespace editor::models {

class FilmStripSingleSubDesignItem : public FilmStripItemBase,
                                     public IFilmStripItemWithGlyph,
                                     public IFilmStripItemWithIndexOfSubDesign {
    Q_OBJECT
    Q_PROPERTY(int IndexInSubDesigns READ IndexInSubDesigns WRITE SetIndexInSubDesigns)
    Q_PROPERTY(QString GlyphInFontIconsFF READ GlyphInFontIconsFF WRITE SetGlyphInFontIconsFF NOTIFY
                   GlyphInFontIconsFFChanged)
    Q_PROPERTY(QUrl PreviewImage READ PreviewImage WRITE SetPreviewImage NOTIFY PreviewImageChanged)
public:
    FilmStripSingleSubDesignItem() = default;

    int IndexInSubDesigns() const override { return m_indexInSubDesigns; }
    void SetIndexInSubDesigns(int value) { m_indexInSubDesigns = value; }
    QString GlyphInFontIconsFF() const override { return m_glyph; }
    void SetGlyphInFontIconsFF(const QString& value) {
        SetProperty(m_glyph, value, &FilmStripSingleSubDesignItem::GlyphInFontIconsFFChanged);
    }
    QUrl PreviewImage() const { return m_previewImage; }
    void SetPreviewImage(const QUrl& value) {
        SetProperty(m_previewImage, value, &FilmStripSingleSubDesignItem::PreviewImageChanged);
    }

signals:
    void GlyphInFontIconsFFChanged();
    void PreviewImageChanged();

private:
    int m_indexInSubDesigns = -1;
    QString m_glyph = QStringLiteral("");
    QUrl m_previewImage;
};

} // namespace editor::models
