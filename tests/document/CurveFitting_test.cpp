#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "geometry/tracing/COptimizeControlPoint.h"
#include "geometry/tracing/Maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using geometry::BorderTracerAlgorithm;
using geometry::COptimizeControlPoint;
namespace Maths = geometry::Maths;

namespace {

using Line = std::vector<gfx::IPoint>;

// Pixel outline of a w x h rectangle from (0, 0), clockwise, closed.
Line rectangleOutline(int w, int h) {
    Line line;
    for (int x = 0; x < w - 1; ++x) line.push_back({x, 0});
    for (int y = 0; y < h - 1; ++y) line.push_back({w - 1, y});
    for (int x = w - 1; x > 0; --x) line.push_back({x, h - 1});
    for (int y = h - 1; y > 0; --y) line.push_back({0, y});
    line.push_back({0, 0});
    return line;
}

Line straight(int n) {
    Line line;
    for (int i = 0; i < n; ++i) line.push_back({i, 0});
    return line;
}

std::vector<int> cornerIndexes(const Line& line, int surround, double always, double threshold) {
    std::vector<int> corners;
    geometry::BorderTracerAlgorithm::FindCorners(line, static_cast<int>(line.size()), corners, surround, always, threshold);
    return corners;
}

// Always 8-connected: every step moves at most one pixel either way.
bool isConnected(const Line& line) {
    for (std::size_t i = 1; i < line.size(); ++i)
        if (std::abs(line[i].x - line[i - 1].x) > 1 || std::abs(line[i].y - line[i - 1].y) > 1) return false;
    return true;
}

} // namespace

TEST(CurveFitting, InsideAngle) {
    const Line l{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_DOUBLE_EQ(geometry::BorderTracerAlgorithm::GetInsideAngleOnContour(2, l, 5, 2), 90.0);
    EXPECT_DOUBLE_EQ(geometry::BorderTracerAlgorithm::GetInsideAngleOnContour(2, l, 5, 0), 180.0);
    const Line s = straight(9);
    EXPECT_NEAR(geometry::BorderTracerAlgorithm::GetInsideAngleOnContour(4, s, 9, 4), 180.0, 1e-9);
}

TEST(CurveFitting, CornerDetectionWithBothParameterSets) {
    struct Case {
        const char* name;
        Line line;
        int surround;
        double always, threshold;
        std::vector<int> expected;
    };
    Line lShape = straight(20);
    for (int y = 1; y < 20; ++y) lShape.push_back({19, y});
    const std::vector<Case> cases{
        {"closed rectangle, tracer set", rectangleOutline(10, 10), 4, 60, 115, {0, 9, 18, 27, 36}},
        {"closed rectangle, fitting set", rectangleOutline(20, 12), 8, 90, 135, {0, 19, 30, 49, 60}},
        {"open straight line", straight(30), 8, 90, 135, {0, 29}},
        {"open line too short for the surround", straight(17), 8, 90, 135, {}},
        {"open L, tracer set", lShape, 4, 60, 115, {0, 19, 38}},
        {"open L, fitting set", lShape, 8, 90, 135, {0, 19, 38}},
        {"fewer than two points", Line{{3, 3}}, 4, 60, 115, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(cornerIndexes(c.line, c.surround, c.always, c.threshold), c.expected) << c.name;

    const std::vector<int> flags = geometry::BorderTracerAlgorithm::FindCornersOnPixelLine(lShape, 4, 60, 115);
    ASSERT_EQ(flags.size(), lShape.size());
    EXPECT_EQ(flags[19], 1);
    EXPECT_EQ(flags[18] + flags[20], 0);
}

namespace {

// Corner finding worked out in degrees at every point, as a plain search.
std::vector<int> cornersByDegrees(const Line& pts, int s, double always, double threshold) {
    std::vector<int> corners;
    const int count = static_cast<int>(pts.size());
    if (count < 2) return corners;
    const int last = count - 1;
    const bool closed = pts[0] == pts[last];
    int from = 0;
    int to = last;
    if (!closed) {
        if (last <= 2 * s) return corners;
        corners.push_back(0);
        from = s;
        to = last - s;
    }
    std::vector<double> deg;
    for (int i = 0; i < count; ++i) deg.push_back(BorderTracerAlgorithm::GetInsideAngleOnContour(i, pts, count, s));
    for (int i = from; i <= to; ++i) {
        if (!(deg[i] < threshold)) continue;
        // The sharpest point of the run of points within the surround of the best so far.
        int best = i;
        std::vector<int> tied;
        int j = i;
        for (;;) {
            if (deg[j] <= always) corners.push_back(j);
            if (j + 1 >= best + s || j + 1 >= count) break;
            const double diff = deg[++j] - deg[best];
            if (std::fabs(diff) <= 1e-5)
                tied.push_back(j);
            else if (diff < 0)
                best = j, tied.clear();
        }
        if (deg[best] > always) {
            corners.push_back(best);
            corners.insert(corners.end(), tied.begin(), tied.end());
        }
        i = j;
    }
    if (!closed && corners.back() != last) corners.push_back(last);
    BorderTracerAlgorithm::RemoveAdjacentCorners(corners);
    return corners;
}

} // namespace

// Random 8-connected walks, open and closed, give many equal and nearly equal
// angles and angles next to the thresholds (the search compares cosines where
// it can); thresholds past 180 degrees are compared as angles.
TEST(CurveFitting, CornersAgreeWithASearchInDegrees) {
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 16;
    };
    struct Params {
        int surround;
        double always, threshold;
    };
    const Params params[] = {{4, 60, 115}, {8, 90, 135}, {2, 90, 200}, {3, 45, 180}};
    for (int walk = 0; walk < 200; ++walk) {
        Line line{{0, 0}};
        const int steps = 20 + static_cast<int>(next() % 200);
        int dx = 1, dy = 0;
        for (int k = 0; k < steps; ++k) {
            if (next() % 4 == 0) {
                dx = static_cast<int>(next() % 3) - 1;
                dy = static_cast<int>(next() % 3) - 1;
                if (dx == 0 && dy == 0) dx = 1;
            }
            line.push_back({line.back().x + dx, line.back().y + dy});
        }
        if (walk % 2 == 0) line.push_back(line.front());
        for (const Params& p : params) {
            EXPECT_EQ(cornerIndexes(line, p.surround, p.always, p.threshold),
                      cornersByDegrees(line, p.surround, p.always, p.threshold))
                << "walk " << walk << " surround " << p.surround << " threshold " << p.threshold;
        }
    }
}

TEST(CurveFitting, RemoveAdjacentCorners) {
    struct Case {
        std::vector<int> in, expected;
    };
    const std::vector<Case> cases{
        {{0, 5, 6, 10}, {0, 5, 10}},  // the later of a pair goes
        {{0, 9, 10}, {0, 10}},        // but the final entry stays
        {{0, 1, 2}, {0, 2}},
        {{3, 4, 5, 9}, {3, 9}},
        {{4}, {4}},
    };
    for (Case c : cases) {
        geometry::BorderTracerAlgorithm::RemoveAdjacentCorners(c.in);
        EXPECT_EQ(c.in, c.expected);
    }
}

TEST(CurveFitting, BresenhamSkipsTheLastPoint) {
    struct Case {
        gfx::IPoint from, to;
        Line expected;
    };
    const std::vector<Case> cases{
        {{0, 0}, {0, 0}, {}},
        {{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}}},
        {{5, 5}, {3, 3}, {{5, 5}, {4, 4}}},
        {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        Line out;
        geometry::COptimizeControlPoint::LineToPointsArraySkipLastPoint(out, c.from, c.to);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(CurveFitting, FittingErrors) {
    struct Case {
        const char* name;
        Line reference, test;
        std::optional<double> stop;
        double average, max;
        int lengthToMax;
    };
    const std::vector<Case> cases{
        {"identical", straight(5), straight(5), {}, 0, 0, 0},
        {"empty reference", {}, straight(3), {}, 0, 0, 0},
        {"shifted by one; the first point is counted but not measured",
         straight(4), {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {}, 0.75, 1, 2},
        {"stops at the first error above the bound", {{0, 0}, {1, 0}, {2, 5}, {3, 9}}, straight(4), 3.0, 0, 5, 3},
        // (2, 2) and (3, 0) are equally near by the approximate distance: the first wins.
        {"tie: first test point wins (diagonal)", {{9, 9}, {0, 0}}, {{2, 2}, {3, 0}}, {}, 2.8284271247461903 / 2,
         2.8284271247461903, 2},
        {"tie: first test point wins (straight)", {{9, 9}, {0, 0}}, {{3, 0}, {2, 2}}, {}, 1.5, 3, 2},
    };
    for (const Case& c : cases) {
        const auto e = geometry::COptimizeControlPoint::CalculatePixellineFittingErrors(c.reference, c.test, c.stop);
        EXPECT_DOUBLE_EQ(e.averageError, c.average) << c.name;
        EXPECT_DOUBLE_EQ(e.maxError, c.max) << c.name;
        EXPECT_EQ(e.lengthToMaxError, c.lengthToMax) << c.name;
    }
}

// Long random walks (runs and groups of the search in play) against walks
// near them, so that many pixels lie on the line, one step off or tied:
// the errors agree with a plain search for the first nearest point.
TEST(CurveFitting, FittingErrorsAgreeWithAPlainSearch) {
    std::uint32_t seed = 11;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 16);
    };
    const auto walk = [&](gfx::IPoint from, int steps) {
        Line line{from};
        for (int k = 0; k < steps; ++k)
            line.push_back({line.back().x + next() % 3 - 1, line.back().y + next() % 2});
        return line;
    };
    for (int round = 0; round < 40; ++round) {
        const Line test = walk({0, 0}, 300 + next() % 900);
        Line reference;
        for (const gfx::IPoint p : test)
            if (next() % 3 != 0) reference.push_back({p.x + next() % 3 - 1, p.y + next() % 3 - 1});
        double sum = 0, max = 0;
        int lengthToMax = 0;
        for (std::size_t i = 1; i < reference.size(); ++i) {
            const gfx::IPoint p = reference[i];
            int best = 0x7fffffff;
            gfx::IPoint nearest{};
            for (const gfx::IPoint q : test) {
                const int ax = std::abs(q.x - p.x), ay = std::abs(q.y - p.y);
                const int d = ax + ay - (std::min(ax, ay) >> 1);
                if (d < best) best = d, nearest = q;
            }
            const double error = std::hypot(nearest.x - p.x, nearest.y - p.y);
            if (error > max) max = error, lengthToMax = static_cast<int>(i) + 1;
            sum += error;
        }
        const auto e = COptimizeControlPoint::CalculatePixellineFittingErrors(reference, test, std::nullopt);
        EXPECT_DOUBLE_EQ(e.averageError, sum / static_cast<double>(reference.size())) << "round " << round;
        EXPECT_DOUBLE_EQ(e.maxError, max) << "round " << round;
        EXPECT_EQ(e.lengthToMaxError, lengthToMax) << "round " << round;
    }
}

TEST(CurveFitting, FourPointsInOneLine) {
    struct Case {
        const char* name;
        gfx::IPoint p[4];
        bool expected;
    };
    const std::vector<Case> cases{
        {"near the chord", {{0, 0}, {3, 1}, {6, -1}, {10, 0}}, true},
        {"too far from the chord", {{0, 0}, {3, 2}, {6, 0}, {10, 0}}, false},
        {"beyond an end", {{0, 0}, {12, 0}, {5, 0}, {10, 0}}, false},
        {"on the ends", {{0, 0}, {10, 0}, {0, 0}, {10, 0}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(geometry::COptimizeControlPoint::FourPointsInOneLine(c.p, 1.0, 3.0), c.expected) << c.name;

    bool inSegment = true;
    EXPECT_DOUBLE_EQ(geometry::COptimizeControlPoint::GetSmallestDistanceToLine({1, 1}, {1, 1}, {4, 5}, inSegment), 5.0);
    EXPECT_FALSE(inSegment);
    EXPECT_DOUBLE_EQ(geometry::COptimizeControlPoint::GetSmallestDistanceToLine({0, 0}, {10, 0}, {-3, 4}, inSegment), 4.0);
    EXPECT_FALSE(inSegment);
}

TEST(CurveFitting, ZemCurveToPixels) {
    EXPECT_TRUE(geometry::COptimizeControlPoint::ZemCurveToPixels2({}, {}).empty());
    EXPECT_EQ(geometry::COptimizeControlPoint::ZemCurveToPixels2({{0, 0}, {3, 1}}, {1, 1}),
              (Line{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(geometry::COptimizeControlPoint::ZemCurveToPixels2({{0, 0}, {2, 0}, {2, 2}}, {1, 0, 1}),
              (Line{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    // A spline through smooth points renders as one connected run from end to end
    // that passes every control point.
    const Line controls{{0, 0}, {10, 8}, {25, 6}, {40, 20}};
    const Line pixels = geometry::COptimizeControlPoint::ZemCurveToPixels2(controls, {1, 0, 0, 1});
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels.front(), controls.front());
    EXPECT_EQ(pixels.back(), controls.back());
    EXPECT_TRUE(isConnected(pixels));
    for (const gfx::IPoint c : controls) EXPECT_NE(std::find(pixels.begin(), pixels.end(), c), pixels.end());
    EXPECT_EQ(geometry::COptimizeControlPoint::ToPointI({2.5f, -3.5f}), (gfx::IPoint{2, -4}));
}

TEST(CurveFitting, PixelLineEntry) {
    struct Case {
        const char* name;
        Line line;
        Line points;
        std::vector<int> corners;
    };
    Line zigzag;  // too short for corners, far from any curve, accepted at once
    for (int i = 0; i < 17; ++i) zigzag.push_back({i, (i % 2) * 9});
    Line lShape = straight(20);
    for (int y = 1; y < 20; ++y) lShape.push_back({19, y});
    const std::vector<Case> cases{
        {"empty", {}, {}, {}},
        {"one point", {{4, 4}}, {{4, 4}}, {1}},
        {"two points", {{4, 4}, {5, 5}}, {{4, 4}, {5, 5}}, {1, 1}},
        {"a long straight line keeps its ends", straight(200), {{0, 0}, {199, 0}}, {1, 1}},
        {"short section accepted whatever its error", zigzag, {{0, 0}, {5, 9}, {10, 0}, {16, 0}}, {1, 0, 0, 1}},
        {"corner splits the sections", lShape, {{0, 0}, {19, 0}, {19, 19}}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto [points, corners] = geometry::Maths::GetZemCurveControlPointsFromPixelLine(c.line, 1.0, 3.0);
        EXPECT_EQ(points, c.points) << c.name;
        EXPECT_EQ(corners, c.corners) << c.name;
    }
}

TEST(CurveFitting, SectionSplitAfterSevenTries) {
    struct Case {
        const char* name;
        int length;
        std::vector<int> chosen;  // pixel indexes kept
    };
    // A sawtooth no spline of up to 7 points follows: ranges under 480 split at
    // 0.375 and 0.625 into parts short enough to be accepted with 3 points each.
    const std::vector<Case> cases{
        {"40 pixels", 40, {0, 7, 14, 19, 24, 31, 39}},
    };
    for (const Case& c : cases) {
        Line section;
        for (int i = 0; i < c.length; ++i) section.push_back({i, (i % 2) * 10});
        Line points{section.front()};
        std::vector<int> corners{1};
        geometry::COptimizeControlPoint::ProcessOneCurvedSection_Hybrid(section, points, corners, 1.0, 3.0);
        Line expected{section.front()};
        std::vector<int> expectedCorners{1};
        for (std::size_t k = 1; k < c.chosen.size(); ++k) {
            expected.push_back(section[std::size_t(c.chosen[k])]);
            expectedCorners.push_back(k + 1 == c.chosen.size() ? 1 : 0);
        }
        EXPECT_EQ(points, expected) << c.name;
        EXPECT_EQ(corners, expectedCorners) << c.name;
    }
}
