#include "cutter/plot/PolylineWithLengths.h"

#include <cmath>

namespace cutter {

PolylineWithLengths::PolylineWithLengths(std::vector<gfx::Point> points) : m_xys(std::move(points)) {
    m_lengths.reserve(m_xys.size());
    for (std::size_t k = 0; k < m_xys.size(); ++k) {
        if (k == 0) {
            m_lengths.push_back(0.0f);
            continue;
        }
        const float dx = m_xys[k].x - m_xys[k - 1].x;
        const float dy = m_xys[k].y - m_xys[k - 1].y;
        m_lengths.push_back(m_lengths.back() + std::sqrt(dx * dx + dy * dy));
    }
}

gfx::Point PolylineWithLengths::Fxy(double t) const {
    const std::size_t n = m_xys.size();
    if (n == 0) return {};
    if (t >= double(n - 1)) return m_xys.back();
    if (t < 0 || n == 1) return m_xys.front();
    const std::size_t i = std::size_t(t);
    const double f = t - double(i);
    const gfx::Point& p = m_xys[i];
    const gfx::Point& q = m_xys[i + 1];
    return {float((1 - f) * p.x + f * q.x), float((1 - f) * p.y + f * q.y)};
}

double PolylineWithLengths::ZeroForLen(double length) const {
    const std::size_t n = m_xys.size();
    if (n == 0) return 0;
    if (length >= MaxLength()) return double(n - 1);
    if (length <= 0) return 0;
    // Dashes ask for the length where the one before them ended.
    if (m_lastQuery && m_lastQuery->first == length) return m_lastQuery->second;
    double lo = 0;
    double hi = double(n - 1);
    double atLo = Len(lo) - length;
    double t = hi * 0.5 + lo * 0.5;
    for (int round = 0; round < 128; ++round) {
        const double mid = hi * 0.5 + lo * 0.5;
        const double atMid = Len(mid) - length;
        if (atMid * atLo >= 0) {
            lo = mid;
            atLo = atMid;
        } else {
            hi = mid;
        }
        t = hi * 0.5 + lo * 0.5;
        if (std::fabs(atMid) < 0.01) {
            t = mid;
            break;
        }
    }
    m_lastQuery.emplace(length, t);
    return t;
}

} // namespace cutter
