#include "gfx/MathsHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace gfx;

namespace {

std::vector<Point> flatten(const float c[8], float tolerance) {
    std::vector<Point> out;
    for (Point p : MathsHelpers::SubdivideCubicBezierT(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], tolerance))
        out.push_back(p);
    return out;
}

Point cubicAt(const float c[8], float t) {
    const float mt = 1 - t;
    const float b0 = mt * mt * mt, b1 = 3 * mt * mt * t, b2 = 3 * mt * t * t, b3 = t * t * t;
    return {b0 * c[0] + b1 * c[2] + b2 * c[4] + b3 * c[6], b0 * c[1] + b1 * c[3] + b2 * c[5] + b3 * c[7]};
}

} // namespace

TEST(MathsHelpers, FlatCurveGivesStartMiddleAndEnd) {
    const float line[8] = {0, 0, 1, 1, 2, 2, 4, 4};
    const auto points = flatten(line, 0.25f);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (Point{0, 0}));
    EXPECT_EQ(points[1], cubicAt(line, 0.5f));
    EXPECT_EQ(points[2], (Point{4, 4}));
}

TEST(MathsHelpers, PointsRunAlongTheCurveFromStartToEnd) {
    const float arch[8] = {0, 0, 0, 10, 10, 10, 10, 0};
    struct Case { float tolerance; size_t minPoints, maxPoints; };
    const Case cases[] = {{0.25f, 4, 40}, {0.05f, 8, 80}, {0.01f, 16, 160}};
    size_t previous = 0;
    for (const auto& c : cases) {
        const auto points = flatten(arch, c.tolerance);
        EXPECT_GE(points.size(), c.minPoints);
        EXPECT_LE(points.size(), c.maxPoints);
        EXPECT_GE(points.size(), previous) << "a finer tolerance never gives fewer points";
        previous = points.size();
        EXPECT_EQ(points.front(), (Point{0, 0}));
        EXPECT_EQ(points.back(), (Point{10, 0}));
        // Every middle point is the curve at a dyadic parameter, in increasing order.
        float lastT = 0;
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            float bestT = 0, best = 1e9f;
            for (int k = 0; k <= 4096; ++k) {
                const float d = (cubicAt(arch, k / 4096.f) - points[i]).length();
                if (d < best) { best = d; bestT = k / 4096.f; }
            }
            EXPECT_LT(best, 1e-4f);
            EXPECT_GT(bestT, lastT);
            lastT = bestT;
        }
    }
}

TEST(MathsHelpers, StopsAfterElevenHalvings) {
    // Zero tolerance never counts a curved piece as flat: 2048 pieces, plus both ends.
    const float arch[8] = {0, 0, 0, 10, 10, 10, 10, 0};
    EXPECT_EQ(flatten(arch, 0).size(), 2050u);
}

TEST(MathsHelpers, ProducesPointsLazily) {
    auto sequence = MathsHelpers::SubdivideCubicBezierT(0, 0, 0, 10, 10, 10, 10, 0, 0.25f);
    Point p;
    ASSERT_TRUE(sequence.next(p));
    EXPECT_EQ(p, (Point{0, 0}));
    int rest = 0;
    while (sequence.next(p)) ++rest;
    EXPECT_EQ(p, (Point{10, 0}));
    EXPECT_GT(rest, 2);
    EXPECT_FALSE(sequence.next(p));
}
