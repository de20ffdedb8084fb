#pragma once
#include <cstdint>

namespace document::Embroidery {

struct PointI {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool Equals(const PointI& rhs) const { return x == rhs.x && y == rhs.y; }
    friend bool operator==(const PointI&, const PointI&) = default;
};

} // namespace document::Embroidery
