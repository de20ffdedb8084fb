#include "gfx/PathOps.h"

#include "gfx/pathops/ClipperFallback.h"
#include "gfx/pathops/GeomBoolean.h"
#include "gfx/pathops/GeomConversion.h"
#include "gfx/pathops/Normalise.h"

namespace gfx {
namespace {

using pathops::BooleanOp;

// Contours whose boxes stay clear of the other operand's box cannot meet it,
// so they pass through untouched and only the rest goes into the operation.
void splitByBox(const Geom::PathVector& paths, const Geom::OptRect& other, Geom::PathVector& clear,
                Geom::PathVector& rest) {
    for (const Geom::Path& contour : paths) {
        const Geom::OptRect box = contour.boundsFast();
        if (other && box && box->intersects(*other)) rest.push_back(contour);
        else clear.push_back(contour);
    }
}

std::optional<Geom::PathVector> unite(const Geom::PathVector& a, const Geom::PathVector& b) {
    Geom::PathVector result, restA, restB;
    splitByBox(a, b.boundsFast(), result, restA);
    splitByBox(b, a.boundsFast(), result, restB);
    auto united = pathops::geomBoolean(restA, restB, BooleanOp::Union);
    if (!united) united = pathops::clipperUnion(restA, FillType::Winding, restB, FillType::Winding);
    if (!united) return std::nullopt;
    for (const Geom::Path& contour : *united) result.push_back(contour);
    return result;
}

} // namespace

std::optional<Path> unionOp(const Path& a, const Path& b) {
    try {
        const auto geomA = pathops::toGeom(a);
        const auto geomB = pathops::toGeom(b);
        if (!geomA || !geomB) return std::nullopt;
        const auto regionA = pathops::normalise(*geomA, a.fillType());
        const auto regionB = pathops::normalise(*geomB, b.fillType());
        if (!regionA || !regionB) return std::nullopt;
        const auto united = unite(*regionA, *regionB);
        if (!united) return std::nullopt;
        return pathops::fromGeom(*united, FillType::EvenOdd);
    } catch (...) {
        // Out of memory or a library failure: no union rather than an escape.
        return std::nullopt;
    }
}

} // namespace gfx
