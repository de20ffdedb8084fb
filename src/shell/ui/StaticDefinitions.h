#pragma once
// Small helpers shared by pages.
#include <QPointF>

class QQuickItem;

namespace shell {

class StaticDefinitions {
public:
    // The item's position in its window: its own X and Y plus those of every
    // visual parent up to the root. Transforms (scale, rotation) are not applied.
    static QPointF GetScreenCoordinates(const QQuickItem* element);
};

} // namespace shell
