#pragma once
// The two ways the recent-files panel takes in a list of cards, both linear
// through a set of comparison keys: cards already shown keep their object,
// selection and picture, and nothing changes when nothing is new.
#include "cloud/files/FileCardCollection.h"

#include <memory>
#include <vector>

namespace pages {

using FileCards = std::vector<std::unique_ptr<cloud::FileCardViewModel>>;

// Removes the shown cards that are not among items, then appends the items not
// shown yet, in their order. Nothing is re-sorted.
void UpdateCollection(cloud::FileCardCollection& target, FileCards items);
// Appends the items not shown yet, in their order; removes nothing.
void AddToCollection(cloud::FileCardCollection& target, FileCards items);

} // namespace pages
