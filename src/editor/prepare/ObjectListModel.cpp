#include "ObjectListModel.h"

#include <QMetaProperty>
#include <QQmlEngine>

namespace editor {
namespace {

constexpr int ItemRole = Qt::UserRole;

} // namespace

ObjectListModel::ObjectListModel(const QMetaObject& itemType, QObject* parent)
    : QAbstractListModel(parent), m_itemType(itemType) {}

int ObjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    QObject* item = m_items[static_cast<std::size_t>(index.row())].get();
    if (role == ItemRole)
        return QVariant::fromValue(item);
    const int property = role - ItemRole - 1;
    if (property < 0 || property >= m_itemType.propertyCount())
        return {};
    return m_itemType.property(property).read(item);
}

QHash<int, QByteArray> ObjectListModel::roleNames() const {
    QHash<int, QByteArray> names{{ItemRole, "item"}};
    for (int i = m_itemType.propertyOffset(); i < m_itemType.propertyCount(); ++i)
        names.insert(ItemRole + 1 + i, m_itemType.property(i).name());
    return names;
}

QObject* ObjectListModel::at(int row) const {
    return row >= 0 && row < rowCount() ? m_items[static_cast<std::size_t>(row)].get() : nullptr;
}

int ObjectListModel::indexOf(QObject* item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

void ObjectListModel::append(std::shared_ptr<QObject> item) {
    // QML reads the objects but never owns them.
    QQmlEngine::setObjectOwnership(item.get(), QQmlEngine::CppOwnership);
    const int row = rowCount();
    beginInsertRows({}, row, row);
    const QMetaMethod changed = metaObject()->method(metaObject()->indexOfMethod("itemPropertyChanged()"));
    for (int i = m_itemType.propertyOffset(); i < m_itemType.propertyCount(); ++i) {
        const QMetaProperty property = m_itemType.property(i);
        if (property.hasNotifySignal())
            connect(item.get(), property.notifySignal(), this, changed);
    }
    m_items.push_back(std::move(item));
    endInsertRows();
    emit countChanged();
}

void ObjectListModel::clear() {
    if (m_items.empty())
        return;
    beginResetModel();
    for (const auto& item : m_items)
        disconnect(item.get(), nullptr, this, nullptr);
    m_items.clear();
    endResetModel();
    emit countChanged();
}

void ObjectListModel::itemPropertyChanged() {
    const int row = indexOf(sender());
    if (row < 0)
        return;
    const int signal = senderSignalIndex();
    QList<int> roles;
    for (int i = m_itemType.propertyOffset(); i < m_itemType.propertyCount(); ++i) {
        const QMetaProperty property = m_itemType.property(i);
        if (property.hasNotifySignal() && property.notifySignalIndex() == signal)
            roles.append(ItemRole + 1 + i);
    }
    emit dataChanged(index(row), index(row), roles);
}

} // namespace editor
