#include "editor/canvas/SubMenuPlacement.h"

namespace editor {

std::optional<QPointF> PositionSubMenu(const SubMenuGeometry& g) {
    if (g.selectedClassId == QLatin1String("SaveButton"))
        return QPointF(96, -16);
    if (g.contentHeight < 0 || g.filmStripHeight < 0 || !g.itemTop)
        return std::nullopt;
    const double level = *g.itemTop - g.toolBarTop - 16;
    const double available = g.filmStripTop - g.topLeftBarBottom - 40;
    double height = g.subMenuHeightRequest;
    if (available > 0 && height > available)
        height = available;
    for (const double top : {level, available - height, -16.0}) {
        if (top >= -16 && top + height <= available)
            return QPointF(0, top);
    }
    return QPointF(0, -16);
}

} // namespace editor
