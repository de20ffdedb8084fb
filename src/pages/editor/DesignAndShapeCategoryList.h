#pragma once
// The gallery's items as a list model; each row's "item" is the
// DesignAndShapeCategory itself, so its own notifications reach the delegate.
#include "pages/editor/DesignAndShapeCategory.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace editor {

class DesignAndShapeCategoryList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the gallery's view model")
    Q_PROPERTY(int count READ Count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    void Append(std::unique_ptr<DesignAndShapeCategory> item);
    int Count() const { return int(m_items.size()); }
    DesignAndShapeCategory* At(int index) const { return m_items.at(std::size_t(index)).get(); }
    Q_INVOKABLE QObject* item(int index) const { return index >= 0 && index < Count() ? At(index) : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<std::unique_ptr<DesignAndShapeCategory>> m_items;
};

} // namespace editor
