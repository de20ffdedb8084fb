#pragma once
#include "gfx/Point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gfx {

// Left, top, right, bottom. A finite box of zero width or height (a straight
// horizontal or vertical line) is NOT empty: it still has geometry to select,
// lay out and draw. Empty means no geometry: inverted or non-finite.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Rect fromLTRB(float l, float t, float r, float b) { return {l, t, r, b}; }
    static constexpr Rect fromXYWH(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

    float width() const { return right - left; }
    float height() const { return bottom - top; }
    float centerX() const { return left + (right - left) * 0.5f; }
    float centerY() const { return top + (bottom - top) * 0.5f; }
    Point center() const { return {centerX(), centerY()}; }

    bool isFinite() const {
        return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
    }
    bool isEmpty() const { return !isFinite() || right < left || bottom < top; }

    bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool contains(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    bool intersects(const Rect& r) const {
        return r.left <= right && left <= r.right && r.top <= bottom && top <= r.bottom;
    }

    // Smallest box holding both; an empty operand is ignored.
    Rect joined(const Rect& r) const {
        if (r.isEmpty()) return *this;
        if (isEmpty()) return r;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    Rect outset(float dx, float dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    Rect offset(float dx, float dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// Box of whole pixels by its edges. Which edges hold pixels is the user's to
// say (a crop box keeps right and bottom inside it).
struct IRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    static constexpr IRect fromLTRB(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        return {l, t, r, b};
    }

    friend constexpr bool operator==(const IRect& a, const IRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

} // namespace gfx
