#include "shell/navigation/FillItem.h"

namespace shell {

FillItem::FillItem(QQuickItem* parent) : QQuickItem(parent) {}

void FillItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (QQuickItem* child : childItems())
        child->setSize(newGeometry.size());
}

void FillItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange && data.item) {
        data.item->setPosition({0, 0});
        data.item->setSize(size());
    }
}

} // namespace shell
