#pragma once
// Items of a page on screen, looked up as a user sees them: the last shown
// item of a type (the page on top is the last one built) and a shown item by
// object name.
#include <QQuickItem>

#include <functional>

namespace editor_bench {

inline void EachItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit) {
    visit(item);
    for (QQuickItem* child : item->childItems())
        EachItem(child, visit);
}

template <class Item>
Item* LastShownItem(QQuickItem* root) {
    Item* last = nullptr;
    EachItem(root, [&](QQuickItem* item) {
        if (auto* found = qobject_cast<Item*>(item); found && found->isVisible())
            last = found;
    });
    return last;
}

inline QQuickItem* FindShownItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindShownItem(child, name))
            return found;
    return nullptr;
}

} // namespace editor_bench
