#include "gfx/MathsHelpers.h"

#include <cmath>

namespace gfx {

CubicBezierSubdivision::CubicBezierSubdivision(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                               float y4, float distanceTolerance)
    : m_tolerance(distanceTolerance), m_end{x4, y4}, m_start{x1, y1} {
    m_stack[m_depth++] = {0, {x1, y1, x2, y2, x3, y3, x4, y4}};
}

bool CubicBezierSubdivision::next(Point& out) {
    if (m_stage == Stage::Start) {
        m_stage = Stage::Pieces;
        out = m_start;
        return true;
    }
    if (m_stage == Stage::Finished) return false;
    while (m_depth > 0) {
        // The left half goes on at once; only right halves wait on the stack.
        Subdivide s = m_stack[--m_depth];
        for (;;) {
            const float x1 = s.xy[0], y1 = s.xy[1], x2 = s.xy[2], y2 = s.xy[3];
            const float x3 = s.xy[4], y3 = s.xy[5], x4 = s.xy[6], y4 = s.xy[7];
            m_end = {x4, y4};
            const float x12 = (x1 + x2) * 0.5f, y12 = (y1 + y2) * 0.5f;
            const float x23 = (x2 + x3) * 0.5f, y23 = (y2 + y3) * 0.5f;
            const float x34 = (x3 + x4) * 0.5f, y34 = (y3 + y4) * 0.5f;
            const float x123 = (x12 + x23) * 0.5f, y123 = (y12 + y23) * 0.5f;
            const float x234 = (x23 + x34) * 0.5f, y234 = (y23 + y34) * 0.5f;
            const float x1234 = (x123 + x234) * 0.5f, y1234 = (y123 + y234) * 0.5f;
            const float dx = x4 - x1, dy = y4 - y1;
            const float d2 = std::fabs((x2 - x4) * dy - (y2 - y4) * dx);
            const float d3 = std::fabs((x3 - x4) * dy - (y3 - y4) * dx);
            if (s.level >= kMaxLevel || m_tolerance * (dx * dx + dy * dy) >= (d2 + d3) * (d2 + d3)) {
                out = {x1234, y1234};
                return true;
            }
            m_stack[m_depth++] = {s.level + 1, {x1234, y1234, x234, y234, x34, y34, x4, y4}};
            s = {s.level + 1, {x1, y1, x12, y12, x123, y123, x1234, y1234}};
        }
    }
    m_stage = Stage::Finished;
    out = m_end;
    return true;
}

} // namespace gfx
