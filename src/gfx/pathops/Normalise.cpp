#include "gfx/pathops/Normalise.h"

#include "gfx/pathops/ClipperFallback.h"
#include "gfx/pathops/FillRegion.h"
#include "gfx/pathops/GeomBoolean.h"

namespace gfx::pathops {
namespace {

// Crossing contours, each simple: under even-odd the region is the exclusive
// or of their insides; under non-zero, when all wind the same way, the union.
// Other mixes have no such form and go to the polygon fallback.
std::optional<Geom::PathVector> foldContours(const Geom::PathVector& paths, FillType rule) {
    Geom::PathVector insides;
    int positive = 0, negative = 0;
    for (const Geom::Path& contour : paths) {
        Geom::PathVector single(contour);
        Geom::PathVector oriented = orientContours(single, FillType::EvenOdd);
        if (oriented.empty()) continue;
        (signedArea(contour) > 0 ? positive : negative) += 1;
        insides.push_back(oriented.front());
    }
    const BooleanOp op = rule == FillType::EvenOdd ? BooleanOp::Xor : BooleanOp::Union;
    if (op == BooleanOp::Union && positive > 0 && negative > 0) return std::nullopt;
    Geom::PathVector region;
    for (const Geom::Path& inside : insides) {
        auto next = geomBoolean(region, Geom::PathVector(inside), op);
        if (!next) return std::nullopt;
        region = std::move(*next);
    }
    return region;
}

} // namespace

std::optional<Geom::PathVector> normalise(const Geom::PathVector& paths, FillType rule) {
    const Crossings crossings = findCrossings(paths);
    if (!crossings.betweenContours && !crossings.withinContour) return orientContours(paths, rule);
    if (!crossings.withinContour) {
        if (auto folded = foldContours(paths, rule)) return folded;
    }
    return clipperUnion(paths, rule, Geom::PathVector(), rule);
}

} // namespace gfx::pathops
