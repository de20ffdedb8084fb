#include "cutter/plot/PltGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace cutter;
using gfx::Point;
using Points = std::vector<Point>;

namespace {

void expectPointsNear(const Points& actual, const Points& expected, const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << name << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << name << " point " << i;
    }
}

Point around(Point centre, float radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {float(centre.x + radius * std::cos(a)), float(centre.y + radius * std::sin(a))};
}

TEST(BladeTipOffset, CompensatedRuns) {
    const float o = 0.25f;
    struct Case { const char* name; Points run; float offset; Points expected; };
    const Case cases[] = {
        {"offset 0 leaves the run as it is", {{0, 0}, {0, 0}, {5, 0}, {5, 5}}, 0, {{0, 0}, {0, 0}, {5, 0}, {5, 5}}},
        {"equal points cut nothing", {{2, 2}, {2, 2}, {2, 2}}, o, {}},
        {"one point cuts nothing", {{2, 2}}, o, {}},
        {"a straight cut is lengthened at both ends, no overlap", {{0, 0}, {10, 0}, {10, 0}}, 0.5f, {{-0.5f, 0}, {10.5f, 0}}},
        {"right angle: arc round the corner and overlap at a quarter",
         {{0, 0}, {10, 0}, {10, 10}},
         o,
         {{-o, 0}, {10 + o, 0}, around({10, 0}, o, 22.5), around({10, 0}, o, 45), around({10, 0}, o, 67.5),
          {10, o}, {10, 10 + o}, {2.375f, 0}}},
        {"straight on: no arc point; overlap at a half", {{0, 0}, {5, 0}, {10, 0}}, o,
         {{-o, 0}, {5 + o, 0}, {10 + o, 0}, {2.5f, 0}}},
        {"short first side: the overlap is its end", {{0, 0}, {3, 0}, {3, 1}}, o,
         {{-o, 0}, {3 + o, 0}, around({3, 0}, o, 22.5), around({3, 0}, o, 45), around({3, 0}, o, 67.5), {3, o},
          {3, 1 + o}, {3 + o, 0}}},
    };
    for (const Case& c : cases) expectPointsNear(PltGenerator::HandleBladeTipOffset(c.run, c.offset), c.expected, c.name);
}

TEST(BladeTipOffset, UTurnSweepsHalfATurnInEightSteps) {
    const float o = 0.25f;
    const Points result = PltGenerator::HandleBladeTipOffset({{0, 0}, {10, 0}, {0, 0}}, o);
    // Start, first side pushed on, eight arc points, back to the start, overlap.
    ASSERT_EQ(result.size(), 12u);
    for (std::size_t i = 2; i < 10; ++i)
        EXPECT_NEAR(std::hypot(result[i].x - 10, result[i].y), o, 1e-5) << i;
    EXPECT_NEAR(result[9].x, 10 - o, 1e-5);
    EXPECT_NEAR(result[9].y, 0, 1e-5);
    EXPECT_NEAR(result[10].x, -o, 1e-5);
}

TEST(BladeTipOffset, OverlapFollowsTheFirstSide) {
    struct Case { const char* name; Points run; Points expected; };
    const Case cases[] = {
        {"longer than 5 mm: first halving closer than 5 mm", {{0, 0}, {12, 0}, {12, 5}}, {{3, 0}}},
        {"exactly 5 mm: the end", {{0, 0}, {5, 0}, {5, 5}}, {{5, 0}}},
        {"between 2 and 5 mm: the end", {{0, 0}, {3, 0}, {3, 5}}, {{3, 0}}},
        {"shorter: on until 2 mm from the start", {{0, 0}, {1, 0}, {1.5f, 0}, {2.5f, 0}, {4, 0}},
         {{1, 0}, {1.5f, 0}, {2.5f, 0}}},
        {"never 2 mm away: everything after the start", {{0, 0}, {1, 0}, {0, 1}}, {{1, 0}, {0, 1}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) expectPointsNear(PltGenerator::getOverlapPoints(c.run), c.expected, c.name);
}

TEST(BladeTipOffset, PointWithinLimitAlwaysEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { Point first, second; Point expected; };
    const Case cases[] = {
        {{0, 0}, {4, 0}, {4, 0}},
        {{1, 1}, {17, 1}, {5, 1}},
        {{0, 0}, {inf, 0}, {0, 0}},
        {{0, 0}, {nan, 0}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(PltGenerator::findPointWithinLimit(c.first, c.second, 5.0f), c.expected);
    // Far beyond float range for a squared distance, yet halved into reach.
    const Point far = PltGenerator::findPointWithinLimit({0, 0}, {3e38f, 3e38f}, 5.0f);
    EXPECT_LT(std::hypot(double(far.x), double(far.y)), 5.0);
}

TEST(BladeTipOffset, OvercutPointsAndArcs) {
    expectPointsNear({PltGenerator::CalculateOvercutPoint({1, 1}, {4, 5}, 5)}, {{7, 9}}, "3-4-5 pushed on by 5");
    expectPointsNear({PltGenerator::CalculateOvercutPoint({4, 5}, {1, 1}, 0.5f)}, {{0.7f, 0.6f}}, "backwards");
    expectPointsNear(PltGenerator::GetArcPoints({0, 0}, 1, {0, 1}, {1, 0}),
                     {{0, 1}, around({0, 0}, 1, 67.5), around({0, 0}, 1, 45), around({0, 0}, 1, 22.5), {1, 0}},
                     "clockwise quarter, the shorter way");
    // Just either side of the half turn: one short step, not a sweep the long way round.
    const float h = std::hypot(1.0f, 0.01f);
    expectPointsNear(PltGenerator::GetArcPoints({0, 0}, 1, {-1, -0.01f}, {-1, 0.01f}),
                     {{-1 / h, -0.01f / h}, {-1 / h, 0.01f / h}}, "across the half-turn seam");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(PltGenerator::GetArcPoints({0, 0}, 1, {nan, 0}, {1, 0}).empty());
}

} // namespace
