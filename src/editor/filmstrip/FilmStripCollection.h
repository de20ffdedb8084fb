#pragma once
// The entries the film strip shows, in display order. Role "item" is the
// entry, role "template" the name of the template chosen for it when it was
// added (an entry the selector refuses gets an empty name: an empty cell).
#include "editor/filmstrip/FilmStripCraftingItem.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace editor {

class FilmStripCollection : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { ItemRole = Qt::UserRole + 1, TemplateRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    Q_INVOKABLE editor::FilmStripCraftingItem* at(int row) const;
    const std::vector<std::shared_ptr<FilmStripCraftingItem>>& items() const { return m_items; }
    // One row insertion; chooses the entry's template.
    void append(std::shared_ptr<FilmStripCraftingItem> item);
    void clear();

signals:
    void countChanged();

private:
    std::vector<std::shared_ptr<FilmStripCraftingItem>> m_items;
    std::vector<QString> m_templates;
};

} // namespace editor
