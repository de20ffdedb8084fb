#pragma once
// The empty placeholder at the end of the strip.
#include "editor/filmstrip/models/FilmStripItemBase.h"

namespace editor::models {

class FilmStripEmptyEndItem : public FilmStripItemBase {
    Q_OBJECT
    Q_PROPERTY(int IndexOfLastSubDesign READ IndexOfLastSubDesign WRITE SetIndexOfLastSubDesign)
public:
    FilmStripEmptyEndItem() = default;

    int IndexOfLastSubDesign() const { return m_indexOfLastSubDesign; }
    void SetIndexOfLastSubDesign(int value) { m_indexOfLastSubDesign = value; }

private:
    int m_indexOfLastSubDesign = -1;
};

} // namespace editor::models
