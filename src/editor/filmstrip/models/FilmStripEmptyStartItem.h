#pragma once
// The empty placeholder at the start of the strip.
#include "editor/filmstrip/models/FilmStripItemBase.h"

namespace editor::models {

class FilmStripEmptyStartItem : public FilmStripItemBase {
    Q_OBJECT
public:
    FilmStripEmptyStartItem() = default;
};

} // namespace editor::models
