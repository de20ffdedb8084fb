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

double angleOf(gfx::Point direction) {
    return std::atan2(double(direction.y), double(direction.x));
}

} // namespace

std::vector<gfx::Point> PltGenerator::HandleBladeTipOffset(std::vector<gfx::Point> points, float offsetInMm) {
    if (offsetInMm == 0) return points;
    std::vector<gfx::Point> result;
    BladeTipOffsetRun(points, offsetInMm, result);
    return result;
}

void PltGenerator::BladeTipOffsetRun(const std::vector<gfx::Point>& points, float offsetInMm,
                                     std::vector<gfx::Point>& result) {
    result.clear();
    result.reserve(points.size() * 2 + 2);
    std::optional<gfx::Point> a, b, c;
    // The angle of the step b to c, which is the next corner's incoming one.
    double incoming = 0;
    for (const gfx::Point p : points) {
        // Repeated points have no direction.
        if (c && *c == p) continue;
        a = b;
        b = c;
        c = p;
        if (!b) continue;
        if (result.empty()) result.push_back(CalculateOvercutPoint(*c, *b, offsetInMm));
        const double outgoing = angleOf(unitDirection(*b, *c));
        // The first arc point stands where the previous overcut point is.
        if (a) appendArcPointsBetween(*b, offsetInMm, incoming, outgoing, true, result);
        incoming = outgoing;
        result.push_back(CalculateOvercutPoint(*b, *c, offsetInMm));
    }
    if (result.size() > 2) AppendOverlapPoints(result);
}

gfx::Point PltGenerator::CalculateOvercutPoint(gfx::Point from, gfx::Point to, float offset) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const double length = std::sqrt(double(dx * dx + dy * dy));
    const double k = offset + length;
    return {float(from.x + dx * k / length), float(from.y + dy * k / length)};
}

std::vector<gfx::Point> PltGenerator::GetArcPoints(gfx::Point centre, float radius, gfx::Point start, gfx::Point end) {
    std::vector<gfx::Point> points;
    AppendArcPoints(centre, radius, start, end, false, points);
    return points;
}

void PltGenerator::AppendArcPoints(gfx::Point centre, float radius, gfx::Point start, gfx::Point end, bool skipFirst,
                                   std::vector<gfx::Point>& out) {
    appendArcPointsBetween(centre, radius, angleOf(start), angleOf(end), skipFirst, out);
}

void PltGenerator::appendArcPointsBetween(gfx::Point centre, float radius, double a1, double a2, bool skipFirst,
                                          std::vector<gfx::Point>& out) {
    if (std::isnan(a1) || std::isnan(a2)) return;
    // The shorter way round.
    if (std::fabs(a2 - a1) > std::numbers::pi) {
        if (a1 > a2)
            a2 += 2 * std::numbers::pi;
        else
            a1 += 2 * std::numbers::pi;
    }
    const double sweep = a2 - a1;
    const int n = int(std::ceil(std::fabs(sweep) / kArcStep));
    for (int i = skipFirst ? 1 : 0; i <= n; ++i) {
        // A division by one changes nothing, and leaving it out lets the sine and
        // cosine of a corner of one step start sooner.
        const double theta = n == 0 ? a1 : n == 1 ? a1 + i * sweep : a1 + i * sweep / n;
        out.push_back({float(centre.x + radius * std::cos(theta)), float(centre.y + radius * std::sin(theta))});
    }
}

std::vector<gfx::Point> PltGenerator::getOverlapPoints(const std::vector<gfx::Point>& run) {
    std::vector<gfx::Point> extended = run;
    AppendOverlapPoints(extended);
    return {extended.begin() + std::ptrdiff_t(run.size()), extended.end()};
}

void PltGenerator::AppendOverlapPoints(std::vector<gfx::Point>& run) {
    const std::size_t size = run.size();
    if (size < 2) return;
    const gfx::Point p0 = run[0];
    const gfx::Point p1 = run[1];
    const float d1 = distance(p0, p1);
    if (d1 > kOverlapFarLimit) {
        run.push_back(findPointWithinLimit(p0, p1, kOverlapFarLimit));
        return;
    }
    if (d1 >= kOverlapNearLimit) {
        run.push_back(p1);
        return;
    }
    for (std::size_t k = 1; k < size; ++k) {
        const gfx::Point p = run[k];
        run.push_back(p);
        if (distance(p0, p) >= kOverlapNearLimit) break;
    }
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
