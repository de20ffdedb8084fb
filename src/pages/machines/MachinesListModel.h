#pragma once
// The saved machines as a list for QML: the service's own items, not copies.
// The items are no QObjects, so the model follows each item's announcements
// by name and tells the view which row changed.
#include "cutter/machines/CraftingMachinesItem.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pages {

class MachinesListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { ItemRole = Qt::UserRole + 1, DisplayNameRole, IsSelectedRole, IsDefaultRole };

    using QAbstractListModel::QAbstractListModel;
    ~MachinesListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<cutter::CraftingMachinesItemPtr>& Items() const { return m_items; }
    void Append(cutter::CraftingMachinesItemPtr item);
    void Clear();

signals:
    void countChanged();

private:
    void Unsubscribe();
    void Changed(const cutter::CraftingMachinesItem* item, std::string_view property);

    std::vector<cutter::CraftingMachinesItemPtr> m_items;
    std::vector<int> m_subscriptions;
};

} // namespace pages
