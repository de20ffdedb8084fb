#pragma once
// Cardinal splines, their cubic Bezier form, the straightness tests of the path
// writer and the entry of the curve fitting. Stateless.
#include "gfx/Point.h"
#include "geometry/tracing/SmallestDistanceToLine2Result.h"

#include <optional>
#include <utility>
#include <vector>

namespace geometry {

namespace Maths {

// Poly-cubic Bezier (start point, then control, control, end per segment) of
// a ZemCurve: straight pieces between neighbouring corners, cardinal splines
// through the smooth points between corners.
template <typename PointGetter, typename CornerGetter>
std::vector<gfx::Point> ZemCurveToPolyCubicBezier(PointGetter&& pointGetter, CornerGetter&& cornerGetter,
                                                  int count, float tension);

// Sections between corners as (start, count) pairs; sections too short for
// a spline become straight pairs.
void SplitUpCurve(const std::vector<int>& corners, std::vector<int>& outIter, bool allow3PointCurves);

void CardinalSplineToCubicBezier(const gfx::Point* ptsIn, int nPts, bool useFontThreePointShaping,
                                 float tension, std::vector<gfx::Point>& outIt);

// Appends the 3(n-1)+1 Bezier points of the cardinal spline through the n
// points; nothing for fewer than two. The neighbours shape the end tangents
// of splines of more than three points.
template <typename PointGetter>
void GetCardinalSplinePointsExImplT(std::optional<gfx::Point> prePoint, std::optional<gfx::Point> postPoint,
                                    float m_Tension, int m_nPts, PointGetter&& getPoint,
                                    std::vector<gfx::Point>& out);

std::optional<SmallestDistanceToLine2Result> GetSmallestDistanceToLine2(double pt1x, double pt1y,
                                                                        double pt2x, double pt2y,
                                                                        double testX, double testY);
bool PointFEqual(gfx::Point p0, gfx::Point p1);
bool IsStraightLineSection(gfx::Point pt0, gfx::Point pt1, gfx::Point pt2, gfx::Point pt3);
bool IsTestPointOnLine(gfx::Point pt1, gfx::Point pt2, gfx::Point ptTest);
gfx::Point Lerp(gfx::Point a, gfx::Point b, float n);
gfx::Point Lerp(gfx::Point a, gfx::Point b, double n);

// The fitting entry: a pixel line to (control points, corner flags).
std::pair<std::vector<gfx::IPoint>, std::vector<int>>
GetZemCurveControlPointsFromPixelLine(const std::vector<gfx::IPoint>& pixelLine, double averageError, double maxError);

// Quadratic Lagrange extrapolation of three points at 0, 0.4 and 0.8 to 1.0.
gfx::Point ExtrapolatePoint(gfx::Point p0, gfx::Point p1, gfx::Point p2);

} // namespace Maths

template <typename PointGetter>
void Maths::GetCardinalSplinePointsExImplT(std::optional<gfx::Point> prePoint, std::optional<gfx::Point> postPoint,
                                           float m_Tension, int m_nPts, PointGetter&& getPoint,
                                           std::vector<gfx::Point>& out) {
    const int m = m_nPts;
    if (m < 2) return;
    const double g = static_cast<double>(m_Tension) / 3.0;
    const gfx::Point p0 = getPoint(0);
    const gfx::Point p1 = getPoint(1);
    gfx::Point e = p0;
    if (prePoint && m > 3)
        e = *prePoint;
    else if (m >= 3)
        e = ExtrapolatePoint(getPoint(2), p1, p0);
    out.reserve(out.size() + static_cast<std::size_t>(3 * (m - 1) + 1));
    out.push_back(p0);
    out.push_back({static_cast<float>(p0.x + g * (p1.x - e.x)), static_cast<float>(p0.y + g * (p1.y - e.y))});
    gfx::Point before = p0;
    gfx::Point here = p1;
    for (int i = 1; i <= m - 2; ++i) {
        const gfx::Point after = getPoint(i + 1);
        const float ox = static_cast<float>(g * (after.x - before.x));
        const float oy = static_cast<float>(g * (after.y - before.y));
        out.push_back({here.x - ox, here.y - oy});
        out.push_back(here);
        out.push_back({here.x + ox, here.y + oy});
        before = here;
        here = after;
    }
    // here = P(m-1), before = P(m-2)
    gfx::Point last;
    if (postPoint && m > 3) {
        last = {static_cast<float>(here.x - g * (postPoint->x - before.x)),
                static_cast<float>(here.y - g * (postPoint->y - before.y))};
    } else {
        const gfx::Point e2 = m < 3 ? here : ExtrapolatePoint(getPoint(m - 3), before, here);
        last = {static_cast<float>(here.x + g * (before.x - e2.x)), static_cast<float>(here.y + g * (before.y - e2.y))};
    }
    out.push_back(last);
    out.push_back(here);
}

template <typename PointGetter, typename CornerGetter>
std::vector<gfx::Point> Maths::ZemCurveToPolyCubicBezier(PointGetter&& pointGetter, CornerGetter&& cornerGetter, int count,
                                                     float tension) {
    std::vector<int> flags(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) flags[static_cast<std::size_t>(i)] = cornerGetter(i) ? 1 : 0;
    std::vector<int> sections;
    SplitUpCurve(flags, sections, false);
    std::vector<gfx::Point> result;
    std::vector<gfx::Point> gathered;
    std::vector<gfx::Point> spline;
    for (std::size_t s = 0; s + 1 < sections.size(); s += 2) {
        const int start = sections[s];
        const int n = sections[s + 1];
        if (n == 2) {
            const gfx::Point a = pointGetter(start);
            const gfx::Point b = pointGetter(start + 1);
            if (result.empty()) result.push_back(a);
            result.push_back(Lerp(a, b, 0.33));
            result.push_back(Lerp(a, b, 0.66));
            result.push_back(b);
            continue;
        }
        gathered.clear();
        for (int k = 0; k < n; ++k) gathered.push_back(pointGetter(start + k));
        spline.clear();
        CardinalSplineToCubicBezier(gathered.data(), n, false, tension, spline);
        if (spline.empty()) continue;
        if (result.empty()) result.push_back(spline.front());
        result.insert(result.end(), spline.begin() + 1, spline.end());
    }
    return result;
}

} // namespace geometry
