#pragma once
// A list of QObjects for QML views: the role "item" is the object, and every
// property of the item type is a role of its own that follows the property's
// change signal. The list shares its objects; receivers of a result keep theirs.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace editor {

class ObjectListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    explicit ObjectListModel(const QMetaObject& itemType, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QObject* at(int row) const;
    Q_INVOKABLE int indexOf(QObject* item) const;
    const std::vector<std::shared_ptr<QObject>>& items() const { return m_items; }
    template <class T>
    T* itemAt(std::size_t row) const {
        return static_cast<T*>(m_items[row].get());
    }

    void append(std::shared_ptr<QObject> item);
    void clear();

signals:
    void countChanged();

private slots:
    void itemPropertyChanged();

private:

    const QMetaObject& m_itemType;
    std::vector<std::shared_ptr<QObject>> m_items;
};

} // namespace editor
