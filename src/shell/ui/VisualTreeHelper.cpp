#include "shell/ui/VisualTreeHelper.h"

namespace shell::VisualTreeHelper {
namespace {

void Collect(QQuickItem* element, const Predicate& matches, std::vector<QQuickItem*>& found) {
    for (QQuickItem* child : element->childItems()) {
        if (matches(child))
            found.push_back(child);
        Collect(child, matches, found);
    }
}

} // namespace

QQuickItem* GetParent(QQuickItem* element, const Predicate& matches) {
    for (QQuickItem* item = element; item; item = item->parentItem()) {
        if (matches(item))
            return item;
    }
    return nullptr;
}

std::vector<QQuickItem*> GetChildren(QQuickItem* element, const Predicate& matches) {
    std::vector<QQuickItem*> found;
    if (element)
        Collect(element, matches, found);
    return found;
}

bool IsTextInput(const QQuickItem* item) {
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

void GiveKeysBack(QQuickItem* before) {
    if (before && before->isVisible() && before->window())
        before->forceActiveFocus(Qt::PopupFocusReason);
}

} // namespace shell::VisualTreeHelper
