#include "pages/sendtocutter/CutterStatusItemModel.h"

namespace editor {

QVariant CutterStatusItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size() || (role != Qt::UserRole + 1 && role != Qt::DisplayRole))
        return {};
    return m_lines.at(index.row());
}

QHash<int, QByteArray> CutterStatusItemModel::roleNames() const { return {{Qt::UserRole + 1, "StatusText"}}; }

void CutterStatusItemModel::Append(const QString& line) {
    beginInsertRows({}, int(m_lines.size()), int(m_lines.size()));
    m_lines.append(line);
    endInsertRows();
}

void CutterStatusItemModel::Clear() {
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

} // namespace editor
