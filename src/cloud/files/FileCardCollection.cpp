#include "cloud/files/FileCardCollection.h"

namespace cloud {

FileCardCollection::FileCardCollection(QObject* parent) : QAbstractListModel(parent) {}

FileCardCollection::~FileCardCollection() = default;

FileCardViewModel* FileCardCollection::At(int index) const {
    return index >= 0 && index < Count() ? m_cards[size_t(index)].get() : nullptr;
}

void FileCardCollection::Add(std::unique_ptr<FileCardViewModel> card) {
    if (!card)
        return;
    beginInsertRows({}, Count(), Count());
    m_cards.push_back(std::move(card));
    endInsertRows();
    emit CountChanged();
}

void FileCardCollection::RemoveAt(int index) {
    if (index < 0 || index >= Count())
        return;
    beginRemoveRows({}, index, index);
    FileCardViewModel* removed = m_cards[size_t(index)].release();
    m_cards.erase(m_cards.begin() + index);
    endRemoveRows();
    emit CountChanged();
    // The caller may still hold the card (a panel's selected file) until it
    // returns to the event loop.
    removed->deleteLater();
}

int FileCardCollection::IndexOfFileId(const QString& fileId) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_cards[size_t(i)]->FileId() == fileId)
            return i;
    }
    return -1;
}

std::vector<std::unique_ptr<FileCardViewModel>> FileCardCollection::TakeAll() {
    if (m_cards.empty())
        return {};
    beginResetModel();
    std::vector<std::unique_ptr<FileCardViewModel>> cards = std::move(m_cards);
    m_cards.clear();
    endResetModel();
    emit CountChanged();
    return cards;
}

int FileCardCollection::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant FileCardCollection::data(const QModelIndex& index, int role) const {
    if (role != CardRole || index.parent().isValid())
        return {};
    return QVariant::fromValue<QObject*>(At(index.row()));
}

QHash<int, QByteArray> FileCardCollection::roleNames() const { return {{CardRole, "card"}}; }

} // namespace cloud
