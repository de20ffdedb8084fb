#include "geometry/tracing/Maths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace geometry {

namespace {

// Lagrange basis weight of node i at parameter t, in single precision as the
// curve tables are.
float GetLgMultiplx(const std::array<float, 3>& nodes, int i, float t) {
    float weight = 1.0f;
    for (int j = 0; j < 3; ++j) {
        if (j == i) continue;
        weight *= (t - nodes[static_cast<std::size_t>(j)]) /
                  (nodes[static_cast<std::size_t>(i)] - nodes[static_cast<std::size_t>(j)]);
    }
    return weight;
}

struct ExtrapolationWeights {
    float w[3];
    ExtrapolationWeights() {
        const std::array<float, 4> table{0.0f, 0.4f, 0.8f, 1.0f};
        const std::array<float, 3> nodes{table[0], table[1], table[2]};
        for (int i = 0; i < 3; ++i) w[i] = GetLgMultiplx(nodes, i, table[3]);
    }
};

const ExtrapolationWeights& weights() {
    static const ExtrapolationWeights w;
    return w;
}

} // namespace

gfx::Point Maths::ExtrapolatePoint(gfx::Point p0, gfx::Point p1, gfx::Point p2) {
    const float* w = weights().w;
    return {w[0] * p0.x + w[1] * p1.x + w[2] * p2.x, w[0] * p0.y + w[1] * p1.y + w[2] * p2.y};
}

void Maths::SplitUpCurve(const std::vector<int>& corners, std::vector<int>& outIter, bool allow3PointCurves) {
    const int minimum = allow3PointCurves ? 3 : 4;
    const int count = static_cast<int>(corners.size());
    if (count < 2) return;
    const int last = count - 1;
    int start = 0;
    while (start < last) {
        int i = start + 1;
        while (i < last && corners[static_cast<std::size_t>(i)] == 0) ++i;
        const int len = i - start + 1;
        if (len >= minimum) {
            outIter.push_back(start);
            outIter.push_back(len);
        } else {
            for (int k = 1; k <= len - 1; ++k) {
                outIter.push_back(start + k - 1);
                outIter.push_back(2);
            }
        }
        start = i;
    }
}

void Maths::CardinalSplineToCubicBezier(const gfx::Point* ptsIn, int nPts, bool useFontThreePointShaping, float tension,
                                        std::vector<gfx::Point>& outIt) {
    if (nPts == 3 && useFontThreePointShaping) {
        const gfx::Point p0 = ptsIn[0], p1 = ptsIn[1], p2 = ptsIn[2];
        outIt.push_back(p0);
        outIt.push_back({p0.x, p0.y + 0.5f * (p1.y - p0.y)});
        outIt.push_back({p1.x + 0.5f * (p0.x - p1.x), p1.y});
        outIt.push_back(p1);
        outIt.push_back({p1.x + 0.5f * (p2.x - p1.x), p1.y});
        outIt.push_back({p2.x, p2.y + 0.5f * (p1.y - p2.y)});
        outIt.push_back(p2);
        return;
    }
    GetCardinalSplinePointsExImplT(std::nullopt, std::nullopt, tension, nPts, [ptsIn](int i) { return ptsIn[i]; },
                                   outIt);
}

std::optional<SmallestDistanceToLine2Result> Maths::GetSmallestDistanceToLine2(double pt1x, double pt1y, double pt2x,
                                                                               double pt2y, double testX,
                                                                               double testY) {
    const double dx = pt2x - pt1x;
    const double dy = pt2y - pt1y;
    const double lengthSquared = dx * dx + dy * dy;
    const double length = std::sqrt(lengthSquared);
    if (length < 1e-8) return std::nullopt;
    SmallestDistanceToLine2Result result;
    result.distance = std::fabs(dy / length * (testX - pt1x) - dx / length * (testY - pt1y));
    result.alongLine = ((testX - pt1x) * dx + (testY - pt1y) * dy) / lengthSquared;
    return result;
}

bool Maths::PointFEqual(gfx::Point p0, gfx::Point p1) {
    return std::fabs(static_cast<double>(p0.x) - static_cast<double>(p1.x)) < 1e-10 &&
           std::fabs(static_cast<double>(p0.y) - static_cast<double>(p1.y)) < 1e-10;
}

bool Maths::IsStraightLineSection(gfx::Point pt0, gfx::Point pt1, gfx::Point pt2, gfx::Point pt3) {
    if (PointFEqual(pt0, pt1) && PointFEqual(pt2, pt3)) return true;
    if (PointFEqual(pt0, pt3)) return false;
    for (const gfx::Point p : {pt1, pt2}) {
        const auto r = GetSmallestDistanceToLine2(pt0.x, pt0.y, pt3.x, pt3.y, p.x, p.y);
        if (!r || !r->IsAlongLine() || r->distance > 1.0) return false;
    }
    return true;
}

bool Maths::IsTestPointOnLine(gfx::Point pt1, gfx::Point pt2, gfx::Point ptTest) {
    if (ptTest.x < std::min(pt1.x, pt2.x) || ptTest.x > std::max(pt1.x, pt2.x) ||
        ptTest.y < std::min(pt1.y, pt2.y) || ptTest.y > std::max(pt1.y, pt2.y))
        return false;
    if (PointFEqual(pt1, pt2)) return PointFEqual(ptTest, pt1);
    const double x1 = pt1.x, y1 = pt1.y, x2 = pt2.x, y2 = pt2.y;
    double offset;
    if (std::fabs(x1 - x2) < 1e-10)
        offset = std::fabs(x1 + (ptTest.y - y1) * (x2 - x1) / (y2 - y1) - ptTest.x);
    else
        offset = std::fabs(y1 + (ptTest.x - x1) * (y2 - y1) / (x2 - x1) - ptTest.y);
    return offset <= 1.0;
}

gfx::Point Maths::Lerp(gfx::Point a, gfx::Point b, float n) {
    return {a.x * (1.0f - n) + b.x * n, a.y * (1.0f - n) + b.y * n};
}

gfx::Point Maths::Lerp(gfx::Point a, gfx::Point b, double n) {
    return {static_cast<float>(a.x * (1.0 - n) + b.x * n), static_cast<float>(a.y * (1.0 - n) + b.y * n)};
}

} // namespace geometry
