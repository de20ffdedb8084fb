#pragma once
// The header of a group: a fixed group glyph of the icon font.
#include "editor/filmstrip/models/FilmStripItemBase.h"
#include "editor/filmstrip/models/IFilmStripItemWithGroupID.h"

namespace editor::models {

class FilmStripGroupHeaderItem : public FilmStripItemBase, public IFilmStripItemWithGroupID {
    Q_OBJECT
    Q_PROPERTY(QString GroupID READ GroupID WRITE SetGroupID)
    Q_PROPERTY(QString GlyphInFontIconsFF READ GlyphInFontIconsFF CONSTANT)
public:
    FilmStripGroupHeaderItem() = default;

    QString GroupID() const override { return m_groupId; }
    void SetGroupID(const QString& value) { m_groupId = value; }
    QString GlyphInFontIconsFF() const { return QString(QChar(0xE939)); }

private:
    QString m_groupId;
};

} // namespace editor::models
