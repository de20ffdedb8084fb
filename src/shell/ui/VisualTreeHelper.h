#pragma once
// Walks over the visual item tree: the nearest ancestor of a type, every
// descendant of a type (depth first, each item before its own children).
#include <QQuickItem>

#include <functional>
#include <vector>

namespace shell::VisualTreeHelper {

using Predicate = std::function<bool(const QQuickItem*)>;

// The element itself when it matches, else its nearest matching ancestor; null when none does.
QQuickItem* GetParent(QQuickItem* element, const Predicate& matches);
std::vector<QQuickItem*> GetChildren(QQuickItem* element, const Predicate& matches);

// By class name, also for QML's own types ("QQuickText").
inline Predicate OfClass(const char* className) {
    return [className](const QQuickItem* item) { return item->inherits(className); };
}

template <class T>
T* GetParent(QQuickItem* element) {
    return static_cast<T*>(GetParent(element, [](const QQuickItem* item) { return qobject_cast<const T*>(item); }));
}

template <class T>
std::vector<T*> GetChildren(QQuickItem* element) {
    std::vector<T*> found;
    for (QQuickItem* item : GetChildren(element, [](const QQuickItem* i) { return qobject_cast<const T*>(i); }))
        found.push_back(static_cast<T*>(item));
    return found;
}

// Text fields and text areas.
bool IsTextInput(const QQuickItem* item);

// Gives the keys back to the item that had them before a dialog, menu or
// popup opened, when it still shows in a window.
void GiveKeysBack(QQuickItem* before);

} // namespace shell::VisualTreeHelper
