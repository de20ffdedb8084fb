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

} // namespace editor
