#pragma once
// A list model that owns its cards and tells views of every insertion and
// removal: role "card" gives the card, Count follows the list. The file panels'
// typed lists derive from it and cast back what they added.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace shell {

class OwnedCardList : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int Count READ Count NOTIFY CountChanged)
public:
    enum Roles { CardRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;
    ~OwnedCardList() override;

    int Count() const { return int(m_cards.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void CountChanged();

protected:
    QObject* CardAt(int index) const;
    // A null card is not added.
    void AddCard(std::unique_ptr<QObject> card);
    // The card is deleted once control returns to the event loop: the caller
    // may still hold it until then.
    void RemoveCardAt(int index);
    // Hands every card over to the caller and leaves the list empty.
    std::vector<std::unique_ptr<QObject>> TakeCards();

private:
    std::vector<std::unique_ptr<QObject>> m_cards;
};

} // namespace shell
