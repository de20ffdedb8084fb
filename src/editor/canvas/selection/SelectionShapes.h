#pragma once
// Sizes (in dips) and colours of the drawn selection box, shared by the
// painting and by the overlay shapes so both show the same box.
#include "gfx/Paint.h"
#include "gfx/Path.h"

#include <cmath>

namespace editor {

inline constexpr float RotationHandleCentre = 35; // from the anchor along the box's up direction
inline constexpr float RotationHandleStem = 26;   // stem length; ends 2 dips short of the circle
inline constexpr float MarkRadius = 7;            // rotation handle and axis mark circles
inline constexpr float CornerWhite = 18;
inline constexpr float CornerBlack = 14;
inline constexpr float AxisCrossArm = 12;
inline constexpr float WideStroke = 4;
inline constexpr float NarrowStroke = 2;
inline constexpr float DashOn = 12;
inline constexpr float DashOff = 8;

inline constexpr gfx::Color ColorRed = 0xFFFF0000u;
inline constexpr gfx::Color ColorLightGrey = 0xFFD3D3D3u;

// v turned by the angle (clockwise on the screen, y pointing down).
inline gfx::Point Turned(gfx::Point v, float angleInRadians) {
    const double c = std::cos(static_cast<double>(angleInRadians)), s = std::sin(static_cast<double>(angleInRadians));
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

// A closed circle of four quarter conics, clockwise from its rightmost point.
inline void AddCircle(gfx::Path& path, gfx::Point c, float r) {
    constexpr float w = 0.70710678f; // cos 45 degrees
    path.moveTo(c.x + r, c.y)
        .conicTo(c.x + r, c.y + r, c.x, c.y + r, w)
        .conicTo(c.x - r, c.y + r, c.x - r, c.y, w)
        .conicTo(c.x - r, c.y - r, c.x, c.y - r, w)
        .conicTo(c.x + r, c.y - r, c.x + r, c.y, w)
        .close();
}

} // namespace editor
