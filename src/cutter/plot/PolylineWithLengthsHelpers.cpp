#include "cutter/plot/PolylineWithLengthsHelpers.h"

#include <algorithm>
#include <cmath>

namespace cutter {

std::vector<double> PolylineWithLengthsHelpers::FindTsToMakeAccurateLines(const PolylineWithLengths& polyline,
                                                                          float len0, float len1, bool isLineNotMove,
                                                                          float /*tolerance*/) {
    std::vector<double> ts;
    FindTsToMakeAccurateLines(polyline, len0, len1, isLineNotMove, ts);
    return ts;
}

void PolylineWithLengthsHelpers::FindTsToMakeAccurateLines(const PolylineWithLengths& polyline, float len0,
                                                           float len1, bool isLineNotMove, std::vector<double>& ts) {
    ts.clear();
    if (!isLineNotMove) {
        ts.push_back(polyline.ZeroForLen(len1));
        return;
    }
    const double t0 = polyline.ZeroForLen(len0);
    const double t1 = polyline.ZeroForLen(len1);
    ts.push_back(t0);
    ts.push_back(t1);
    for (double i = std::floor(t0); i <= std::ceil(t1); ++i) {
        if (t0 < i && i < t1) ts.push_back(i);
    }
    std::ranges::sort(ts);
    ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
    ts.erase(ts.begin());
}

} // namespace cutter
