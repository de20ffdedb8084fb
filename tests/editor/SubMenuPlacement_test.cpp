// Where the toolbar's flyout goes, from the page's geometry alone: level with
// a high button, shifted up for a low one, clamped when taller than the free
// space, at the top when nothing fits; the save button's fixed place; no
// placement without a view for the button or with a folded-away layout.
#include "editor/canvas/SubMenuPlacement.h"

#include <gtest/gtest.h>

namespace {

using editor::PositionSubMenu;
using editor::SubMenuGeometry;

// The tool bar's top at 100, the top-left bar's bottom at 80 and the strip's
// top at 720: 600 dips are free for a flyout.
SubMenuGeometry Geometry(std::optional<double> itemTop, double height, const char* id = "GroupMenu") {
    SubMenuGeometry g;
    g.selectedClassId = QString::fromLatin1(id);
    g.contentHeight = 700;
    g.filmStripHeight = 52;
    g.itemTop = itemTop;
    g.toolBarTop = 100;
    g.subMenuHeightRequest = height;
    g.filmStripTop = 720;
    g.topLeftBarBottom = 80;
    return g;
}

TEST(SubMenuPlacement, FlyoutsStandLevelShiftUpOrGoToTheTop) {
    struct Row {
        const char* name;
        SubMenuGeometry geometry;
        std::optional<QPointF> margin;
    };
    SubMenuGeometry tiny = Geometry(140, 288);
    tiny.filmStripTop = 100; // 20 dips below the top-left bar: nothing fits
    SubMenuGeometry negativeContent = Geometry(140, 288);
    negativeContent.contentHeight = -1;
    SubMenuGeometry negativeStrip = Geometry(140, 288);
    negativeStrip.filmStripHeight = -1;
    SubMenuGeometry saveAnyway = Geometry(std::nullopt, 96, "SaveButton");
    saveAnyway.contentHeight = -1;
    const Row rows[] = {
        {"high button: level with it", Geometry(140, 288), QPointF(0, 24)},
        {"button at the bar's top", Geometry(100, 288), QPointF(0, -16)},
        {"low button that just fits", Geometry(420, 288), QPointF(0, 304)},
        {"a dip lower: shifted up", Geometry(429, 288), QPointF(0, 312)},
        {"low button: shifted up until the bottom fits", Geometry(500, 288), QPointF(0, 312)},
        {"taller than the free space: clamped, at its top", Geometry(140, 800), QPointF(0, 0)},
        {"no free space: at the top", tiny, QPointF(0, -16)},
        {"save button: its fixed place", Geometry(500, 96, "SaveButton"), QPointF(96, -16)},
        {"save button without a view", saveAnyway, QPointF(96, -16)},
        {"no view for the button", Geometry(std::nullopt, 288), std::nullopt},
        {"content folded to a negative height", negativeContent, std::nullopt},
        {"strip folded to a negative height", negativeStrip, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PositionSubMenu(row.geometry), row.margin);
    }
}

TEST(SubMenuPlacement, TheRightPanelCoversTheStripsRowWhileTheStripIsFolded) {
    EXPECT_EQ(editor::RightPanelRowSpan(true), 2);
    EXPECT_EQ(editor::RightPanelRowSpan(false), 3);
}

} // namespace
