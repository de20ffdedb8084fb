#pragma once
// Single-precision point of the curve code.
namespace document {

struct PointF {
    float X = 0;
    float Y = 0;

    friend constexpr PointF operator+(PointF a, PointF b) { return {a.X + b.X, a.Y + b.Y}; }
};

} // namespace document
