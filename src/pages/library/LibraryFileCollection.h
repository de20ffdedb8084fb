#pragma once
// The design cards a library list shows: it owns its cards and tells views of
// every insertion. Role "card" gives the card.
#include "cloud/files/LibraryFileModel.h"
#include "shell/viewmodels/OwnedCardList.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace pages {

class LibraryFileCollection : public shell::OwnedCardList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the library page")
public:
    using OwnedCardList::OwnedCardList;
    ~LibraryFileCollection() override;

    cloud::LibraryFileModel* At(int index) const { return static_cast<cloud::LibraryFileModel*>(CardAt(index)); }
    void Add(std::unique_ptr<cloud::LibraryFileModel> card) { AddCard(std::move(card)); }
    // The cards are deleted once control returns to the event loop: a view or
    // the selection may still hold one until then.
    void Clear();
};

} // namespace pages
