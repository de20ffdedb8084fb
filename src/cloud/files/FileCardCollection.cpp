#include "cloud/files/FileCardCollection.h"

namespace cloud {

FileCardCollection::FileCardCollection(QObject* parent) : OwnedCardList(parent) {}

FileCardCollection::~FileCardCollection() = default;

int FileCardCollection::IndexOfFileId(const QString& fileId) const {
    for (int i = 0; i < Count(); ++i) {
        if (At(i)->FileId() == fileId)
            return i;
    }
    return -1;
}

std::vector<std::unique_ptr<FileCardViewModel>> FileCardCollection::TakeAll() {
    std::vector<std::unique_ptr<FileCardViewModel>> cards;
    for (std::unique_ptr<QObject>& card : TakeCards())
        cards.emplace_back(static_cast<FileCardViewModel*>(card.release()));
    return cards;
}

} // namespace cloud
