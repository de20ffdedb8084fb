#include "cutter/plot/MathsHelpers.h"
#include "cutter/plot/PolylineWithLengths.h"
#include "cutter/plot/PolylineWithLengthsHelpers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cutter;
using gfx::Point;

namespace {

// An L of 3 mm then 4 mm, and a point repeated at the corner.
const std::vector<Point> kL{{0, 0}, {3, 0}, {3, 0}, {3, 4}};

std::vector<Point> flatten(float precision, bool skipFirst, const std::array<Point, 4>& c) {
    std::vector<Point> points;
    for (Point p : MathsHelpers::SubdivideCubicBezierCurve(precision, skipFirst, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x,
                                                           c[2].y, c[3].x, c[3].y))
        points.push_back(p);
    return points;
}

TEST(PolylineWithLengths, CumulativeLengthsAndPositions) {
    const PolylineWithLengths polyline(kL);
    EXPECT_EQ(polyline.Lengths(), (std::vector<float>{0, 3, 3, 7}));
    EXPECT_EQ(polyline.MaxLength(), 7.0f);
    EXPECT_EQ(PolylineWithLengths({}).MaxLength(), 0.0f);

    struct Case { double t; Point xy; double len; };
    const Case cases[] = {
        {-1, {0, 0}, 0},  {0, {0, 0}, 0},   {0.5, {1.5, 0}, 1.5}, {1, {3, 0}, 3},
        {2.25, {3, 1}, 4}, {3, {3, 4}, 7}, {9, {3, 4}, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(polyline.Fxy(c.t), c.xy) << c.t;
        EXPECT_DOUBLE_EQ(polyline.Len(c.t), c.len) << c.t;
    }
    EXPECT_EQ(PolylineWithLengths({{5, 6}}).Fxy(0.5), (Point{5, 6}));
}

TEST(PolylineWithLengths, ZeroForLenFindsTheParameterOfALength) {
    const PolylineWithLengths polyline(kL);
    struct Case { double length; double t; };
    const Case exact[] = {{7, 3}, {100, 3}, {0, 0}, {-2, 0}};
    for (const Case& c : exact) EXPECT_EQ(polyline.ZeroForLen(c.length), c.t) << c.length;
    for (const double length : {0.3, 1.0, 2.999, 3.5, 5.0, 6.99}) {
        const double t = polyline.ZeroForLen(length);
        EXPECT_NEAR(polyline.Len(t), length, 0.01) << length;
        EXPECT_GE(t, 0);
        EXPECT_LE(t, 3);
    }
}

TEST(PolylineWithLengthsHelpers, CutsSplitAtInnerVerticesGapsJumpToTheirEnd) {
    const PolylineWithLengths polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    struct Case { float len0, len1; bool cut; std::vector<double> ts; };
    const Case cases[] = {
        {0, 4, true, {1, 2, 3, 4}},
        {1, 3, true, {2, 3}},
        {2, 2, true, {}},
        {0, 4, false, {4}},
        {0, 1, false, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolylineWithLengthsHelpers::FindTsToMakeAccurateLines(polyline, c.len0, c.len1, c.cut, 0.01f), c.ts)
            << c.len0 << ".." << c.len1;
    // Ends that fall between vertices: every inner vertex, then the end.
    const auto ts = PolylineWithLengthsHelpers::FindTsToMakeAccurateLines(polyline, 0.5f, 2.5f, true, 0.01f);
    ASSERT_EQ(ts.size(), 3u);
    EXPECT_EQ(ts[0], 1);
    EXPECT_EQ(ts[1], 2);
    EXPECT_NEAR(ts[2], 2.5, 0.01);
}

TEST(MathsHelpers, SubdivideCubicBezierCurve) {
    struct Case {
        const char* name;
        float precision;
        bool skipFirst;
        std::array<Point, 4> curve;
        std::vector<Point> expected;  // empty: only the count is checked
        std::size_t count;
    };
    const Case cases[] = {
        {"straight", 0.05f, false, {{{0, 0}, {1, 0}, {2, 0}, {4, 0}}}, {{0, 0}, {1.625f, 0}, {4, 0}}, 3},
        {"straight, start skipped", 0.05f, true, {{{0, 0}, {1, 0}, {2, 0}, {4, 0}}}, {{1.625f, 0}, {4, 0}}, 2},
        {"closed loop is flat at once", 0.05f, false, {{{0, 0}, {0, 4}, {4, 4}, {0, 0}}}, {{0, 0}, {1.5f, 3}, {0, 0}}, 3},
        {"tolerance 0 goes eleven levels deep", 0.0f, false, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {}, 2050},
    };
    for (const Case& c : cases) {
        const std::vector<Point> points = flatten(c.precision, c.skipFirst, c.curve);
        EXPECT_EQ(points.size(), c.count) << c.name;
        if (!c.expected.empty()) {
            EXPECT_EQ(points, c.expected) << c.name;
        }
    }
    // Finer precision, more points; the ends are the curve's own.
    const std::array<Point, 4> arch{{{0, 0}, {0, 20}, {20, 20}, {20, 0}}};
    const auto coarse = flatten(0.05f, false, arch);
    const auto fine = flatten(0.01f, false, arch);
    EXPECT_EQ(coarse.size(), 18u);
    EXPECT_EQ(fine.size(), 34u);
    EXPECT_EQ(coarse.front(), arch[0]);
    EXPECT_EQ(coarse.back(), arch[3]);
}

} // namespace
