#pragma once
#include <QString>

namespace editor::models {

// A film-strip item that belongs to a group of sub-designs.
class IFilmStripItemWithGroupID {
public:
    virtual ~IFilmStripItemWithGroupID() = default;
    virtual QString GroupID() const = 0;
};

} // namespace editor::models
