#pragma once

namespace editor::models {

// A film-strip item that stands for one sub-design of the list.
class IFilmStripItemWithIndexOfSubDesign {
public:
    virtual ~IFilmStripItemWithIndexOfSubDesign() = default;
    virtual int IndexInSubDesigns() const = 0;
};

} // namespace editor::models
