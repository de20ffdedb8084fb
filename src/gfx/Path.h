#pragma once
// A path of verbs and points in single precision, like Skia's: Move, Line, Quad,
// Conic (with weight), Cubic, Close, with a fill type.
#include "gfx/Matrix.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

enum class PathVerb : std::uint8_t { Move, Line, Quad, Conic, Cubic, Close, Done };
enum class FillType : std::uint8_t { Winding, EvenOdd };

class Path {
public:
    Path() = default;

    // SVG 1.1 path data (M L H V C S Q T A Z, absolute and relative, implicit
    // repeats, compact numbers, one-character arc flags). Arcs become conics of at
    // most 90 degrees. A drawing command after Z starts at the closed contour's
    // start; one before any M starts at the origin. None for an unknown letter, a
    // number before the first command or after Z, or a truncated argument list;
    // "", white space and "z" give an empty path.
    static std::optional<Path> fromSvgString(std::string_view text);
    // Absolute upper-case commands separated by spaces ("M0 0 L10 0 Z"); every
    // contour starts with M, closed ones end with Z; conics are written as quads
    // within 0.001 units (at most 32 per conic); numbers are invariant shortest
    // round-trip text, so the result re-parses to the same geometry.
    std::string toSvgString() const;

    Path& moveTo(float x, float y);
    Path& moveTo(Point p) { return moveTo(p.x, p.y); }
    Path& lineTo(float x, float y);
    Path& lineTo(Point p) { return lineTo(p.x, p.y); }
    Path& quadTo(float x1, float y1, float x2, float y2);
    Path& quadTo(Point p1, Point p2) { return quadTo(p1.x, p1.y, p2.x, p2.y); }
    Path& conicTo(float x1, float y1, float x2, float y2, float weight);
    Path& conicTo(Point p1, Point p2, float weight) { return conicTo(p1.x, p1.y, p2.x, p2.y, weight); }
    Path& cubicTo(float x1, float y1, float x2, float y2, float x3, float y3);
    Path& cubicTo(Point p1, Point p2, Point p3) { return cubicTo(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y); }
    // SVG elliptical arc from the last point to (x, y): radii scaled up when too
    // small, rx or ry 0 gives a line, a zero-length arc adds nothing; otherwise
    // ceil(|sweep angle| / 90 degrees) equal conics.
    Path& arcTo(float rx, float ry, float xAxisRotateDegrees, bool largeArc, bool sweep, float x, float y);
    Path& close();
    void reset();

    // Closed contours turning clockwise on screen (y down) from the rightmost
    // point, in four 90-degree conics; nothing for a negative or non-finite size.
    Path& addCircle(float cx, float cy, float radius);
    Path& addOval(const Rect& oval);
    // A closed rectangle whose corners are quarter circles of the radius
    // (at most half the shorter side), clockwise on screen from the top edge.
    Path& addRoundRect(const Rect& rect, float radius);
    // An open contour on the oval from startDegrees (0 at the right, growing
    // clockwise on screen) over sweepDegrees (negative turns back), in conics
    // of at most 90 degrees; a sweep of 360 or more is the whole oval.
    Path& addArc(const Rect& oval, float startDegrees, float sweepDegrees);

    FillType fillType() const { return m_fillType; }
    void setFillType(FillType type) { m_fillType = type; }

    bool isEmpty() const { return m_verbs.empty(); }
    int countVerbs() const { return static_cast<int>(m_verbs.size()); }
    int countPoints() const { return static_cast<int>(m_points.size()); }
    // Raw storage in order; conic weights in the order of their Conic verbs.
    const std::vector<PathVerb>& verbs() const { return m_verbs; }
    const std::vector<Point>& points() const { return m_points; }
    const std::vector<float>& conicWeights() const { return m_conicWeights; }
    std::optional<Point> lastPoint() const;

    // Bounds of the curves themselves (extrema, not control points); none when
    // the path has no points.
    std::optional<Rect> computeTightBounds() const;
    // Bounds of all points, control points included.
    std::optional<Rect> bounds() const;

    void transform(const Matrix& matrix);
    Path transformed(const Matrix& matrix) const;
    void offset(float dx, float dy) { transform(Matrix::translate(dx, dy)); }

    // Appends every contour of src (mapped by matrix).
    void addPath(const Path& src, const Matrix& matrix = Matrix());
    // Appends every contour of src with its direction reversed.
    void reverseAddPath(const Path& src);

    // Each contour as a polyline whose points stay within tolerance of the curves;
    // a closed contour ends with its closing point. Lone moves are left out.
    struct Polyline {
        std::vector<Point> points;
        bool closed = false;
    };
    std::vector<Polyline> toPolylines(float tolerance) const;

    // Point inside the filled area under the path's fill type.
    bool contains(float x, float y) const;

    // Dashes with intervals in path units (on, off, on, off...), the pattern
    // restarting at the start of every contour, phase into the pattern.
    Path dashed(std::span<const float> intervals, float phase) const;

    // Splits the conic (p0, p1, p2, weight) at t = 1/2 into two quads:
    // out = {p0, c1, mid, c2, p2}.
    static void splitConicToQuads(Point p0, Point p1, Point p2, float weight, Point out[5]);
    // Appends quads standing in for the conic within tolerance (at most 32 of
    // them) to out as (control, end) pairs; the first starts at p0.
    static void conicToQuads(Point p0, Point p1, Point p2, float weight, float tolerance, std::vector<Point>& out);

    bool isFinite() const;
    friend bool operator==(const Path& a, const Path& b) {
        return a.m_fillType == b.m_fillType && a.m_verbs == b.m_verbs && a.m_points == b.m_points &&
               a.m_conicWeights == b.m_conicWeights;
    }

    // Walks the path verb by verb. next() fills pts: Move [p0]; Line [p0, p1];
    // Quad [p0, p1, p2]; Conic [p0, p1, p2] with conicWeight(); Cubic [p0..p3];
    // Close []. Without forced closing, a contour that closes away from its start
    // reports a Line flagged by isCloseLine() before its Close. With forceClose,
    // every open contour is closed the same way.
    class Iter {
    public:
        explicit Iter(const Path& path, bool forceClose = false);
        PathVerb next(Point pts[4]);
        float conicWeight() const { return m_weight; }
        bool isCloseLine() const { return m_closeLine; }

    private:
        PathVerb closeContour(Point pts[4]);

        const Path* m_path;
        bool m_forceClose;
        size_t m_verb = 0;
        size_t m_point = 0;
        size_t m_conic = 0;
        Point m_moveTo{};
        Point m_last{};
        bool m_needClose = false; // contour has segments since its move (forced closing)
        bool m_closeLine = false;
        // The closing line of this contour was given: the Close verb comes
        // next, also when the points are NaN and never compare equal.
        bool m_closeLineGiven = false;
        float m_weight = 1;
    };

private:
    void injectMoveToIfNeeded();

    std::vector<PathVerb> m_verbs;
    std::vector<Point> m_points;
    std::vector<float> m_conicWeights;
    FillType m_fillType = FillType::Winding;
    // Index into m_points of the current contour's start; after close() it holds the
    // bitwise complement, so a following drawing verb can start again from there.
    int m_lastMoveIndex = ~0;
};

} // namespace gfx
