#include "geometry/tracing/COptimizeControlPoint.h"

#include "geometry/tracing/Maths.h"
#include "gfx/MathsHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace geometry {

namespace {

constexpr double kAcceptWithoutMeasuringBelow = 30;
constexpr int kMostControlPoints = 7;

int firstControlPointCount(int rangeLength, std::size_t workListSize) {
    if (rangeLength >= 120) return 4;
    if (workListSize > 4) return 2;
    return workListSize <= 1 ? 4 : 3;
}

// Inserts midpoints until no gap between chosen indexes is more than twice
// its neighbour.
// The indexes come sorted without repeats and leave so.
void balanceGaps(std::vector<int>& c) {
    if (c.size() <= 2) return;
    std::size_t j = 1;
    while (j + 1 < c.size()) {
        const int left = c[j] - c[j - 1];
        const int right = c[j + 1] - c[j];
        if (right > 2 * left) {
            c.insert(c.begin() + static_cast<std::ptrdiff_t>(j + 1), (c[j] + c[j + 1]) / 2);
            j = 1;
        } else if (left > 2 * right) {
            c.insert(c.begin() + static_cast<std::ptrdiff_t>(j), (c[j - 1] + c[j]) / 2);
            j = 1;
        } else {
            ++j;
        }
    }
    std::ranges::sort(c);
    c.erase(std::unique(c.begin(), c.end()), c.end());
}

} // namespace

void COptimizeControlPoint::ProcessOneCurvedSection_Hybrid(const std::vector<gfx::IPoint>& originalPts,
                                                           std::vector<gfx::IPoint>& resultPts,
                                                           std::vector<int>& resultCorners, double cAverageError,
                                                           double cMaxError) {
    const int n = static_cast<int>(originalPts.size());
    if (n == 0) return;
    // Gathered as they come, then sorted without repeats.
    std::vector<int> chosen;
    struct Range {
        int from, to;
    };
    std::vector<Range> work{{0, n - 1}};
    std::vector<int> indexes;
    std::vector<gfx::IPoint> testPoints;
    std::vector<int> testCorners;
    for (std::size_t w = 0; w < work.size(); ++w) {
        const int F = work[w].from;
        const int U = work[w].to;
        const int G = U - F;
        for (int H = firstControlPointCount(G, work.size());; ++H) {
            indexes.clear();
            for (int k = 0; k < H; ++k) {
                const double t = static_cast<double>(k) / (H - 1);
                indexes.push_back(static_cast<int>((1 - t) * F + t * U));
            }
            // Short ranges are accepted whatever their error, so they are not measured.
            bool accept = G < kAcceptWithoutMeasuringBelow;
            PixellineFittingErrors errors;
            if (!accept) {
                testPoints.clear();
                testCorners.assign(static_cast<std::size_t>(H), 0);
                testCorners.front() = 1;
                testCorners.back() = 1;
                for (const int index : indexes) testPoints.push_back(originalPts[static_cast<std::size_t>(index)]);
                const std::vector<gfx::IPoint> rendered = ZemCurveToPixels2(testPoints, testCorners);
                const std::optional<double> bound =
                    H != kMostControlPoints ? std::optional<double>(cMaxError) : std::nullopt;
                errors = CalculatePixellineFittingErrors(originalPts.data() + F, G + 1, rendered, bound);
                accept = errors.averageError <= cAverageError && errors.maxError <= cMaxError;
            }
            if (accept) {
                chosen.insert(chosen.end(), indexes.begin(), indexes.end());
                break;
            }
            if (H < kMostControlPoints) continue;
            double v = 0.5;
            if (U - F >= 480) v = std::clamp(static_cast<double>(errors.lengthToMaxError) / (U - F), 0.25, 0.75);
            const double w1 = 0.75 * v;
            const double w2 = v + 0.25 * (1 - v);
            const int a = static_cast<int>(U * w1 + F * (1 - w1));
            const int b = static_cast<int>(U * w2 + F * (1 - w2));
            work.push_back({F, a});
            work.push_back({a, b});
            work.push_back({b, U});
            break;
        }
    }
    std::ranges::sort(chosen);
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    balanceGaps(chosen);
    std::vector<int>& kept = chosen;
    if (kept.size() == 4) {
        const gfx::IPoint four[4] = {originalPts[static_cast<std::size_t>(kept[0])],
                                originalPts[static_cast<std::size_t>(kept[1])],
                                originalPts[static_cast<std::size_t>(kept[2])],
                                originalPts[static_cast<std::size_t>(kept[3])]};
        if (FourPointsInOneLine(four, cAverageError, cMaxError)) kept = {kept.front(), kept.back()};
    }
    for (const int index : kept) {
        const gfx::IPoint p = originalPts[static_cast<std::size_t>(index)];
        if (!resultPts.empty() && resultPts.back() == p) continue;
        resultPts.push_back(p);
        resultCorners.push_back(index == 0 || index == n - 1 ? 1 : 0);
    }
}

namespace {

// The error measure's distance: cheap, at least the larger and at most the sum
// of |dx| and |dy|.
int approximateDistance(gfx::IPoint a, gfx::IPoint b) {
    const int ax = std::abs(a.x - b.x);
    const int ay = std::abs(a.y - b.y);
    return ax + ay - (std::min(ax, ay) >> 1);
}

// The test points in runs of kRun with their bounding boxes, and the runs in
// groups of kRun with theirs, so that a search for the nearest point skips
// groups and runs whose box is already farther than the best point found (the
// approximate distance is never below the box distance). A long line then
// costs a look at each group rather than at each run.
class NearestPointFinder {
public:
    static constexpr int kRun = 16;
    static constexpr int kGroup = kRun * kRun;
    static constexpr int kNear = 2;

    explicit NearestPointFinder(const std::vector<gfx::IPoint>& points) : m_points(points) {
        const int n = static_cast<int>(points.size());
        for (int start = 0; start < n; start += kRun) {
            Box box = Box::of(points[static_cast<std::size_t>(start)]);
            for (int i = start + 1; i < std::min(n, start + kRun); ++i) box.add(points[static_cast<std::size_t>(i)]);
            m_boxes.push_back(box);
        }
        for (std::size_t start = 0; start < m_boxes.size(); start += kRun) {
            Box group = m_boxes[start];
            for (std::size_t r = start + 1; r < std::min(m_boxes.size(), start + kRun); ++r) group.add(m_boxes[r]);
            m_groups.push_back(group);
        }
    }

    // Index of the nearest point by the approximate distance, the first of
    // equals; any point equal to p where p is on the line.
    int nearest(gfx::IPoint p) {
        // A first bound: the previous answer's near neighbours, among which
        // the next answer mostly is, as both lines advance a pixel a step.
        int best = 0x7fffffff;
        int bestIndex = 0;
        const int n = static_cast<int>(m_points.size());
        const int from = std::max(0, m_last - kNear), to = std::min(n, m_last + kNear + 1);
        for (int i = from; i < to; ++i) consider(p, i, best, bestIndex);
        // A point at distance 0 is p itself: which of its equals comes first
        // changes no error, so the search ends there.
        if (best == 0) {
            m_last = bestIndex;
            return bestIndex;
        }
        // A box is skipped when all of it is farther, or as far and after the
        // best; or as far at distance 1, where every point is a step along an
        // axis and gives the same error.
        auto skip = [&](const Box& box, int start) {
            const int bound = box.distance(p);
            return bound > best || (bound == best && (best == 1 || start > bestIndex));
        };
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            if (skip(m_groups[g], static_cast<int>(g) * kGroup)) continue;
            const std::size_t lastRun = std::min(m_boxes.size(), (g + 1) * kRun);
            for (std::size_t r = g * kRun; r < lastRun; ++r) {
                const int start = static_cast<int>(r) * kRun;
                if (skip(m_boxes[r], start)) continue;
                const int end = std::min(n, start + kRun);
                for (int i = start; i < end; ++i) consider(p, i, best, bestIndex);
                if (best == 0) break;
            }
            if (best == 0) break;
        }
        m_last = bestIndex;
        return bestIndex;
    }

private:
    struct Box {
        int left, top, right, bottom;
        static Box of(gfx::IPoint p) { return {p.x, p.y, p.x, p.y}; }
        void add(gfx::IPoint p) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        void add(const Box& b) {
            left = std::min(left, b.left), right = std::max(right, b.right);
            top = std::min(top, b.top), bottom = std::max(bottom, b.bottom);
        }
        int distance(gfx::IPoint p) const {
            const int dx = p.x < left ? left - p.x : (p.x > right ? p.x - right : 0);
            const int dy = p.y < top ? top - p.y : (p.y > bottom ? p.y - bottom : 0);
            return std::max(dx, dy);
        }
    };

    void consider(gfx::IPoint p, int i, int& best, int& bestIndex) const {
        const int d = approximateDistance(m_points[static_cast<std::size_t>(i)], p);
        if (d < best || (d == best && i < bestIndex)) {
            best = d;
            bestIndex = i;
        }
    }

    const std::vector<gfx::IPoint>& m_points;
    std::vector<Box> m_boxes;
    std::vector<Box> m_groups;
    int m_last = 0;
};

} // namespace

PixellineFittingErrors COptimizeControlPoint::CalculatePixellineFittingErrors(const gfx::IPoint* originalPts,
                                                                              int originalCount,
                                                                              const std::vector<gfx::IPoint>& testPts,
                                                                              std::optional<double> stopIfErrorGT) {
    PixellineFittingErrors result;
    const int n = originalCount;
    if (n == 0 || testPts.empty()) return result;
    NearestPointFinder finder(testPts);
    double sum = 0;
    for (int i = 1; i < n; ++i) {
        const gfx::IPoint p = originalPts[i];
        const gfx::IPoint nearest = testPts[static_cast<std::size_t>(finder.nearest(p))];
        const double error = GetHypot(nearest.x - p.x, nearest.y - p.y);
        if (error > result.maxError) {
            result.maxError = error;
            result.lengthToMaxError = i + 1;
            if (stopIfErrorGT && error > *stopIfErrorGT) return {0, error, i + 1};
        }
        sum += error;
    }
    result.averageError = sum / n;
    return result;
}

bool COptimizeControlPoint::FourPointsInOneLine(const gfx::IPoint fourPoints[4], double averageError, double maxError) {
    const double limit = std::min(2 * averageError, maxError);
    const gfx::IPoint first = fourPoints[0];
    const gfx::IPoint fourth = fourPoints[3];
    auto passes = [&](gfx::IPoint p, gfx::IPoint from, gfx::IPoint to) {
        if (p == first || p == fourth) return true;
        bool inSegment = false;
        const double distance = GetSmallestDistanceToLine(from, to, p, inSegment);
        return inSegment && distance < limit;
    };
    return passes(fourPoints[1], first, fourth) && passes(fourPoints[2], fourth, first);
}

double COptimizeControlPoint::GetSmallestDistanceToLine(gfx::IPoint pt1, gfx::IPoint pt2, gfx::IPoint ptTest,
                                                        bool& bIntersectionPointInLineSegments) {
    if (pt1 == pt2) {
        bIntersectionPointInLineSegments = false;
        return GetHypot(ptTest.x - pt1.x, ptTest.y - pt1.y);
    }
    const int dx = pt2.x - pt1.x;
    const int dy = pt2.y - pt1.y;
    const int dot = (ptTest.x - pt1.x) * dx + (ptTest.y - pt1.y) * dy;
    const int lengthSquared = dx * dx + dy * dy;
    const double t = static_cast<double>(dot) / lengthSquared;
    const double footX = pt1.x + t * dx;
    const double footY = pt1.y + t * dy;
    bIntersectionPointInLineSegments = t >= 0 && t <= 1;
    return GetHypot(footX - ptTest.x, footY - ptTest.y);
}

std::vector<gfx::IPoint> COptimizeControlPoint::ZemCurveToPixels2(const std::vector<gfx::IPoint>& pointsIn,
                                                             const std::vector<int>& cornersIn) {
    std::vector<gfx::IPoint> out;
    const int count = static_cast<int>(pointsIn.size());
    if (count == 0) return out;
    const int last = count - 1;
    int h = 0;
    for (int i = 1; i <= last; ++i) {
        if (cornersIn[static_cast<std::size_t>(i)] != 1 && i != last) continue;
        const int d = i - h;
        if (d >= 3) {
            CardinalCurveToPixelLineSkipLastPoint(pointsIn.data() + h, d + 1, out);
        } else {
            for (int k = h; k < i; ++k)
                LineToPointsArraySkipLastPoint(out, pointsIn[static_cast<std::size_t>(k)],
                                               pointsIn[static_cast<std::size_t>(k + 1)]);
        }
        h = i;
    }
    if (out.empty() || !(out.back() == pointsIn.back())) out.push_back(pointsIn.back());
    return out;
}

void COptimizeControlPoint::CardinalCurveToPixelLineSkipLastPoint(const gfx::IPoint* zemCurvePoints, int count,
                                                                  std::vector<gfx::IPoint>& out) {
    const std::vector<gfx::IPoint> polyline = ConvertZemCurveToPolyline(zemCurvePoints, count, 0.25f);
    for (std::size_t k = 0; k + 1 < polyline.size(); ++k) LineToPointsArraySkipLastPoint(out, polyline[k], polyline[k + 1]);
}

std::vector<gfx::IPoint> COptimizeControlPoint::ConvertZemCurveToPolyline(const gfx::IPoint* zemCurvePoints, int count,
                                                                     float curveSplitTolerance) {
    std::vector<gfx::IPoint> out;
    const std::vector<gfx::IPoint> bezier = GetCardinalSplinePoints(zemCurvePoints, count, 0.6f);
    for (int i = 0; i + 1 < count; ++i)
        SplitBezierCurveSectionIntoPolyline(bezier.data() + 3 * i, out, curveSplitTolerance);
    return out;
}

int COptimizeControlPoint::SplitBezierCurveSectionIntoPolyline(const gfx::IPoint pts[4], std::vector<gfx::IPoint>& ptsOut,
                                                               float curveSplitTolerance) {
    auto f = [](int v) { return static_cast<float>(v); };
    auto points = gfx::MathsHelpers::SubdivideCubicBezierT(f(pts[0].x), f(pts[0].y), f(pts[1].x), f(pts[1].y),
                                                           f(pts[2].x), f(pts[2].y), f(pts[3].x), f(pts[3].y),
                                                           curveSplitTolerance);
    int appended = 0;
    for (const gfx::Point p : points) {
        const gfx::IPoint q = ToPointI({p.x, p.y});
        if (!ptsOut.empty() && ptsOut.back() == q) continue;
        ptsOut.push_back(q);
        ++appended;
    }
    return appended;
}

std::vector<gfx::IPoint> COptimizeControlPoint::GetCardinalSplinePoints(const gfx::IPoint* zemCurveCtrlPts, int count,
                                                                   float tension) {
    std::vector<gfx::Point> bezier;
    Maths::GetCardinalSplinePointsExImplT(std::nullopt, std::nullopt, tension, count,
                                          [zemCurveCtrlPts](int i) { return ToPointF(zemCurveCtrlPts[i]); }, bezier);
    std::vector<gfx::IPoint> out;
    out.reserve(bezier.size());
    for (const gfx::Point p : bezier) out.push_back(ToPointI(p));
    return out;
}

void COptimizeControlPoint::LineToPointsArraySkipLastPoint(std::vector<gfx::IPoint>& outPoints, gfx::IPoint pt1, gfx::IPoint pt2) {
    if (pt1 == pt2) return;
    const int dx = pt2.x - pt1.x;
    const int dy = pt2.y - pt1.y;
    const int ax = 2 * std::abs(dx);
    const int ay = 2 * std::abs(dy);
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    int x = pt1.x;
    int y = pt1.y;
    if (ax > ay) {
        int d = ay - (ax >> 1);
        for (;;) {
            outPoints.push_back({x, y});
            if (x == pt2.x) break;
            if (d >= 0) {
                y += sy;
                d -= ax;
            }
            x += sx;
            d += ay;
        }
    } else {
        int d = ax - (ay >> 1);
        for (;;) {
            outPoints.push_back({x, y});
            if (y == pt2.y) break;
            if (d >= 0) {
                x += sx;
                d -= ay;
            }
            y += sy;
            d += ax;
        }
    }
    outPoints.pop_back();
}

gfx::IPoint COptimizeControlPoint::ToPointI(gfx::Point ptF) {
    return {static_cast<std::int32_t>(std::nearbyint(ptF.x)), static_cast<std::int32_t>(std::nearbyint(ptF.y))};
}

double COptimizeControlPoint::GetHypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

} // namespace geometry
