#pragma once
// The root's viewBox and the preserveAspectRatio that maps it into the viewport.
#include "gfx/Matrix.h"

#include <optional>
#include <string_view>

namespace geometry::svg {

struct SvgViewBox {
    float MinX = 0, MinY = 0, Width = 0, Height = 0;

    bool IsEmptyBox() const { return MinX == 0 && MinY == 0 && Width == 0 && Height == 0; }
    // Four numbers; the empty box for anything else.
    static SvgViewBox Parse(std::optional<std::string_view> text);
    friend bool operator==(const SvgViewBox&, const SvgViewBox&) = default;
};

struct SvgAspectRatio {
    // -1, 0, 1: min, mid, max of each axis; unused when None.
    int AlignX = 0, AlignY = 0;
    bool None = false;
    bool Slice = false;

    // The default is xMidYMid meet.
    static SvgAspectRatio Parse(std::optional<std::string_view> text);

    // Maps the viewBox into the viewport (0, 0, width, height).
    gfx::Matrix Map(const SvgViewBox& viewBox, float width, float height) const;
};

} // namespace geometry::svg
