#pragma once
// Where the toolbar's flyout goes and how many grid rows the right panel
// spans, from the page's geometry alone (page coordinates, dips).
#include <QPointF>
#include <QString>

#include <optional>

namespace editor {

struct SubMenuGeometry {
    QString selectedClassId;
    double contentHeight = 0;
    double filmStripHeight = 0;
    // The top of the selected item's view; none when the toolbar has no view for it.
    std::optional<double> itemTop;
    double toolBarTop = 0;
    double subMenuHeightRequest = 0;
    double filmStripTop = 0;
    double topLeftBarBottom = 0;
};

// The flyout's margin (left, top), or none to leave it where it is. The save
// button's flyout has a fixed place; the others stand level with their button
// when they fit, else are shifted up until they do, else stand at the top.
std::optional<QPointF> PositionSubMenu(const SubMenuGeometry& geometry);

// The right panel covers the film strip's row while the strip is folded.
inline int RightPanelRowSpan(bool showFilmStrip) { return showFilmStrip ? 2 : 3; }

} // namespace editor
