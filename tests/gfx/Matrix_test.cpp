#include "gfx/Matrix.h"

#include <gtest/gtest.h>

using namespace gfx;

namespace {

void expectNear(Point a, Point b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

} // namespace

TEST(Matrix, ProductOrder) {
    const Matrix t = Matrix::translate(10, 0), s = Matrix::scale(2, 3);
    struct Case { const char* what; Matrix m; Point mapped; };
    const Case cases[] = {
        {"translate then scale", Matrix::then(t, s), {22, 3}},
        {"scale then translate", Matrix::then(s, t), {12, 3}},
        {"t x s applies s first", t * s, {12, 3}},
        {"t.preConcat(s) = t x s", Matrix(t).preConcat(s), {12, 3}},
        {"t.postConcat(s) = s x t", Matrix(t).postConcat(s), {22, 3}},
        {"rotate a quarter turn", Matrix::rotateDeg(90), {-1, 1}},
        {"rotate about a pivot", Matrix::rotateDeg(90, 1, 0), {0, 0}},
        {"scale about a pivot", Matrix::scale(2, 2, 1, 1), {1, 1}},
        {"skew", Matrix::skew(1, 0), {2, 1}},
    };
    for (const auto& c : cases) expectNear(c.m.mapXY(1, 1), c.mapped, c.what);
    const Matrix m = Matrix::makeAll(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(m.getSkewX(), 2);
    EXPECT_EQ(m.getTranslateX(), 3);
    EXPECT_EQ(m.getSkewY(), 4);
    EXPECT_EQ(m.mapXY(1, 0), (Point{4, 10})); // x' = sx x + kx y + tx, y' = ky x + sy y + ty
}

TEST(Matrix, Inversion) {
    const Matrix m = Matrix::then(Matrix::then(Matrix::scale(2, 0.5f), Matrix::rotateDeg(30)), Matrix::translate(5, -7));
    const auto inv = m.invert();
    ASSERT_TRUE(inv.has_value());
    for (Point p : {Point{0, 0}, Point{3, 4}, Point{-10, 2.5f}}) expectNear(inv->mapPoint(m.mapPoint(p)), p, "round trip");

    struct Case { const char* what; Matrix m; };
    const Case singular[] = {
        {"zero scale", Matrix::scale(0, 1)},
        {"collinear rows", Matrix::makeAll(1, 2, 0, 2, 4, 0)},
        {"below the threshold", Matrix::scale(1e-6f, 1e-6f)},
        {"not finite", Matrix::makeAll(1, 0, INFINITY, 0, 1, 0)},
        {"nan", Matrix::makeAll(NAN, 0, 0, 0, 1, 0)},
    };
    for (const auto& c : singular) EXPECT_FALSE(c.m.invert().has_value()) << c.what;
    EXPECT_TRUE(Matrix::scale(1.0f / 1024, 1.0f / 1024).invert().has_value());
}

TEST(Matrix, MapsRectsToTheBoundsOfTheirCorners) {
    const Rect r = Matrix::rotateDeg(90).mapRect({0, 0, 10, 5});
    EXPECT_NEAR(r.left, -5, 1e-5);
    EXPECT_NEAR(r.top, 0, 1e-5);
    EXPECT_NEAR(r.right, 0, 1e-5);
    EXPECT_NEAR(r.bottom, 10, 1e-5);
}
