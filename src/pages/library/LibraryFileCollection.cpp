#include "LibraryFileCollection.h"

namespace pages {

LibraryFileCollection::~LibraryFileCollection() = default;

void LibraryFileCollection::Clear() {
    for (std::unique_ptr<QObject>& card : TakeCards())
        card.release()->deleteLater();
}

} // namespace pages
