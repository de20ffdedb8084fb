#pragma once
// One population of the film strip: the entries to show, appended one per
// step. A newer population, a retired tree or a gone strip ends it at its
// next step without touching the strip.
#include "editor/viewmodel/CraftingFilmstripRegion.h"

#include <QPointer>

namespace editor {

class FilmstripBatchUpdater {
public:
    CraftingFilmstripRegion::FilmStripItems Items;
    std::shared_ptr<FilmStripCraftingStartItem> StartItem;
    QPointer<CraftingFilmstripRegion> Owner;
    int Counter = 0;
    bool IsSpinnerStarted = false;
    // The tree the entries were made for.
    std::weak_ptr<const int> Tree;

    void ProcessOneStep();
    // Lowers the spinner (queued) when this population raised it; runs once.
    void Finish();
    bool IsFinished() const { return _finished; }

private:
    int _step = 0;
    bool _finished = false;
};

} // namespace editor
