#include "geometry/tracing/Maths.h"

#include <gtest/gtest.h>

#include <vector>

namespace Maths = geometry::Maths;

namespace {

std::vector<gfx::Point> spline(const std::vector<gfx::Point>& pts, float tension, std::optional<gfx::Point> pre = std::nullopt,
                           std::optional<gfx::Point> post = std::nullopt) {
    std::vector<gfx::Point> out;
    geometry::Maths::GetCardinalSplinePointsExImplT(pre, post, tension, static_cast<int>(pts.size()),
                                          [&](int i) { return pts[static_cast<std::size_t>(i)]; }, out);
    return out;
}

void expectPoints(const std::vector<gfx::Point>& actual, const std::vector<gfx::Point>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << "point " << i;
    }
}

} // namespace

TEST(CardinalSpline, GivesThreePointsPerSpanPlusOne) {
    for (int m = 0; m < 7; ++m) {
        std::vector<gfx::Point> pts;
        for (int i = 0; i < m; ++i) pts.push_back({float(i * 10), float(i % 2)});
        EXPECT_EQ(spline(pts, 0.6f).size(), m < 2 ? 0u : std::size_t(3 * (m - 1) + 1)) << m << " points";
    }
}

TEST(CardinalSpline, ControlPoints) {
    struct Case {
        const char* name;
        std::vector<gfx::Point> pts;
        std::optional<gfx::Point> pre, post;
        std::vector<gfx::Point> expected;
    };
    const std::vector<Case> cases{
        {"two points: controls at 0.2 and 0.8 of the chord", {{0, 0}, {10, 5}}, {}, {},
         {{0, 0}, {2, 1}, {8, 4}, {10, 5}}},
        // Ends extrapolated with weights 0.375, -1.25, 1.875: (-5, 3.75) before, (25, 18.75) after.
        {"three points: extrapolated ends",
         {{0, 0}, {10, 0}, {20, 10}}, {}, {},
         {{0, 0}, {3, -0.75f}, {6, -2}, {10, 0}, {14, 2}, {17, 6.25f}, {20, 10}}},
        {"three points ignore the neighbours", {{0, 0}, {10, 0}, {20, 10}}, gfx::Point{100, 100}, gfx::Point{-100, 7},
         {{0, 0}, {3, -0.75f}, {6, -2}, {10, 0}, {14, 2}, {17, 6.25f}, {20, 10}}},
        {"four points use the neighbours",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, gfx::Point{-10, 5}, gfx::Point{40, 5},
         {{0, 0}, {4, -1}, {6, 0}, {10, 0}, {14, 0}, {16, 0}, {20, 0}, {24, 0}, {26, -1}, {30, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoints(spline(c.pts, 0.6f, c.pre, c.post), c.expected);
    }
}

TEST(CardinalSpline, CubicOutputWithAndWithoutFontShaping) {
    const std::vector<gfx::Point> pts{{0, 0}, {10, 10}, {20, 0}};
    std::vector<gfx::Point> shaped;
    geometry::Maths::CardinalSplineToCubicBezier(pts.data(), 3, true, 0.6f, shaped);
    expectPoints(shaped, {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}});
    std::vector<gfx::Point> plain;
    geometry::Maths::CardinalSplineToCubicBezier(pts.data(), 3, false, 0.6f, plain);
    expectPoints(plain, spline(pts, 0.6f));
}

TEST(CardinalSpline, SplitUpCurve) {
    struct Case {
        std::vector<int> flags;
        bool allow3;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {{1}, false, {}},
        {{1, 1}, false, {0, 2}},
        {{1, 0, 0, 1}, false, {0, 4}},
        {{1, 0, 1}, false, {0, 2, 1, 2}},
        {{1, 0, 1}, true, {0, 3}},
        {{1, 1, 1}, true, {0, 2, 1, 2}},
        {{1, 0, 0, 0, 1, 0, 1}, false, {0, 5, 4, 2, 5, 2}},
        {{1, 0, 0, 0, 0}, false, {0, 5}},
    };
    for (const Case& c : cases) {
        std::vector<int> out;
        geometry::Maths::SplitUpCurve(c.flags, out, c.allow3);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(CardinalSpline, ZemCurveToPolyCubicBezier) {
    const std::vector<gfx::Point> square{{0, 0}, {10, 0}, {10, 10}};
    auto run = [](const std::vector<gfx::Point>& pts, std::vector<int> corners) {
        return geometry::Maths::ZemCurveToPolyCubicBezier([&](int i) { return pts[std::size_t(i)]; },
                                                [&](int i) { return corners[std::size_t(i)] != 0; },
                                                static_cast<int>(pts.size()), 0.6f);
    };
    EXPECT_TRUE(run({{5, 5}}, {1}).empty());
    expectPoints(run(square, {1, 1, 1}),
                 {{0, 0}, {3.3f, 0}, {6.6f, 0}, {10, 0}, {10, 3.3f}, {10, 6.6f}, {10, 10}});
    // Smooth points between corners: one spline, its first point not repeated.
    const std::vector<gfx::Point> wave{{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 40}};
    std::vector<gfx::Point> expected = spline({wave.begin(), wave.begin() + 4}, 0.6f);
    expected.push_back(geometry::Maths::Lerp(wave[3], wave[4], 0.33));
    expected.push_back(geometry::Maths::Lerp(wave[3], wave[4], 0.66));
    expected.push_back(wave[4]);
    expectPoints(run(wave, {1, 0, 0, 1, 1}), expected);
}

TEST(CardinalSpline, DistanceToLine) {
    EXPECT_FALSE(geometry::Maths::GetSmallestDistanceToLine2(1, 1, 1, 1, 5, 5));
    const auto r = geometry::Maths::GetSmallestDistanceToLine2(0, 0, 10, 0, 5, -3);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->distance, 3);
    EXPECT_DOUBLE_EQ(r->alongLine, 0.5);
    struct Case {
        double along;
        bool expected;
    };
    for (const Case c : {Case{-9.5e-7, true}, Case{-1e-6, false}, Case{1.0000009, true}, Case{1.000001, false}})
        EXPECT_EQ((geometry::SmallestDistanceToLine2Result{0, c.along}.IsAlongLine()), c.expected) << c.along;
}

TEST(CardinalSpline, StraightnessTests) {
    struct Case {
        const char* name;
        gfx::Point p0, p1, p2, p3;
        bool expected;
    };
    const std::vector<Case> straight{
        {"controls near the chord", {0, 0}, {3, 0.5f}, {6, -1}, {10, 0}, true},
        {"control too far from the chord", {0, 0}, {3, 1.5f}, {6, 0}, {10, 0}, false},
        {"control on the line beyond the end", {0, 0}, {12, 0}, {5, 0}, {10, 0}, false},
        {"controls on the ends", {2, 2}, {2, 2}, {9, 4}, {9, 4}, true},
        {"a loop back to the start", {2, 2}, {5, 2}, {5, 5}, {2, 2}, false},
    };
    for (const Case& c : straight) EXPECT_EQ(geometry::Maths::IsStraightLineSection(c.p0, c.p1, c.p2, c.p3), c.expected) << c.name;

    struct OnLine {
        const char* name;
        gfx::Point a, b, test;
        bool expected;
    };
    const std::vector<OnLine> onLine{
        {"near a sloped line", {0, 0}, {10, 5}, {4, 2.9f}, true},
        {"too far from a sloped line", {0, 0}, {10, 5}, {4, 3.2f}, false},
        {"outside the ends' box", {0, 0}, {10, 5}, {11, 5}, false},
        {"on a vertical line", {5, 0}, {5, 10}, {5, 4}, true},
        {"beside a vertical line", {5, 0}, {5, 10}, {5.5f, 4}, false},
        {"equal ends, same point", {3, 3}, {3, 3}, {3, 3}, true},
        {"on a horizontal line", {0, 7}, {10, 7}, {10, 7}, true},
    };
    for (const OnLine& c : onLine) EXPECT_EQ(geometry::Maths::IsTestPointOnLine(c.a, c.b, c.test), c.expected) << c.name;
}
