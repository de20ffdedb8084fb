#include "geometry/canvas/CanvasHelpers.h"
#include "geometry/canvas/MathsHelpers.h"
#include "geometry/canvas/RotationOperation.h"
#include "geometry/canvas/ScaleOperation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

using namespace geometry::Embroidery;

namespace {

using Scales = std::optional<std::pair<float, float>>;

ScaleOperation scaleDrag(gfx::Point pivot, gfx::Point last, gfx::Point now, float scaleX = 1, float scaleY = 1,
                         float rotation = 0) {
    ScaleOperation op;
    op.CalculateMatrix = [] { return gfx::Matrix(); };
    op.Pivot = pivot;
    op.MouseDragLast = last;
    op.MouseDrag = now;
    op.ScaleX = scaleX;
    op.ScaleY = scaleY;
    op.RotationInRadians = rotation;
    return op;
}

void expectScales(const Scales& actual, const Scales& expected, const char* name) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (!expected) return;
    EXPECT_NEAR(actual->first, expected->first, 1e-5) << name;
    EXPECT_NEAR(actual->second, expected->second, 1e-5) << name;
}

gfx::Point rotated(gfx::Point p, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {static_cast<float>(p.x * std::cos(a) - p.y * std::sin(a)),
            static_cast<float>(p.x * std::sin(a) + p.y * std::cos(a))};
}

} // namespace

TEST(ScaleOperation, ScalesByTheRatioOfDistancesAlongTheSelectionAxes) {
    const float halfPi = static_cast<float>(std::numbers::pi / 2);
    struct Case {
        const char* name;
        ScaleOperation op;
        Scales expected;
    };
    Case cases[] = {
        {"unrotated", scaleDrag({0, 0}, {10, 10}, {20, 15}), std::pair{2.0f, 1.5f}},
        {"quarter turn swaps the axes", scaleDrag({0, 0}, {10, 10}, {20, 15}, 1, 1, halfPi), std::pair{1.5f, 2.0f}},
        {"current scales multiply", scaleDrag({5, 5}, {15, 15}, {25, 20}, 2, 0.5f), std::pair{4.0f, 0.75f}},
        {"crossing the pivot flips", scaleDrag({0, 0}, {10, 10}, {-10, 5}), std::pair{-1.0f, 0.5f}},
        {"previous position on the pivot's vertical line", scaleDrag({0, 0}, {0, 10}, {20, 15}), std::nullopt},
        {"no movement from the pivot", scaleDrag({0, 0}, {0, 0}, {0, 0}), std::nullopt},
    };
    for (Case& c : cases) expectScales(c.op.CalculateScaleNonProportional(), c.expected, c.name);
}

TEST(ScaleOperation, ProportionalScalingBlendsTheRatiosAndRefusesCrossingThePivot) {
    // Ratios of this drag: 2 horizontally, 1.5 vertically.
    struct Case {
        const char* name;
        gfx::Point now;
        float weight;
        Scales expected;
    };
    const Case cases[] = {
        {"horizontal ratio only", {20, 15}, 1, std::pair{4.0f, 6.0f}},
        {"vertical ratio only", {20, 15}, 0, std::pair{3.0f, 4.5f}},
        {"half of each", {20, 15}, 0.5f, std::pair{3.5f, 5.25f}},
        {"horizontal crossing, horizontal weight", {-20, 15}, 1, std::nullopt},
        {"horizontal crossing, vertical weight", {-20, 15}, 0, std::pair{3.0f, 4.5f}},
        {"vertical crossing, vertical weight", {20, -15}, 0, std::nullopt},
        {"any crossing, blended weight", {20, -15}, 0.25f, std::nullopt},
        {"onto the pivot's vertical line, horizontal weight", {0, 15}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        ScaleOperation op = scaleDrag({0, 0}, {10, 10}, c.now, 2, 3);
        expectScales(op.CalculateScaleProportional(2, 3, c.weight), c.expected, c.name);
    }
}

TEST(MatrixOperationBase, TranslationCorrectionKeepsThePivotInPlace) {
    gfx::Matrix matrix = gfx::Matrix::translate(3, 4);
    ScaleOperation op = scaleDrag({10, 10}, {20, 20}, {30, 30});
    op.CalculateMatrix = [&matrix] { return matrix; };
    ASSERT_TRUE(op.CalculateScaleNonProportional());
    matrix.preScale(2, 2); // the caller applies the new scale
    const auto [dx, dy] = op.CalculateTranslationCorrection();
    const gfx::Point moved = gfx::Matrix::then(matrix, gfx::Matrix::translate(dx, dy)).mapPoint({7, 6});
    EXPECT_FLOAT_EQ(moved.x, 10);
    EXPECT_FLOAT_EQ(moved.y, 10);

    // Singular before: the pre-image is the origin.
    RotationOperation rotation;
    matrix = gfx::Matrix::scale(0, 0);
    rotation.CalculateMatrix = [&matrix] { return matrix; };
    rotation.SetRotationPoint({5, 6});
    EXPECT_EQ(rotation.Pivot, (gfx::Point{0, 0}));
    matrix = gfx::Matrix::translate(1, 1);
    EXPECT_EQ(rotation.CalculateTranslationCorrection(), (std::pair{4.0f, 5.0f}));

    RotationOperation fresh; // no calculation yet: zero points, identity matrix
    EXPECT_EQ(fresh.CalculateTranslationCorrection(), (std::pair{0.0f, 0.0f}));
}

TEST(RotationOperation, AngleSweptAroundThePivot) {
    struct Case {
        gfx::Point pivot, last, now;
        float expected;
    };
    const float pi = static_cast<float>(std::numbers::pi);
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 1}, pi / 2},
        {{5, 5}, {5, 7}, {6, 5}, -pi / 2},
        // crossing the negative x axis: not normalised
        {{0, 0}, {-1, 0.001f}, {-1, -0.001f}, static_cast<float>(std::atan2(-0.001, -1)) - static_cast<float>(std::atan2(0.001, -1))},
        {{1, 1}, {1, 1}, {2, 1}, 0},
    };
    for (const Case& c : cases) {
        RotationOperation op;
        op.Pivot = c.pivot;
        op.MouseDragLast = c.last;
        op.MouseDrag = c.now;
        const std::optional<float> angle = op.CalculateRotation();
        ASSERT_TRUE(angle);
        EXPECT_FLOAT_EQ(*angle, c.expected);
    }
    EXPECT_LT(cases[2].expected, -pi); // not normalised
    RotationOperation broken;
    broken.MouseDrag = {std::nanf(""), 1};
    EXPECT_FALSE(broken.CalculateRotation());
}

TEST(CanvasHelpers, ScaleXProportionFollowsTheDragAgainstTheDiagonal) {
    const gfx::Point origin{0, 0}, handle{10, 10};
    struct Case {
        const char* name;
        gfx::Point test;
        PathHandleType handleType;
        bool flipX, flipY;
        float expected;
    };
    const Case cases[] = {
        {"on the diagonal", {20, 20}, PathHandleType::scaleRightTop, false, false, 0.5f},
        {"on the diagonal, inverting handle", {20, 20}, PathHandleType::scaleLeftTop, false, false, 0.5f},
        {"10 degrees one way", rotated({20, 20}, 10), PathHandleType::scaleRightTop, false, false, 1},
        {"10 degrees the other way", rotated({20, 20}, -10), PathHandleType::scaleRightTop, false, false, 0},
        {"2.5 degrees: linear between", rotated({20, 20}, 2.5), PathHandleType::scaleLeftBottom, false, false, 0.75f},
        {"inverting handle", rotated({20, 20}, 10), PathHandleType::scaleRightBottom, false, false, 0},
        {"one flip", rotated({20, 20}, 10), PathHandleType::scaleRightTop, true, false, 0},
        {"other flip", rotated({20, 20}, 10), PathHandleType::scaleRightTop, false, true, 0},
        {"both flips", rotated({20, 20}, 10), PathHandleType::scaleRightTop, true, true, 1},
        {"perpendicular", {-7, 7}, PathHandleType::scaleRightTop, false, false, 1},
        {"zero-length drag", {0, 0}, PathHandleType::scaleRightTop, false, false, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasHelpers::CalculateScaleXProportion(origin, handle, c.test, c.handleType, c.flipX, c.flipY),
                    c.expected, 1e-4)
            << c.name;
}

TEST(MathsHelpers, AnglesAreRoundedInDecimalAndFoldedIntoHalfTurns) {
    const double pi = std::numbers::pi, radiansPerDegree = 0.017453292519943295;
    struct Case {
        double radians;
        int decimals;
        double expectedDegrees;
    };
    const Case cases[] = {
        {3 * pi / 2, 0, -90}, {pi, 0, 180},   {-pi, 0, -180},
        {190 * pi / 180, 0, -170}, {540 * pi / 180, 0, 180}, {-190 * pi / 180, 0, 170},
        {-900 * pi / 180, 0, -180},
        // ties go to the even neighbour
        {0.5 * pi / 180, 0, 0}, {1.5 * pi / 180, 0, 2}, {2.5 * pi / 180, 0, 2},
        {12.25 * pi / 180, 1, 12.2}, {12.35 * pi / 180, 1, 12.4}, {0.123456 * pi / 180, 3, 0.123},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MathsHelpers::CorrectAngleInRadiansToMinusPiPlusPiRange(c.radians, c.decimals),
                         c.expectedDegrees * radiansPerDegree)
            << c.radians << " " << c.decimals;
    EXPECT_TRUE(std::isnan(MathsHelpers::CorrectAngleInRadiansToMinusPiPlusPiRange(std::nan(""), 0)));
}

TEST(MathsHelpers, RoundUp1dpRoundsUpToTheNextTenth) {
    const std::pair<float, float> cases[] = {{1.21f, 1.3f}, {1.2f, 1.2f}, {-1.29f, -1.2f}, {0.05f, 0.1f}, {0, 0}, {-0.04f, 0}};
    for (auto [x, expected] : cases) EXPECT_FLOAT_EQ(MathsHelpers::RoundUp1dp(x), expected) << x;
}

TEST(MathsHelpers, BoundOfPointsGivesLeftTopRightBottom) {
    const std::vector<gfx::Point> points = {{3, -1}, {-2, 4}, {5, 2}};
    auto x = [](const gfx::Point& p) { return p.x; };
    auto y = [](const gfx::Point& p) { return p.y; };
    EXPECT_EQ(MathsHelpers::BoundOfPointsF(points, x, y), (std::array<float, 4>{-2, -1, 5, 4}));
    EXPECT_EQ(MathsHelpers::BoundOfPointsF(std::vector<gfx::Point>{}, x, y), std::nullopt);
}
