#pragma once
// The segments of a path element as GetSegments gives them, handed to a
// callback: a path element's parsed geometry is read in place, each point
// mapped as it comes (no coroutine, no mapped copy of the path). Other
// elements go through GetSegments.
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/PathElement.h"
#include "geometry/ConicToCubics.h"
#include "gfx/Path.h"

#include <optional>
#include <utility>
#include <vector>

namespace cutter::PlotSegments {

// arcCubics is room for the cubics of one arc at a time, kept by the caller
// so that many paths share it.
template <typename F>
void ForEach(const document::ICraftingDocumentPathElement& element, const gfx::Matrix& matrix,
             std::vector<geometry::CubicPoints>& arcCubics, F&& onSegment) {
    using document::PathElementSegment;
    using enum document::PathElementSegmentType;
    const auto* pathElement = dynamic_cast<const document::PathElement*>(&element);
    if (!pathElement) {
        for (const PathElementSegment& segment : element.GetSegments(matrix)) onSegment(segment);
        return;
    }
    const gfx::Path* parsed = pathElement->ParsedPathData();
    if (!parsed) return;
    // Arcs are measured in document space; only a path with arcs needs the matrix.
    std::optional<gfx::Matrix> measure;
    gfx::Path::Iter iter(*parsed, false);
    gfx::Point p[4]{};
    PathElementSegment next;
    for (gfx::PathVerb verb = iter.next(p); verb != gfx::PathVerb::Done; verb = iter.next(p)) {
        switch (verb) {
        case gfx::PathVerb::Move:
            next.type = moveTo;
            next.points4 = {matrix.mapPoint(p[0]), {}, {}, {}};
            onSegment(next);
            break;
        case gfx::PathVerb::Line:
            next.type = lineTo;
            next.points4 = {matrix.mapPoint(p[0]), matrix.mapPoint(p[1]), {}, {}};
            onSegment(next);
            break;
        case gfx::PathVerb::Quad: {
            const gfx::Point q0 = matrix.mapPoint(p[0]);
            const gfx::Point q1 = matrix.mapPoint(p[1]);
            const gfx::Point q2 = matrix.mapPoint(p[2]);
            const float k = 2.0f / 3.0f;
            next.type = cubicBezierTo;
            next.points4 = {q0, q0 + k * (q1 - q0), q2 + k * (q1 - q2), q2};
            onSegment(next);
            break;
        }
        case gfx::PathVerb::Cubic:
            next.type = cubicBezierTo;
            next.points4 = {matrix.mapPoint(p[0]), matrix.mapPoint(p[1]), matrix.mapPoint(p[2]),
                            matrix.mapPoint(p[3])};
            onSegment(next);
            break;
        case gfx::PathVerb::Conic: {
            if (!measure) {
                const std::optional<gfx::Matrix> inverse = matrix.invert();
                measure = inverse ? gfx::Matrix::then(*inverse, document::CraftingExtensions::GetTotalMatrix(pathElement))
                                  : gfx::Matrix();
            }
            next.type = cubicBezierTo;
            arcCubics.clear();
            geometry::AppendConicToCubics(matrix.mapPoint(p[0]), matrix.mapPoint(p[1]), matrix.mapPoint(p[2]),
                                          iter.conicWeight(), *measure, document::PathElement::kArcTolerance,
                                          arcCubics);
            for (const geometry::CubicPoints& cubic : arcCubics) {
                next.points4 = cubic;
                onSegment(next);
            }
            break;
        }
        case gfx::PathVerb::Close:
        case gfx::PathVerb::Done:
            break;
        }
    }
}

template <typename F>
void ForEach(const document::ICraftingDocumentPathElement& element, const gfx::Matrix& matrix, F&& onSegment) {
    std::vector<geometry::CubicPoints> arcCubics;
    ForEach(element, matrix, arcCubics, std::forward<F>(onSegment));
}

} // namespace cutter::PlotSegments
