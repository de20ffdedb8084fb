// Perforated cuts: the outline split into alternating cut and gap lengths.
#include "cutter/plot/MathsHelpers.h"
#include "cutter/plot/PltGenerator.h"
#include "cutter/plot/PlotSegments.h"
#include "cutter/plot/PolylineWithLengths.h"
#include "cutter/plot/PolylineWithLengthsHelpers.h"

#include <algorithm>

namespace cutter {

using document::PathElementSegment;
using document::PathElementSegmentType;

namespace {

constexpr float kDefaultDashLength = 2.0f;
// Finer than ordinary paths: dash ends are placed along the flattened curve.
constexpr float kPerforationCurvePrecision = 0.01f;

// One point list per subpath of the transformed outline, curves flattened.
std::vector<std::vector<gfx::Point>> subpathPoints(const document::ICraftingDocumentPathElement& path,
                                                   const gfx::Matrix& transform) {
    std::vector<std::vector<gfx::Point>> lists;
    PlotSegments::ForEach(path, transform, [&lists](const PathElementSegment& segment) {
        const auto& p = segment.points4;
        if (segment.type == PathElementSegmentType::moveTo || lists.empty()) lists.emplace_back();
        std::vector<gfx::Point>& current = lists.back();
        switch (segment.type) {
        case PathElementSegmentType::moveTo:
            current.push_back(p[0]);
            break;
        case PathElementSegmentType::lineTo:
            current.push_back(p[1]);
            break;
        case PathElementSegmentType::cubicBezierTo:
            for (const gfx::Point point : MathsHelpers::SubdivideCubicBezierCurve(
                     kPerforationCurvePrecision, true, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y))
                current.push_back(point);
            break;
        }
    });
    std::erase_if(lists, [](const std::vector<gfx::Point>& list) { return list.size() <= 1; });
    return lists;
}

PathElementSegment segment(PathElementSegmentType type, gfx::Point p0, gfx::Point p1 = {}) {
    PathElementSegment s;
    s.type = type;
    s.points4[0] = p0;
    s.points4[1] = p1;
    return s;
}

} // namespace

document::Sequence<PathElementSegment>
PltGenerator::GetPerforatedCutSegments(const document::ICraftingDocumentPathElement& path, gfx::Matrix transform) {
    std::vector<PathElementSegment> segments;
    AppendPerforatedCutSegments(path, transform, segments);
    for (const PathElementSegment& s : segments) co_yield s;
}

void PltGenerator::AppendPerforatedCutSegments(const document::ICraftingDocumentPathElement& path,
                                               const gfx::Matrix& transform, std::vector<PathElementSegment>& out) {
    const float cut = path.StrokeCutLength().value_or(kDefaultDashLength);
    const float gap = path.StrokeGapLength().value_or(kDefaultDashLength);
    std::vector<double> ts;
    for (std::vector<gfx::Point>& points : subpathPoints(path, transform)) {
        const PolylineWithLengths polyline(std::move(points));
        const float total = polyline.MaxLength();
        float len = 0;
        float cycleStart = len;
        bool cutting = true;
        gfx::Point xy0 = polyline.Fxy(0);
        while (total > len) {
            const float len0 = len;
            const float len1 = std::min(len0 + (cutting ? cut : gap), total);
            PolylineWithLengthsHelpers::FindTsToMakeAccurateLines(polyline, len0, len1, cutting, ts);
            for (const double t : ts) {
                const gfx::Point xy1 = polyline.Fxy(t);
                if (cutting) {
                    out.push_back(segment(PathElementSegmentType::moveTo, xy0));
                    out.push_back(segment(PathElementSegmentType::lineTo, xy0, xy1));
                }
                xy0 = xy1;
            }
            len = len1;
            cutting = !cutting;
            // A cut and gap that do not move on together (zero or negative
            // lengths, or a step lost to rounding on a long path) would loop forever.
            if (cutting) {
                if (!(len > cycleStart)) break;
                cycleStart = len;
            }
        }
    }
}

} // namespace cutter
