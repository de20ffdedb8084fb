#pragma once
// Geometry of closed lib2geom contours as a filled region. Internal to gfx.
//
// A normalised region has no two contours crossing or touching, outer contours
// wound with positive area and holes with negative area, so it fills the same
// under both fill rules.
#include "gfx/Path.h"

#include <2geom/pathvector.h>

namespace gfx::pathops {

// Signed area, positive for contours wound clockwise on a y-down screen.
double signedArea(const Geom::Path& contour);
double signedArea(const Geom::PathVector& paths);

struct Crossings {
    bool betweenContours = false; // two contours cross or touch
    bool withinContour = false;   // a contour crosses or touches itself
};
Crossings findCrossings(const Geom::PathVector& paths);

// For contours that neither cross nor touch: keeps those that bound the region
// filled under the rule, wound as a normalised region wants; drops the rest
// (zero-area contours, inner contours that change nothing).
Geom::PathVector orientContours(const Geom::PathVector& paths, FillType rule);

} // namespace gfx::pathops
