#pragma once
// A polyline that knows the distance along itself. A position on it is a
// parameter t in [0, count - 1]: the integer part is a vertex index, the
// fraction the share of the way to the next vertex.
#include "gfx/Point.h"

#include <optional>
#include <utility>
#include <vector>

namespace cutter {

class PolylineWithLengths {
public:
    explicit PolylineWithLengths(std::vector<gfx::Point> points);

    const std::vector<gfx::Point>& XYs() const { return m_xys; }
    // Cumulative lengths in single precision, one per point, starting at 0.
    const std::vector<float>& Lengths() const { return m_lengths; }
    // 0 for an empty polyline.
    float MaxLength() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }

    gfx::Point Fxy(double t) const;
    double Len(double t) const;
    // Bisection to within 0.01 mm, at most 128 rounds.
    double ZeroForLen(double length) const;

private:
    std::vector<gfx::Point> m_xys;
    std::vector<float> m_lengths;
    // The last ZeroForLen: (length, result).
    mutable std::optional<std::pair<double, double>> m_lastQuery;
};

// In the header: the bisection asks for it up to 128 times a length.
inline double PolylineWithLengths::Len(double t) const {
    const std::size_t n = m_lengths.size();
    if (n == 0) return 0;
    // Outside [0, n - 1] the ends hold; the index must stay in range.
    if (!(t > 0)) return m_lengths.front();
    if (t >= double(n - 1)) return m_lengths.back();
    const std::size_t i = std::size_t(t);
    const double f = t - double(i);
    const double length = m_lengths[i];
    return length + (m_lengths[i + 1] - length) * f;
}

} // namespace cutter
