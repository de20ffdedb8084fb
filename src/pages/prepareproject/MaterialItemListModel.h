#pragma once
// The material families of the family filter, "all" first.
#include "editor/catalogue/MaterialItem.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace editor {

class MaterialItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { KeyRole = Qt::UserRole, TextRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The family at row, as a value QML can assign to SelectedMaterial.
    Q_INVOKABLE QVariant at(int row) const;
    const std::vector<MaterialItem>& items() const { return m_items; }
    void reset(std::vector<MaterialItem> items);

signals:
    void countChanged();

private:
    std::vector<MaterialItem> m_items;
};

} // namespace editor
