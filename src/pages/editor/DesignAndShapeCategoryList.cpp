#include "pages/editor/DesignAndShapeCategoryList.h"

namespace editor {

namespace {
constexpr int ItemRole = Qt::UserRole + 1;
}

void DesignAndShapeCategoryList::Append(std::unique_ptr<DesignAndShapeCategory> item) {
    beginInsertRows({}, Count(), Count());
    item->setParent(this);
    m_items.push_back(std::move(item));
    endInsertRows();
    emit countChanged();
}

int DesignAndShapeCategoryList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant DesignAndShapeCategoryList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count() || role != ItemRole)
        return {};
    return QVariant::fromValue(static_cast<QObject*>(At(index.row())));
}

QHash<int, QByteArray> DesignAndShapeCategoryList::roleNames() const { return {{ItemRole, "item"}}; }

} // namespace editor
