#pragma once
#include <cstdint>

namespace document::Embroidery {

struct RectI {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const RectI&, const RectI&) = default;
};

} // namespace document::Embroidery
