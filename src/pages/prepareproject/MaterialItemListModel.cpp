#include "MaterialItemListModel.h"

namespace editor {

int MaterialItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant MaterialItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MaterialItem& item = m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return item.Text;
    case KeyRole:
        return item.Key;
    default:
        return {};
    }
}

QHash<int, QByteArray> MaterialItemListModel::roleNames() const {
    return {{KeyRole, "Key"}, {TextRole, "Text"}};
}

QVariant MaterialItemListModel::at(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    return QVariant::fromValue(m_items[static_cast<std::size_t>(row)]);
}

void MaterialItemListModel::reset(std::vector<MaterialItem> items) {
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    emit countChanged();
}

} // namespace editor
