#include "shell/viewmodels/OwnedCardList.h"

namespace shell {

OwnedCardList::~OwnedCardList() = default;

QObject* OwnedCardList::CardAt(int index) const {
    return index >= 0 && index < Count() ? m_cards[size_t(index)].get() : nullptr;
}

void OwnedCardList::AddCard(std::unique_ptr<QObject> card) {
    if (!card)
        return;
    beginInsertRows({}, Count(), Count());
    m_cards.push_back(std::move(card));
    endInsertRows();
    emit CountChanged();
}

void OwnedCardList::RemoveCardAt(int index) {
    if (index < 0 || index >= Count())
        return;
    beginRemoveRows({}, index, index);
    QObject* removed = m_cards[size_t(index)].release();
    m_cards.erase(m_cards.begin() + index);
    endRemoveRows();
    emit CountChanged();
    removed->deleteLater();
}

std::vector<std::unique_ptr<QObject>> OwnedCardList::TakeCards() {
    if (m_cards.empty())
        return {};
    beginResetModel();
    std::vector<std::unique_ptr<QObject>> cards = std::move(m_cards);
    m_cards.clear();
    endResetModel();
    emit CountChanged();
    return cards;
}

int OwnedCardList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant OwnedCardList::data(const QModelIndex& index, int role) const {
    if (role != CardRole || index.parent().isValid())
        return {};
    return QVariant::fromValue<QObject*>(CardAt(index.row()));
}

QHash<int, QByteArray> OwnedCardList::roleNames() const { return {{CardRole, "card"}}; }

} // namespace shell
