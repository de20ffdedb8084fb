#pragma once
// The vault views' single selection of a card.
#include "cloud/files/FileCardViewModel.h"

namespace pages {

// Takes the selected look off previous so that card can have it; false, and
// nothing changed, for no card or one the application cannot open.
inline bool ReleaseSelectionFor(cloud::FileCardViewModel* previous, const cloud::FileCardViewModel* card) {
    if (!card || !card->IsSupported())
        return false;
    if (previous)
        previous->SetIsSelected(false);
    return true;
}

} // namespace pages
