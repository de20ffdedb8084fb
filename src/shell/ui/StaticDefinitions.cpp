#include "shell/ui/StaticDefinitions.h"

#include <QQuickItem>

namespace shell {

QPointF StaticDefinitions::GetScreenCoordinates(const QQuickItem* element) {
    QPointF position;
    for (const QQuickItem* item = element; item; item = item->parentItem())
        position += item->position();
    return position;
}

} // namespace shell
