#pragma once
#include "cutter/plot/PolylineWithLengths.h"

#include <vector>

namespace cutter {

namespace PolylineWithLengthsHelpers {

// Where to cut the stretch len0..len1 into straight lines: for a cut, every
// vertex strictly inside it and then its end (nothing when it has no
// length); for a gap, its end alone. The tolerance is not used.
std::vector<double> FindTsToMakeAccurateLines(const PolylineWithLengths& polyline, float len0, float len1,
                                              bool isLineNotMove, float tolerance);
// The same into ts (its room reused).
void FindTsToMakeAccurateLines(const PolylineWithLengths& polyline, float len0, float len1, bool isLineNotMove,
                               std::vector<double>& ts);

} // namespace PolylineWithLengthsHelpers

} // namespace cutter
