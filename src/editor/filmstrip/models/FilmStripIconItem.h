#pragma once
// The strip's icon item, with the start placeholder that belongs to it.
#include "editor/filmstrip/models/FilmStripEmptyStartItem.h"

namespace editor::models {

class FilmStripIconItem : public FilmStripItemBase {
    Q_OBJECT
public:
    FilmStripIconItem() = default;

    FilmStripEmptyStartItem* EmptyStartItem() const { return m_emptyStartItem; }
    void SetEmptyStartItem(FilmStripEmptyStartItem* value) { m_emptyStartItem = value; }

private:
    FilmStripEmptyStartItem* m_emptyStartItem = nullptr;
};

} // namespace editor::models
