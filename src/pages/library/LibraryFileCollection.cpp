#include "LibraryFileCollection.h"

namespace pages {

LibraryFileCollection::~LibraryFileCollection() = default;

cloud::LibraryFileModel* LibraryFileCollection::At(int index) const {
    return index >= 0 && index < Count() ? m_cards[size_t(index)].get() : nullptr;
}

void LibraryFileCollection::Add(std::unique_ptr<cloud::LibraryFileModel> card) {
    if (!card)
        return;
    beginInsertRows({}, Count(), Count());
    m_cards.push_back(std::move(card));
    endInsertRows();
    emit CountChanged();
}

void LibraryFileCollection::Clear() {
    if (m_cards.empty())
        return;
    beginResetModel();
    std::vector<std::unique_ptr<cloud::LibraryFileModel>> removed;
    removed.swap(m_cards);
    endResetModel();
    emit CountChanged();
    for (auto& card : removed)
        card.release()->deleteLater();
}

int LibraryFileCollection::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant LibraryFileCollection::data(const QModelIndex& index, int role) const {
    if (role != CardRole || index.parent().isValid())
        return {};
    return QVariant::fromValue<QObject*>(At(index.row()));
}

QHash<int, QByteArray> LibraryFileCollection::roleNames() const { return {{CardRole, "card"}}; }

} // namespace pages
