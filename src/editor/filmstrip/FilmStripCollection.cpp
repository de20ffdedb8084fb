#include "editor/filmstrip/FilmStripCollection.h"

#include "editor/filmstrip/CraftingMachineCanvasPageFilmStripTemplateSelector.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace editor {

namespace {
Q_LOGGING_CATEGORY(lcFilmStrip, "stitchwork.filmstrip")
}

int FilmStripCollection::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant FilmStripCollection::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == ItemRole)
        return QVariant::fromValue(m_items[row].get());
    if (role == TemplateRole)
        return m_templates[row];
    return {};
}

QHash<int, QByteArray> FilmStripCollection::roleNames() const {
    return {{ItemRole, "item"}, {TemplateRole, "template"}};
}

FilmStripCraftingItem* FilmStripCollection::at(int row) const {
    return row >= 0 && row < rowCount() ? m_items[static_cast<std::size_t>(row)].get() : nullptr;
}

void FilmStripCollection::append(std::shared_ptr<FilmStripCraftingItem> item) {
    namespace Selector = CraftingMachineCanvasPageFilmStripTemplateSelector;
    QString templateName;
    try {
        templateName = Selector::TemplateName(Selector::OnSelectTemplate(*item));
    } catch (const std::exception& error) {
        // A programming error: the cell stays empty rather than taking the editor down.
        qCWarning(lcFilmStrip).noquote() << error.what();
    }
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_items.push_back(std::move(item));
    m_templates.push_back(std::move(templateName));
    endInsertRows();
    emit countChanged();
}

void FilmStripCollection::clear() {
    if (m_items.empty())
        return;
    beginResetModel();
    m_items.clear();
    m_templates.clear();
    endResetModel();
    emit countChanged();
}

FilmStripRows::FilmStripRows(QObject* parent) : QAbstractListModel(parent) {
    m_hold.setSingleShot(true);
    m_hold.setInterval(HoldMs);
    connect(&m_hold, &QTimer::timeout, this, &FilmStripRows::Publish);
}

void FilmStripRows::SetSource(FilmStripCollection* source) {
    if (m_source == source)
        return;
    for (const QMetaObject::Connection& watch : std::as_const(m_watch))
        disconnect(watch);
    m_watch.clear();
    beginResetModel();
    m_source = source;
    m_shown = source ? source->rowCount() : 0;
    m_hold.stop();
    if (source) {
        m_watch << connect(source, &QAbstractItemModel::rowsInserted, this, &FilmStripRows::Appended);
        m_watch << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            m_hold.stop();
            beginResetModel();
        });
        m_watch << connect(source, &QAbstractItemModel::modelReset, this, [this] {
            m_shown = m_source ? m_source->rowCount() : 0;
            endResetModel();
        });
        m_watch << connect(source, &QAbstractItemModel::dataChanged, this,
                           [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                               if (from.row() < m_shown)
                                   emit dataChanged(index(from.row()), index(std::min(to.row(), m_shown - 1)), roles);
                           });
        m_watch << connect(source, &QObject::destroyed, this, [this] { SetSource(nullptr); });
    }
    endResetModel();
    emit sourceChanged();
}

void FilmStripRows::SetHolding(bool holding) {
    if (m_holding == holding)
        return;
    m_holding = holding;
    if (!holding)
        Publish();
    emit holdingChanged();
}

void FilmStripRows::Appended() {
    if (m_holding) {
        if (!m_hold.isActive())
            m_hold.start();
        return;
    }
    Publish();
}

void FilmStripRows::Publish() {
    m_hold.stop();
    const int count = m_source ? m_source->rowCount() : 0;
    if (count <= m_shown)
        return;
    beginInsertRows({}, m_shown, count - 1);
    m_shown = count;
    endInsertRows();
}

int FilmStripRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_shown; }

QVariant FilmStripRows::data(const QModelIndex& index, int role) const {
    if (!m_source || !index.isValid() || index.row() >= m_shown)
        return {};
    return m_source->data(m_source->index(index.row()), role);
}

QHash<int, QByteArray> FilmStripRows::roleNames() const {
    return m_source ? m_source->roleNames() : FilmStripCollection().roleNames();
}

} // namespace editor
