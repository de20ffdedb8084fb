#pragma once
#include <cmath>
#include <cstdint>

namespace gfx {

struct Point {
    float x = 0;
    float y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Point operator*(float s, Point a) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    // What std::hypot gives for floats (the sum in double is exact enough),
    // without the library call: dashing and flattening measure every step.
    float length() const {
        if (!std::isfinite(x) || !std::isfinite(y)) return std::hypot(x, y);
        return static_cast<float>(std::sqrt(double(x) * x + double(y) * y));
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

// Whole-pixel position: raster scans, contours and pixel lines.
struct IPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr IPoint operator+(IPoint a, IPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr IPoint operator-(IPoint a, IPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(IPoint a, IPoint b) { return a.x == b.x && a.y == b.y; }
};

} // namespace gfx
