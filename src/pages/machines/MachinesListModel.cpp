#include "MachinesListModel.h"

namespace pages {

MachinesListModel::~MachinesListModel() { Unsubscribe(); }

int MachinesListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant MachinesListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const cutter::CraftingMachinesItemPtr& item = m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case ItemRole: return QVariant::fromValue(item);
    case DisplayNameRole: return item->DisplayName();
    case IsSelectedRole: return item->IsSelected();
    case IsDefaultRole: return item->IsDefault();
    default: return {};
    }
}

QHash<int, QByteArray> MachinesListModel::roleNames() const {
    return {{ItemRole, "item"}, {DisplayNameRole, "DisplayName"}, {IsSelectedRole, "IsSelected"},
            {IsDefaultRole, "IsDefault"}};
}

void MachinesListModel::Append(cutter::CraftingMachinesItemPtr item) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    const cutter::CraftingMachinesItem* raw = item.get();
    m_subscriptions.push_back(item->Subscribe([this, raw](std::string_view property) { Changed(raw, property); }));
    m_items.push_back(std::move(item));
    endInsertRows();
    emit countChanged();
}

void MachinesListModel::Clear() {
    if (m_items.empty())
        return;
    beginResetModel();
    Unsubscribe();
    m_items.clear();
    endResetModel();
    emit countChanged();
}

void MachinesListModel::Unsubscribe() {
    for (std::size_t i = 0; i < m_items.size() && i < m_subscriptions.size(); ++i)
        m_items[i]->Unsubscribe(m_subscriptions[i]);
    m_subscriptions.clear();
}

void MachinesListModel::Changed(const cutter::CraftingMachinesItem* item, std::string_view property) {
    int role = 0;
    if (property == "DisplayName")
        role = DisplayNameRole;
    else if (property == "IsSelected")
        role = IsSelectedRole;
    else if (property == "IsDefault")
        role = IsDefaultRole;
    else
        return;
    for (std::size_t row = 0; row < m_items.size(); ++row) {
        if (m_items[row].get() == item) {
            const QModelIndex at = index(static_cast<int>(row));
            emit dataChanged(at, at, {role});
        }
    }
}

} // namespace pages
