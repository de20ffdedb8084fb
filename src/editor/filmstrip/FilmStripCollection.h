#pragma once
// The entries the film strip shows, in display order. Role "item" is the
// entry, role "template" the name of the template chosen for it when it was
// added (an entry the selector refuses gets an empty name: an empty cell).
#include "editor/filmstrip/FilmStripCraftingItem.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QTimer>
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

// The strip's rows as its view sees them. While `holding` (the view shows
// rows well short of the row's end), entries appended at the end reach the
// view together every half second: each change of the view's length redraws
// the whole window, and a fill appends one entry a tick for minutes.
// Otherwise, and for every other change, the view follows at once.
class FilmStripRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(editor::FilmStripCollection* source READ Source WRITE SetSource NOTIFY sourceChanged)
    Q_PROPERTY(bool holding READ Holding WRITE SetHolding NOTIFY holdingChanged)
public:
    static constexpr int HoldMs = 500;
    explicit FilmStripRows(QObject* parent = nullptr);

    FilmStripCollection* Source() const { return m_source; }
    void SetSource(FilmStripCollection* source);
    bool Holding() const { return m_holding; }
    void SetHolding(bool holding);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void holdingChanged();

private:
    void Appended();
    void Publish();

    QPointer<FilmStripCollection> m_source;
    QList<QMetaObject::Connection> m_watch;
    int m_shown = 0;
    bool m_holding = false;
    QTimer m_hold;
};

} // namespace editor
