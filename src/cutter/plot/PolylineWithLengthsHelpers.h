#pragma once
#include "cutter/plot/PolylineWithLengths.h"

#include <vector>

namespace cutter {

struct PolylineWithLengthsHelpers {
    // Where to cut the stretch len0..len1 into straight lines: for a cut, every
    // vertex strictly inside it and then its end (nothing when it has no
    // length); for a gap, its end alone. The tolerance is not used.
    static std::vector<double> FindTsToMakeAccurateLines(const PolylineWithLengths& polyline, float len0, float len1,
                                                         bool isLineNotMove, float tolerance);
};

} // namespace cutter
