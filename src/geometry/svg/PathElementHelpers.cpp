#include "geometry/svg/PathElementHelpers.h"

#include "core/InvariantNumber.h"
#include "geometry/ConicToCubics.h"
#include "gfx/Path.h"

#include <cmath>

namespace geometry::PathElementHelpers {

namespace {

void appendCubic(std::string& out, gfx::Point c1, gfx::Point c2, gfx::Point end) {
    out += 'C';
    AppendPoint(out, c1);
    AppendPoint(out, c2);
    AppendPoint(out, end);
}

} // namespace

void AppendPoint(std::string& out, gfx::Point p) {
    out += core::formatFloat(p.x);
    out += ',';
    out += core::formatFloat(p.y);
    out += ' ';
}

void QuadAsCubic(const gfx::Point q[3], std::array<gfx::Point, 4>& c) {
    const float k = 0.6666667f;
    c[0] = q[0];
    c[1] = q[0] + k * (q[1] - q[0]);
    c[2] = q[2] + k * (q[1] - q[2]);
    c[3] = q[2];
}

std::optional<std::string> CleanupSvgPathDataOrReject(std::string_view source) {
    const std::optional<gfx::Path> path = gfx::Path::fromSvgString(source);
    if (!path) return std::nullopt;
    std::string out;
    std::optional<gfx::Point> start, current;
    const auto closingCheck = [&] {
        if (start && current && std::hypot(current->x - start->x, current->y - start->y) <= 0.1f) out += "Z ";
        start.reset();
        current.reset();
    };
    gfx::Path::Iter iter(*path, false);
    gfx::Point p[4];
    for (gfx::PathVerb verb = iter.next(p); verb != gfx::PathVerb::Done; verb = iter.next(p)) {
        switch (verb) {
        case gfx::PathVerb::Move:
            closingCheck();
            out += 'M';
            AppendPoint(out, p[0]);
            start = current = p[0];
            break;
        case gfx::PathVerb::Line:
            if (!iter.isCloseLine()) {
                out += 'L';
                AppendPoint(out, p[1]);
            }
            current = p[1];
            break;
        case gfx::PathVerb::Quad: {
            std::array<gfx::Point, 4> cubic;
            QuadAsCubic(p, cubic);
            appendCubic(out, cubic[1], cubic[2], cubic[3]);
            current = p[2];
            break;
        }
        case gfx::PathVerb::Cubic:
            appendCubic(out, p[1], p[2], p[3]);
            current = p[3];
            break;
        case gfx::PathVerb::Conic:
            // Arcs are kept as curves rather than losing the whole path.
            for (const CubicPoints& cubic : ConicToCubics(p[0], p[1], p[2], iter.conicWeight(), gfx::Matrix(), kArcTolerance))
                appendCubic(out, cubic[1], cubic[2], cubic[3]);
            current = p[2];
            break;
        case gfx::PathVerb::Close:
            out += "Z ";
            current.reset();
            break;
        case gfx::PathVerb::Done:
            break;
        }
    }
    closingCheck();
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

} // namespace geometry::PathElementHelpers
