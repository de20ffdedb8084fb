#pragma once
#include <QAbstractListModel>
#include <QStringList>

namespace editor {

// The dialog's status lines (role "StatusText"); no page shows them yet.
class CutterStatusItemModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_lines.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void Append(const QString& line);
    void Clear();
    const QStringList& Lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace editor
