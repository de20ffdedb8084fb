#include "cutter/plot/PolylineWithLengthsHelpers.h"

#include <algorithm>
#include <cmath>

namespace cutter {

std::vector<double> PolylineWithLengthsHelpers::FindTsToMakeAccurateLines(const PolylineWithLengths& polyline,
                                                                          float len0, float len1, bool isLineNotMove,
                                                                          float /*tolerance*/) {
    if (!isLineNotMove) return {polyline.ZeroForLen(len1)};
    const double t0 = polyline.ZeroForLen(len0);
    const double t1 = polyline.ZeroForLen(len1);
    std::vector<double> ts{t0, t1};
    for (double i = std::floor(t0); i <= std::ceil(t1); ++i) {
        if (t0 < i && i < t1) ts.push_back(i);
    }
    std::ranges::sort(ts);
    ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
    ts.erase(ts.begin());
    return ts;
}

} // namespace cutter
