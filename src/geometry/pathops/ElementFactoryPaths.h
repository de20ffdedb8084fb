#pragma once
// The path factory's geometry helpers: contours of path data, their closure
// and direction, and the ready-made cut path and score line.
#include "document/CraftingDocumentRGB.h"
#include "document/PathElement.h"
#include "geometry/pathops/PathDirection.h"
#include "gfx/Path.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace geometry::ElementFactory {

// The contours of a parsed path, split at its move verbs.
std::vector<gfx::Path> SplitContours(const gfx::Path& path);
// Each contour of the path data as absolute path data starting with "M", so a
// contour that began with a relative move keeps its place. Nothing for data
// the graphics library does not parse.
std::vector<std::string> GetIndividualPaths(std::string_view svgPathData);
// Closed when any contour is closed.
bool IsPathClosed(const gfx::Path& path);
// By the signed area over all points (control points included), y down.
PathDirection GetPathDirection(const gfx::Path& path);
// A cut path of that data (none when the data does not parse) and material.
std::unique_ptr<document::PathElement> CreateCutPathWithSvgPathData(std::string_view svgPathData,
                                                          document::CraftingDocumentRGB materialColor);
// A black score line of width 1 from (x0, y0) to (x1, y1).
std::unique_ptr<document::PathElement> CreateDefaultScoreLine(float x0, float y0, float x1, float y1);

} // namespace geometry::ElementFactory
