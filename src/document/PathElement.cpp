#include "document/PathElement.h"

#include "document/CraftingExtensions.h"
#include "geometry/ConicToCubics.h"
#include "gfx/Path.h"

#include <array>

namespace document {

namespace {

PathElementSegment segment(PathElementSegmentType type, std::initializer_list<gfx::Point> points) {
    PathElementSegment result;
    result.type = type;
    std::copy(points.begin(), points.end(), result.points4.begin());
    return result;
}

} // namespace

std::unique_ptr<ICraftingDocumentElement> PathElement::Clone() const {
    std::unique_ptr<PathElement> copy(new PathElement(*this));
    copy->ForgetTreePlacement();
    return copy;
}

Sequence<PathElementSegment> PathElement::GetSegments(gfx::Matrix matrixToApply) const {
    const gfx::Path* parsed = ParsedPathData();
    if (!parsed) co_return;
    const gfx::Path path = parsed->transformed(matrixToApply);
    // Arcs are measured in document space: back from the output space, then by the total matrix.
    const std::optional<gfx::Matrix> inverse = matrixToApply.invert();
    const gfx::Matrix measure =
        inverse ? gfx::Matrix::then(*inverse, CraftingExtensions::GetTotalMatrix(this)) : gfx::Matrix();

    using enum PathElementSegmentType;
    gfx::Path::Iter iter(path, false);
    std::array<gfx::Point, 4> p{};
    // Yielded from a named local: a braced temporary alive across co_yield trips the compiler.
    PathElementSegment next;
    for (gfx::PathVerb verb = iter.next(p.data()); verb != gfx::PathVerb::Done; verb = iter.next(p.data())) {
        switch (verb) {
        case gfx::PathVerb::Move:
            next = segment(moveTo, {p[0]});
            co_yield next;
            break;
        case gfx::PathVerb::Line:
            next = segment(lineTo, {p[0], p[1]});
            co_yield next;
            break;
        case gfx::PathVerb::Quad: {
            const float k = 2.0f / 3.0f;
            next = segment(cubicBezierTo, {p[0], p[0] + k * (p[1] - p[0]), p[2] + k * (p[1] - p[2]), p[2]});
            co_yield next;
            break;
        }
        case gfx::PathVerb::Cubic:
            next = segment(cubicBezierTo, {p[0], p[1], p[2], p[3]});
            co_yield next;
            break;
        case gfx::PathVerb::Conic:
            // Arcs are cut too: each conic becomes cubics close to it.
            for (const geometry::CubicPoints& cubic : geometry::ConicToCubics(p[0], p[1], p[2], iter.conicWeight(), measure, kArcTolerance)) {
                next = segment(cubicBezierTo, {cubic[0], cubic[1], cubic[2], cubic[3]});
                co_yield next;
            }
            break;
        case gfx::PathVerb::Close:
        case gfx::PathVerb::Done:
            break;
        }
    }
}

} // namespace document
