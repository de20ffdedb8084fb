// The fitting entry of Maths: corners split the pixel line into sections, and
// each section between corners is fitted on its own.
#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "geometry/tracing/COptimizeControlPoint.h"
#include "geometry/tracing/Maths.h"

namespace geometry {

std::pair<std::vector<gfx::IPoint>, std::vector<int>>
Maths::GetZemCurveControlPointsFromPixelLine(const std::vector<gfx::IPoint>& pixelLine, double averageError,
                                             double maxError) {
    std::pair<std::vector<gfx::IPoint>, std::vector<int>> result;
    auto& [points, corners] = result;
    if (pixelLine.empty()) return result;
    const std::vector<int> flags = BorderTracerAlgorithm::FindCornersOnPixelLine(pixelLine, 8, 90.0, 135.0);
    points.push_back(pixelLine.front());
    corners.push_back(1);
    const int last = static_cast<int>(pixelLine.size()) - 1;
    std::vector<gfx::IPoint> section;
    for (int prev = 0; prev < last;) {
        int i = prev + 1;
        while (i < last && flags[static_cast<std::size_t>(i)] != 1) ++i;
        if (i == prev + 1) {
            points.push_back(pixelLine[static_cast<std::size_t>(i)]);
            corners.push_back(1);
        } else {
            section.assign(pixelLine.begin() + prev, pixelLine.begin() + i + 1);
            COptimizeControlPoint::ProcessOneCurvedSection_Hybrid(section, points, corners, averageError, maxError);
        }
        prev = i;
    }
    return result;
}

} // namespace geometry
