#pragma once
// The last member of a group of sub-designs.
#include "editor/filmstrip/models/FilmStripGroupMemberItem.h"

namespace editor::models {

class FilmStripItemInGroup_Last : public FilmStripGroupMemberItem {
    Q_OBJECT
public:
    FilmStripItemInGroup_Last() = default;
};

} // namespace editor::models
