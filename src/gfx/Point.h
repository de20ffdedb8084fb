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
    float length() const { return std::hypot(x, y); }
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
