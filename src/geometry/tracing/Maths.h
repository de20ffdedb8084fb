#pragma once
// Cardinal splines, their cubic Bezier form, the straightness tests of the path
// writer and the entry of the curve fitting. Stateless.
#include "geometry/tracing/PointF.h"
#include "geometry/tracing/PointI.h"
#include "geometry/tracing/SmallestDistanceToLine2Result.h"

#include <optional>
#include <utility>
#include <vector>

namespace document {

class Maths {
public:
    // Poly-cubic Bezier (start point, then control, control, end per segment) of
    // a ZemCurve: straight pieces between neighbouring corners, cardinal splines
    // through the smooth points between corners.
    template <typename PointGetter, typename CornerGetter>
    static std::vector<PointF> ZemCurveToPolyCubicBezier(PointGetter&& pointGetter, CornerGetter&& cornerGetter,
                                                         int count, float tension);

    // Sections between corners as (start, count) pairs; sections too short for
    // a spline become straight pairs.
    static void SplitUpCurve(const std::vector<int>& corners, std::vector<int>& outIter, bool allow3PointCurves);

    static void CardinalSplineToCubicBezier(const PointF* ptsIn, int nPts, bool useFontThreePointShaping,
                                            float tension, std::vector<PointF>& outIt);

    // Appends the 3(n-1)+1 Bezier points of the cardinal spline through the n
    // points; nothing for fewer than two. The neighbours shape the end tangents
    // of splines of more than three points.
    template <typename PointGetter>
    static void GetCardinalSplinePointsExImplT(std::optional<PointF> prePoint, std::optional<PointF> postPoint,
                                               float m_Tension, int m_nPts, PointGetter&& getPoint,
                                               std::vector<PointF>& out);

    static std::optional<SmallestDistanceToLine2Result> GetSmallestDistanceToLine2(double pt1x, double pt1y,
                                                                                   double pt2x, double pt2y,
                                                                                   double testX, double testY);
    static bool PointFEqual(PointF p0, PointF p1);
    static bool IsStraightLineSection(PointF pt0, PointF pt1, PointF pt2, PointF pt3);
    static bool IsTestPointOnLine(PointF pt1, PointF pt2, PointF ptTest);
    static PointF Lerp(PointF a, PointF b, float n);
    static PointF Lerp(PointF a, PointF b, double n);

    // The fitting entry: a pixel line to (control points, corner flags).
    static std::pair<std::vector<PointI>, std::vector<int>>
    GetZemCurveControlPointsFromPixelLine(const std::vector<PointI>& pixelLine, double averageError, double maxError);

    // Quadratic Lagrange extrapolation of three points at 0, 0.4 and 0.8 to 1.0.
    static PointF ExtrapolatePoint(PointF p0, PointF p1, PointF p2);
};

template <typename PointGetter>
void Maths::GetCardinalSplinePointsExImplT(std::optional<PointF> prePoint, std::optional<PointF> postPoint,
                                           float m_Tension, int m_nPts, PointGetter&& getPoint,
                                           std::vector<PointF>& out) {
    const int m = m_nPts;
    if (m < 2) return;
    const double g = static_cast<double>(m_Tension) / 3.0;
    const PointF p0 = getPoint(0);
    const PointF p1 = getPoint(1);
    PointF e = p0;
    if (prePoint && m > 3)
        e = *prePoint;
    else if (m >= 3)
        e = ExtrapolatePoint(getPoint(2), p1, p0);
    out.reserve(out.size() + static_cast<std::size_t>(3 * (m - 1) + 1));
    out.push_back(p0);
    out.push_back({static_cast<float>(p0.X + g * (p1.X - e.X)), static_cast<float>(p0.Y + g * (p1.Y - e.Y))});
    PointF before = p0;
    PointF here = p1;
    for (int i = 1; i <= m - 2; ++i) {
        const PointF after = getPoint(i + 1);
        const float ox = static_cast<float>(g * (after.X - before.X));
        const float oy = static_cast<float>(g * (after.Y - before.Y));
        out.push_back({here.X - ox, here.Y - oy});
        out.push_back(here);
        out.push_back({here.X + ox, here.Y + oy});
        before = here;
        here = after;
    }
    // here = P(m-1), before = P(m-2)
    PointF last;
    if (postPoint && m > 3) {
        last = {static_cast<float>(here.X - g * (postPoint->X - before.X)),
                static_cast<float>(here.Y - g * (postPoint->Y - before.Y))};
    } else {
        const PointF e2 = m < 3 ? here : ExtrapolatePoint(getPoint(m - 3), before, here);
        last = {static_cast<float>(here.X + g * (before.X - e2.X)), static_cast<float>(here.Y + g * (before.Y - e2.Y))};
    }
    out.push_back(last);
    out.push_back(here);
}

template <typename PointGetter, typename CornerGetter>
std::vector<PointF> Maths::ZemCurveToPolyCubicBezier(PointGetter&& pointGetter, CornerGetter&& cornerGetter, int count,
                                                     float tension) {
    std::vector<int> flags(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) flags[static_cast<std::size_t>(i)] = cornerGetter(i) ? 1 : 0;
    std::vector<int> sections;
    SplitUpCurve(flags, sections, false);
    std::vector<PointF> result;
    std::vector<PointF> gathered;
    std::vector<PointF> spline;
    for (std::size_t s = 0; s + 1 < sections.size(); s += 2) {
        const int start = sections[s];
        const int n = sections[s + 1];
        if (n == 2) {
            const PointF a = pointGetter(start);
            const PointF b = pointGetter(start + 1);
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

} // namespace document
