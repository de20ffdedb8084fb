#pragma once
// Curve flattening shared by plot output and curve fitting.
#include "gfx/Point.h"

#include <array>
#include <iterator>

namespace gfx {

// Lazily produced points flattening one cubic Bezier curve: the start point, the
// middle point of every piece found flat (in curve order), then the end point.
class CubicBezierSubdivision {
public:
    CubicBezierSubdivision(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                           float distanceTolerance);

    // The next point, or false once the end point has been given.
    bool next(Point& out);

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Point;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(CubicBezierSubdivision* owner) : m_owner(owner) { ++*this; }
        Point operator*() const { return m_point; }
        Iterator& operator++() {
            if (!m_owner->next(m_point)) m_owner = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.m_owner == nullptr; }

    private:
        CubicBezierSubdivision* m_owner = nullptr;
        Point m_point{};
    };
    Iterator begin() { return Iterator(this); }
    std::default_sentinel_t end() { return {}; }

private:
    struct Subdivide {
        int level;
        float xy[8];
    };
    enum class Stage { Start, Pieces, Finished };
    // Pieces past this level are taken as flat.
    static constexpr int kMaxLevel = 11;

    // Depth first, so at most one pending half per level: a fixed stack, no heap per curve.
    std::array<Subdivide, kMaxLevel + 1> m_stack;
    int m_depth = 0;
    float m_tolerance;
    Point m_end{};
    Stage m_stage = Stage::Start;
    Point m_start{};
};

namespace MathsHelpers {

// The tolerance is a factor on squared distances: a piece is flat when the
// control points' distances from its chord add up to at most sqrt(tolerance).
// At most 2048 pieces (eleven halvings).
inline CubicBezierSubdivision SubdivideCubicBezierT(float x1, float y1, float x2, float y2, float x3, float y3,
                                                    float x4, float y4, float distanceTolerance) {
    return {x1, y1, x2, y2, x3, y3, x4, y4, distanceTolerance};
}

} // namespace MathsHelpers

} // namespace gfx
