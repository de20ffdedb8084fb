#pragma once
// The observable list of file cards a panel shows: it owns its cards and
// tells views of every insertion and removal. Role "card" gives the card.
#include "cloud/files/FileCardViewModel.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace cloud {

class FileCardCollection : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count NOTIFY CountChanged)
public:
    enum Roles { CardRole = Qt::UserRole + 1 };

    explicit FileCardCollection(QObject* parent = nullptr);
    ~FileCardCollection() override;

    int Count() const { return int(m_cards.size()); }
    FileCardViewModel* At(int index) const;
    void Add(std::unique_ptr<FileCardViewModel> card);
    // The card is deleted once control returns to the event loop.
    void RemoveAt(int index);
    // The index of the first card whose FileId equals fileId exactly; -1 when none.
    int IndexOfFileId(const QString& fileId) const;
    // Hands every card over to the caller and leaves the list empty.
    std::vector<std::unique_ptr<FileCardViewModel>> TakeAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void CountChanged();

private:
    std::vector<std::unique_ptr<FileCardViewModel>> m_cards;
};

} // namespace cloud
