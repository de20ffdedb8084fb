#pragma once
// A member of a group of sub-designs (not its last one).
#include "editor/filmstrip/models/FilmStripGroupMemberItem.h"

namespace editor::models {

class FilmStripItemInGroup : public FilmStripGroupMemberItem {
    Q_OBJECT
public:
    FilmStripItemInGroup() = default;
};

} // namespace editor::models
