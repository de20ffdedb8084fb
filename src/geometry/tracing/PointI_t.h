#pragma once
// Pixel position of the contour tracer.
#include <cstdint>

namespace document {

struct PointI_t {
    std::int32_t x = 0;
    std::int32_t y = 0;

    void SetPoint(std::int32_t newX, std::int32_t newY) {
        x = newX;
        y = newY;
    }
    friend constexpr bool operator==(PointI_t a, PointI_t b) { return a.x == b.x && a.y == b.y; }
};

} // namespace document
