#include "gfx/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

Matrix Matrix::makeAll(float scaleX, float skewX, float transX, float skewY, float scaleY, float transY,
                       float persp0, float persp1, float persp2) {
    Matrix m;
    m.m_ = {scaleX, skewX, transX, skewY, scaleY, transY, persp0, persp1, persp2};
    return m;
}

Matrix Matrix::translate(float dx, float dy) { return makeAll(1, 0, dx, 0, 1, dy); }
Matrix Matrix::scale(float sx, float sy) { return makeAll(sx, 0, 0, 0, sy, 0); }
Matrix Matrix::scale(float sx, float sy, float px, float py) {
    return makeAll(sx, 0, px - sx * px, 0, sy, py - sy * py);
}
Matrix Matrix::skew(float kx, float ky) { return makeAll(1, kx, 0, ky, 1, 0); }

Matrix Matrix::rotateDeg(float degrees) {
    // Exact values at quarter turns keep axis-aligned results free of 1e-8 noise.
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    double s = std::sin(radians), c = std::cos(radians);
    if (std::fabs(s) < 1e-12) s = 0;
    if (std::fabs(c) < 1e-12) c = 0;
    const auto fs = static_cast<float>(s), fc = static_cast<float>(c);
    return makeAll(fc, -fs, 0, fs, fc, 0);
}

Matrix Matrix::rotateDeg(float degrees, float px, float py) {
    return then(then(translate(-px, -py), rotateDeg(degrees)), translate(px, py));
}

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Accumulate in double like Skia's concat, then store as float.
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += static_cast<double>(a.m_[row * 3 + k]) * static_cast<double>(b.m_[k * 3 + col]);
            r.m_[row * 3 + col] = static_cast<float>(sum);
        }
    return r;
}

double Matrix::determinant() const {
    const auto& m = m_;
    return static_cast<double>(m[0]) * (static_cast<double>(m[4]) * m[8] - static_cast<double>(m[5]) * m[7]) -
           static_cast<double>(m[1]) * (static_cast<double>(m[3]) * m[8] - static_cast<double>(m[5]) * m[6]) +
           static_cast<double>(m[2]) * (static_cast<double>(m[3]) * m[7] - static_cast<double>(m[4]) * m[6]);
}

std::optional<Matrix> Matrix::invert() const {
    if (!isFinite()) return std::nullopt;
    const double det = determinant();
    constexpr double kNearlyZero = 1.0 / (4096.0 * 4096.0 * 4096.0);
    if (!std::isfinite(det) || std::fabs(det) <= kNearlyZero) return std::nullopt;
    const double inv = 1.0 / det;
    const auto& m = m_;
    auto d = [&](int i) { return static_cast<double>(m[i]); };
    Matrix r;
    r.m_[0] = static_cast<float>((d(4) * d(8) - d(5) * d(7)) * inv);
    r.m_[1] = static_cast<float>((d(2) * d(7) - d(1) * d(8)) * inv);
    r.m_[2] = static_cast<float>((d(1) * d(5) - d(2) * d(4)) * inv);
    r.m_[3] = static_cast<float>((d(5) * d(6) - d(3) * d(8)) * inv);
    r.m_[4] = static_cast<float>((d(0) * d(8) - d(2) * d(6)) * inv);
    r.m_[5] = static_cast<float>((d(2) * d(3) - d(0) * d(5)) * inv);
    r.m_[6] = static_cast<float>((d(3) * d(7) - d(4) * d(6)) * inv);
    r.m_[7] = static_cast<float>((d(1) * d(6) - d(0) * d(7)) * inv);
    r.m_[8] = static_cast<float>((d(0) * d(4) - d(1) * d(3)) * inv);
    if (!r.isFinite()) return std::nullopt;
    return r;
}

Point Matrix::mapPoint(Point p) const {
    const auto& m = m_;
    float x = m[0] * p.x + m[1] * p.y + m[2];
    float y = m[3] * p.x + m[4] * p.y + m[5];
    if (hasPerspective()) {
        const float w = m[6] * p.x + m[7] * p.y + m[8];
        if (w != 0) { x /= w; y /= w; }
    }
    return {x, y};
}

void Matrix::mapPoints(std::span<Point> points) const {
    for (auto& p : points) p = mapPoint(p);
}

Point Matrix::mapVector(float dx, float dy) const {
    return {m_[0] * dx + m_[1] * dy, m_[3] * dx + m_[4] * dy};
}

Rect Matrix::mapRect(const Rect& r) const {
    const auto& m = m_;
    if (m[1] == 0 && m[3] == 0 && !hasPerspective()) {
        // Scale and move only (the views' matrices): two corners decide.
        const float x0 = m[0] * r.left + m[2], x1 = m[0] * r.right + m[2];
        const float y0 = m[4] * r.top + m[5], y1 = m[4] * r.bottom + m[5];
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }
    const Point corners[4] = {mapXY(r.left, r.top), mapXY(r.right, r.top), mapXY(r.right, r.bottom),
                              mapXY(r.left, r.bottom)};
    Rect out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        out.left = std::min(out.left, c.x);
        out.top = std::min(out.top, c.y);
        out.right = std::max(out.right, c.x);
        out.bottom = std::max(out.bottom, c.y);
    }
    return out;
}

bool Matrix::isIdentity() const { return *this == Matrix(); }

bool Matrix::isFinite() const {
    return std::all_of(m_.begin(), m_.end(), [](float v) { return std::isfinite(v); });
}

} // namespace gfx
