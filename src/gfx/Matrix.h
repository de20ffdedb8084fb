#pragma once
// 3x3 matrix in Skia's entry layout:
//   [ scaleX skewX  transX ]
//   [ skewY  scaleY transY ]
//   [ persp0 persp1 persp2 ]
// x' = scaleX*x + skewX*y + transX, y' = skewY*x + scaleY*y + transY.
// A.preConcat(B) = A x B (B applies to points first); A.postConcat(B) = B x A.
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <array>
#include <optional>
#include <span>

namespace gfx {

class Matrix {
public:
    enum Index { kMScaleX = 0, kMSkewX, kMTransX, kMSkewY, kMScaleY, kMTransY, kMPersp0, kMPersp1, kMPersp2 };

    constexpr Matrix() = default; // identity

    static Matrix I() { return {}; }
    static Matrix makeAll(float scaleX, float skewX, float transX, float skewY, float scaleY, float transY,
                          float persp0 = 0, float persp1 = 0, float persp2 = 1);
    static Matrix translate(float dx, float dy);
    static Matrix scale(float sx, float sy);
    static Matrix scale(float sx, float sy, float px, float py); // about a pivot
    static Matrix rotateDeg(float degrees);
    static Matrix rotateDeg(float degrees, float px, float py);
    static Matrix skew(float kx, float ky);

    // "A then B": maps a point first by A, then by B (the product B x A).
    static Matrix then(const Matrix& a, const Matrix& b) { return b * a; }
    // Plain matrix product: (a * b) applies b to points first.
    friend Matrix operator*(const Matrix& a, const Matrix& b);

    Matrix& preConcat(const Matrix& other) { return *this = *this * other; }
    Matrix& postConcat(const Matrix& other) { return *this = other * *this; }
    Matrix& preTranslate(float dx, float dy) { return preConcat(translate(dx, dy)); }
    Matrix& postTranslate(float dx, float dy) { return postConcat(translate(dx, dy)); }
    Matrix& preScale(float sx, float sy) { return preConcat(scale(sx, sy)); }
    Matrix& postScale(float sx, float sy) { return postConcat(scale(sx, sy)); }
    Matrix& preRotate(float degrees) { return preConcat(rotateDeg(degrees)); }
    Matrix& postRotate(float degrees) { return postConcat(rotateDeg(degrees)); }

    // None when singular: |det| below (1/4096)^3, or any entry not finite.
    std::optional<Matrix> invert() const;
    double determinant() const;

    Point mapPoint(Point p) const;
    Point mapXY(float x, float y) const { return mapPoint({x, y}); }
    void mapPoints(std::span<Point> points) const;
    // Vector without translation.
    Point mapVector(float dx, float dy) const;
    // Bounds of the four mapped corners.
    Rect mapRect(const Rect& r) const;

    float operator[](int index) const { return m_[index]; }
    float get(int index) const { return m_[index]; }
    void set(int index, float value) { m_[index] = value; }
    float getScaleX() const { return m_[kMScaleX]; }
    float getSkewX() const { return m_[kMSkewX]; }
    float getTranslateX() const { return m_[kMTransX]; }
    float getSkewY() const { return m_[kMSkewY]; }
    float getScaleY() const { return m_[kMScaleY]; }
    float getTranslateY() const { return m_[kMTransY]; }
    const std::array<float, 9>& entries() const { return m_; }

    bool isIdentity() const;
    bool isFinite() const;
    bool hasPerspective() const { return m_[kMPersp0] != 0 || m_[kMPersp1] != 0 || m_[kMPersp2] != 1; }

    friend bool operator==(const Matrix& a, const Matrix& b) { return a.m_ == b.m_; }

private:
    std::array<float, 9> m_{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

} // namespace gfx
