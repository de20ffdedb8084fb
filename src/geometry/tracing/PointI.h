#pragma once
// Integer pixel position of the curve code.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace document {

struct PointI {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(PointI a, PointI b) { return a.x == b.x && a.y == b.y; }
    bool Equals(PointI other) const { return *this == other; }
};

} // namespace document

template <>
struct std::hash<document::PointI> {
    std::size_t operator()(document::PointI p) const noexcept {
        const std::size_t hx = std::hash<std::int32_t>{}(p.x);
        return hx ^ (std::hash<std::int32_t>{}(p.y) + 0x9e3779b9 + (hx << 6) + (hx >> 2));
    }
};
