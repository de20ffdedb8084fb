#include "geometry/tracing/Maths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace document {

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

PointF Maths::ExtrapolatePoint(PointF p0, PointF p1, PointF p2) {
    const float* w = weights().w;
    return {w[0] * p0.X + w[1] * p1.X + w[2] * p2.X, w[0] * p0.Y + w[1] * p1.Y + w[2] * p2.Y};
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

void Maths::CardinalSplineToCubicBezier(const PointF* ptsIn, int nPts, bool useFontThreePointShaping, float tension,
                                        std::vector<PointF>& outIt) {
    if (nPts == 3 && useFontThreePointShaping) {
        const PointF p0 = ptsIn[0], p1 = ptsIn[1], p2 = ptsIn[2];
        outIt.push_back(p0);
        outIt.push_back({p0.X, p0.Y + 0.5f * (p1.Y - p0.Y)});
        outIt.push_back({p1.X + 0.5f * (p0.X - p1.X), p1.Y});
        outIt.push_back(p1);
        outIt.push_back({p1.X + 0.5f * (p2.X - p1.X), p1.Y});
        outIt.push_back({p2.X, p2.Y + 0.5f * (p1.Y - p2.Y)});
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

bool Maths::PointFEqual(PointF p0, PointF p1) {
    return std::fabs(static_cast<double>(p0.X) - static_cast<double>(p1.X)) < 1e-10 &&
           std::fabs(static_cast<double>(p0.Y) - static_cast<double>(p1.Y)) < 1e-10;
}

bool Maths::IsStraightLineSection(PointF pt0, PointF pt1, PointF pt2, PointF pt3) {
    if (PointFEqual(pt0, pt1) && PointFEqual(pt2, pt3)) return true;
    if (PointFEqual(pt0, pt3)) return false;
    for (const PointF p : {pt1, pt2}) {
        const auto r = GetSmallestDistanceToLine2(pt0.X, pt0.Y, pt3.X, pt3.Y, p.X, p.Y);
        if (!r || !r->IsAlongLine() || r->distance > 1.0) return false;
    }
    return true;
}

bool Maths::IsTestPointOnLine(PointF pt1, PointF pt2, PointF ptTest) {
    if (ptTest.X < std::min(pt1.X, pt2.X) || ptTest.X > std::max(pt1.X, pt2.X) ||
        ptTest.Y < std::min(pt1.Y, pt2.Y) || ptTest.Y > std::max(pt1.Y, pt2.Y))
        return false;
    if (PointFEqual(pt1, pt2)) return PointFEqual(ptTest, pt1);
    const double x1 = pt1.X, y1 = pt1.Y, x2 = pt2.X, y2 = pt2.Y;
    double offset;
    if (std::fabs(x1 - x2) < 1e-10)
        offset = std::fabs(x1 + (ptTest.Y - y1) * (x2 - x1) / (y2 - y1) - ptTest.X);
    else
        offset = std::fabs(y1 + (ptTest.X - x1) * (y2 - y1) / (x2 - x1) - ptTest.Y);
    return offset <= 1.0;
}

PointF Maths::Lerp(PointF a, PointF b, float n) {
    return {a.X * (1.0f - n) + b.X * n, a.Y * (1.0f - n) + b.Y * n};
}

PointF Maths::Lerp(PointF a, PointF b, double n) {
    return {static_cast<float>(a.X * (1.0 - n) + b.X * n), static_cast<float>(a.Y * (1.0 - n) + b.Y * n)};
}

} // namespace document
