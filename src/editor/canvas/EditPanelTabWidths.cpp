#include "editor/canvas/EditPanelTabWidths.h"

#include <QVariant>
#include <vector>

namespace editor {

namespace {

// The row's tabs: its children but the repeater that makes them.
std::vector<QQuickItem*> Tabs(QQuickItem* row) {
    std::vector<QQuickItem*> tabs;
    for (QQuickItem* child : row->childItems())
        if (!child->inherits("QQuickRepeater"))
            tabs.push_back(child);
    return tabs;
}

} // namespace

bool EditPanelTabWidths::IsRightPanel(const QObject* item) {
    // A QML type's meta-object is named after its file, "CraftingRightPanel_QMLTYPE_12".
    for (const QMetaObject* type = item->metaObject(); type; type = type->superClass()) {
        const QByteArray name(type->className());
        if (name == "CraftingRightPanel" || name.startsWith("CraftingRightPanel_QML"))
            return true;
    }
    return false;
}

double EditPanelTabWidths::FrameWidth(const QQuickItem* frame) {
    for (const QQuickItem* up = frame ? frame->parentItem() : nullptr; up; up = up->parentItem()) {
        if (!IsRightPanel(up))
            continue;
        const QObject* grid = up->property("contentGrid").value<QObject*>();
        const QVariant left = grid ? grid->property("leftPadding") : QVariant();
        const QVariant right = grid ? grid->property("rightPadding") : QVariant();
        if (!left.isValid() || !right.isValid())
            return kOutsidePanelWidth;
        return up->width() - left.toDouble() - right.toDouble();
    }
    return kOutsidePanelWidth;
}

int EditPanelTabWidths::ShareWidths(QQuickItem* row, double frameWidth) {
    if (!row)
        return 0;
    const std::vector<QQuickItem*> tabs = Tabs(row);
    if (tabs.empty())
        return 0;
    const double share = frameWidth / static_cast<double>(tabs.size());
    int assigned = 0;
    for (QQuickItem* tab : tabs) {
        if (tab->width() == share)
            continue;
        tab->setWidth(share);
        ++assigned;
    }
    return assigned;
}

} // namespace editor
