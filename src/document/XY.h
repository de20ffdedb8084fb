#pragma once
// A point of two floats; equal when both coordinates compare equal as floats,
// so a coordinate that is not a number is never equal.
#include <cstddef>
#include <functional>

namespace document {

struct XY {
    float x = 0;
    float y = 0;

    friend bool operator==(const XY& p, const XY& q) { return p.x == q.x && p.y == q.y; }
};

} // namespace document

template <>
struct std::hash<document::XY> {
    std::size_t operator()(const document::XY& p) const noexcept {
        const std::size_t hx = std::hash<float>{}(p.x);
        return hx ^ (std::hash<float>{}(p.y) + 0x9e3779b9 + (hx << 6) + (hx >> 2));
    }
};
