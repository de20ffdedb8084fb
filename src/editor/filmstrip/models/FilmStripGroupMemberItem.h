#pragma once
// What the two kinds of group member share: a sub-design item with the
// identifier of the group that holds it.
#include "editor/filmstrip/models/FilmStripSingleSubDesignItem.h"
#include "editor/filmstrip/models/IFilmStripItemWithGroupID.h"

namespace editor::models {

class FilmStripGroupMemberItem : public FilmStripSingleSubDesignItem, public IFilmStripItemWithGroupID {
    Q_OBJECT
    Q_PROPERTY(QString GroupID READ GroupID WRITE SetGroupID)
public:
    QString GroupID() const override { return m_groupId; }
    void SetGroupID(const QString& value) { m_groupId = value; }

protected:
    FilmStripGroupMemberItem() = default;

private:
    QString m_groupId;
};

} // namespace editor::models
