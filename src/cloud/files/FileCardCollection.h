#pragma once
// The observable list of file cards a panel shows: it owns its cards and
// tells views of every insertion and removal. Role "card" gives the card.
#include "cloud/files/FileCardViewModel.h"
#include "shell/viewmodels/OwnedCardList.h"

#include <memory>
#include <vector>

namespace cloud {

class FileCardCollection : public shell::OwnedCardList {
    Q_OBJECT
public:
    explicit FileCardCollection(QObject* parent = nullptr);
    ~FileCardCollection() override;

    FileCardViewModel* At(int index) const { return static_cast<FileCardViewModel*>(CardAt(index)); }
    void Add(std::unique_ptr<FileCardViewModel> card) { AddCard(std::move(card)); }
    // The card is deleted once control returns to the event loop.
    void RemoveAt(int index) { RemoveCardAt(index); }
    // The index of the first card whose FileId equals fileId exactly; -1 when none.
    int IndexOfFileId(const QString& fileId) const;
    // Hands every card over to the caller and leaves the list empty.
    std::vector<std::unique_ptr<FileCardViewModel>> TakeAll();
};

} // namespace cloud
