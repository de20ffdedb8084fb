#pragma once
// The outline of a wide stroke as polygons for the raster engine to fill.
// Curves are flattened before they are offset, so the outline needs no
// flattening of its own: Qt's stroker offsets each curve into new curves and
// joins every corner of a polyline with trigonometry, most of a first draw.
// At the path's own corners and ends this makes what Qt's stroker makes
// (same joins, caps and arithmetic); inside a flattened curve the sides meet
// as the curve's offset does.
#include "gfx/Paint.h"
#include "gfx/Path.h"

#include <QPainterPath>
#include <optional>

namespace gfx::canvas {

// `path` stroked with the paint's width, joins and caps (its dashes already
// applied), curves within `tolerance` (path units); filled with the winding
// rule. None for a contour of no length or a coordinate that is not finite,
// which are left to Qt's stroker.
std::optional<QPainterPath> strokeOutline(const Path& path, const Paint& paint, float tolerance);

} // namespace gfx::canvas
