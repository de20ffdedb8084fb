// Drag-knife compensation of one cut run.
#include "cutter/plot/PltGenerator.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace cutter {

namespace {

constexpr double kArcStep = std::numbers::pi / 8;
constexpr float kOverlapFarLimit = 5.0f;
constexpr float kOverlapNearLimit = 2.0f;
// Enough halvings to bring any finite float distance below the limit.
constexpr int kMaxHalvings = 300;

float distance(gfx::Point a, gfx::Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

gfx::Point unitDirection(gfx::Point from, gfx::Point to) {
    const gfx::Point d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return {d.x / length, d.y / length};
}

} // namespace

std::vector<gfx::Point> PltGenerator::HandleBladeTipOffset(std::vector<gfx::Point> points, float offsetInMm) {
    if (offsetInMm == 0) return points;
    std::vector<gfx::Point> result;
    result.reserve(points.size() * 2 + 2);
    std::optional<gfx::Point> a, b, c;
    for (const gfx::Point p : points) {
        // Repeated points have no direction.
        if (c && *c == p) continue;
        a = b;
        b = c;
        c = p;
        if (!b) continue;
        if (result.empty()) result.push_back(CalculateOvercutPoint(*c, *b, offsetInMm));
        if (a) {
            const std::vector<gfx::Point> arc =
                GetArcPoints(*b, offsetInMm, unitDirection(*a, *b), unitDirection(*b, *c));
            // The first arc point stands where the previous overcut point is.
            if (!arc.empty()) result.insert(result.end(), arc.begin() + 1, arc.end());
        }
        result.push_back(CalculateOvercutPoint(*b, *c, offsetInMm));
    }
    if (result.size() > 2) {
        const std::vector<gfx::Point> overlap = getOverlapPoints(result);
        result.insert(result.end(), overlap.begin(), overlap.end());
    }
    return result;
}

gfx::Point PltGenerator::CalculateOvercutPoint(gfx::Point from, gfx::Point to, float offset) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const double length = std::sqrt(double(dx * dx + dy * dy));
    const double k = offset + length;
    return {float(from.x + dx * k / length), float(from.y + dy * k / length)};
}

std::vector<gfx::Point> PltGenerator::GetArcPoints(gfx::Point centre, float radius, gfx::Point start, gfx::Point end) {
    double a1 = std::atan2(double(start.y), double(start.x));
    double a2 = std::atan2(double(end.y), double(end.x));
    if (std::isnan(a1) || std::isnan(a2)) return {};
    // The shorter way round.
    if (std::fabs(a2 - a1) > std::numbers::pi) {
        if (a1 > a2)
            a2 += 2 * std::numbers::pi;
        else
            a1 += 2 * std::numbers::pi;
    }
    const double sweep = a2 - a1;
    const int n = int(std::ceil(std::fabs(sweep) / kArcStep));
    std::vector<gfx::Point> points;
    points.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double theta = n == 0 ? a1 : a1 + i * sweep / n;
        points.push_back({float(centre.x + radius * std::cos(theta)), float(centre.y + radius * std::sin(theta))});
    }
    return points;
}

std::vector<gfx::Point> PltGenerator::getOverlapPoints(const std::vector<gfx::Point>& run) {
    if (run.size() < 2) return {};
    const gfx::Point p0 = run[0];
    const float d1 = distance(p0, run[1]);
    if (d1 > kOverlapFarLimit) return {findPointWithinLimit(p0, run[1], kOverlapFarLimit)};
    if (d1 >= kOverlapNearLimit) return {run[1]};
    std::vector<gfx::Point> overlap;
    for (std::size_t k = 1; k < run.size(); ++k) {
        overlap.push_back(run[k]);
        if (distance(p0, run[k]) >= kOverlapNearLimit) break;
    }
    return overlap;
}

gfx::Point PltGenerator::findPointWithinLimit(gfx::Point first, gfx::Point second, float limit) {
    // Bounded: a distance that never falls below the limit (not a number,
    // infinite) must not halve forever; the start itself is then the answer.
    for (int halving = 0; halving < kMaxHalvings; ++halving) {
        if (limit > distance(first, second)) return second;
        second = {(first.x + second.x) * 0.5f, (first.y + second.y) * 0.5f};
    }
    return first;
}

} // namespace cutter
