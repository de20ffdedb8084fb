#pragma once
// The design cards a library list shows: it owns its cards and tells views of
// every insertion. Role "card" gives the card.
#include "cloud/files/LibraryFileModel.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace pages {

class LibraryFileCollection : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the library page")
    Q_PROPERTY(int Count READ Count NOTIFY CountChanged)
public:
    enum Roles { CardRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;
    ~LibraryFileCollection() override;

    int Count() const { return int(m_cards.size()); }
    cloud::LibraryFileModel* At(int index) const;
    void Add(std::unique_ptr<cloud::LibraryFileModel> card);
    // The cards are deleted once control returns to the event loop: a view or
    // the selection may still hold one until then.
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void CountChanged();

private:
    std::vector<std::unique_ptr<cloud::LibraryFileModel>> m_cards;
};

} // namespace pages
