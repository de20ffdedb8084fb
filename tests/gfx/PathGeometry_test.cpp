#include "gfx/Path.h"
#include "PathParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace gfx;

namespace {

using gfx_tests::parse;

// Bounds by dense sampling of the iterated curves, to check the extrema.
Rect sampledBounds(const Path& path) {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    auto add = [&](Point p) {
        r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    };
    Path::Iter iter(path);
    Point pts[4];
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;) {
        for (int i = 0; i <= 20000; ++i) {
            const float t = i / 20000.f, mt = 1 - t;
            switch (verb) {
            case PathVerb::Move: add(pts[0]); break;
            case PathVerb::Line: add(pts[0] * mt + pts[1] * t); break;
            case PathVerb::Quad: add(pts[0] * (mt * mt) + pts[1] * (2 * mt * t) + pts[2] * (t * t)); break;
            case PathVerb::Conic: {
                const float w = iter.conicWeight(), b0 = mt * mt, b1 = 2 * w * mt * t, b2 = t * t;
                add((pts[0] * b0 + pts[1] * b1 + pts[2] * b2) * (1 / (b0 + b1 + b2)));
                break;
            }
            case PathVerb::Cubic:
                add(pts[0] * (mt * mt * mt) + pts[1] * (3 * mt * mt * t) + pts[2] * (3 * mt * t * t) + pts[3] * (t * t * t));
                break;
            default: break;
            }
        }
    }
    return r;
}

} // namespace

TEST(PathGeometry, TightBoundsAreTheCurveExtrema) {
    struct Case { const char* name; Path path; Rect tight; };
    const Case cases[] = {
        {"quad", parse("M0 0 Q10 10 20 0"), {0, 0, 20, 5}},
        {"half circle", parse("M10 0 A10 10 0 0 1 -10 0"), {-10, 0, 10, 10}},
        {"conic", Path().moveTo(0, 0).conicTo(10, 20, 20, 0, 0.5f), {0, 0, 20, 20 * 0.5f / 1.5f}},
        {"cubic", parse("M0 0 C0 10 10 10 10 0"), {0, 0, 10, 7.5f}},
        {"skewed cubic", parse("M0 0 C30 -10 -20 20 10 5"), sampledBounds(parse("M0 0 C30 -10 -20 20 10 5"))},
        {"skewed conic", Path().moveTo(1, 2).conicTo(-8, 14, 9, 3, 2.5f),
         sampledBounds(Path().moveTo(1, 2).conicTo(-8, 14, 9, 3, 2.5f))},
        {"horizontal line", parse("M0 5 L10 5"), {0, 5, 10, 5}},
        {"lone move counts", parse("M0 0 L1 1 M-5 3"), {-5, 0, 1, 3}},
    };
    for (const auto& c : cases) {
        const auto tight = c.path.computeTightBounds();
        ASSERT_TRUE(tight.has_value()) << c.name;
        EXPECT_NEAR(tight->left, c.tight.left, 1e-3) << c.name;
        EXPECT_NEAR(tight->top, c.tight.top, 1e-3) << c.name;
        EXPECT_NEAR(tight->right, c.tight.right, 1e-3) << c.name;
        EXPECT_NEAR(tight->bottom, c.tight.bottom, 1e-3) << c.name;
        EXPECT_FALSE(tight->isEmpty()) << c.name;
    }
    EXPECT_EQ(parse("M0 0 Q10 10 20 0").bounds(), (Rect{0, 0, 20, 10})); // control points included
    EXPECT_EQ(Path().computeTightBounds(), std::nullopt);
    EXPECT_EQ(Path().bounds(), std::nullopt);
}

TEST(PathGeometry, TransformAndAppend) {
    const Path square = parse("M0 0 L10 0 L10 10 Z");
    EXPECT_EQ(square.transformed(Matrix::scale(40, 40)), parse("M0 0 L400 0 L400 400 Z"));
    Path moved = square;
    moved.offset(1, 2);
    EXPECT_EQ(moved, parse("M1 2 L11 2 L11 12 Z"));

    Path combined = parse("M5 5 L6 6");
    combined.addPath(square, Matrix::translate(100, 0));
    EXPECT_EQ(combined.toSvgString(), "M5 5 L6 6 M100 0 L110 0 L110 10 Z");
    combined.lineTo(0, 1); // after the appended close: starts again at that contour's start
    EXPECT_EQ(combined.toSvgString(), "M5 5 L6 6 M100 0 L110 0 L110 10 Z M100 0 L0 1");
}

TEST(PathGeometry, ReverseAddPathReversesEachContour) {
    struct Case { const char* src; const char* reversed; };
    const Case cases[] = {
        {"M0 0 L10 0 Q20 0 20 10 Z M5 5 L6 6", "M20 10 Q20 0 10 0 L0 0 Z M6 6 L5 5"},
        {"M0 0 C1 2 3 4 5 6 L7 8", "M7 8 L5 6 C3 4 1 2 0 0"},
        {"M1 1", "M1 1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        Path out;
        out.reverseAddPath(parse(c.src));
        EXPECT_EQ(out.toSvgString(), c.reversed) << c.src;
    }
    Path conic;
    conic.reverseAddPath(Path().moveTo(0, 0).conicTo(5, 5, 10, 0, 0.25f));
    EXPECT_EQ(conic, Path().moveTo(10, 0).conicTo(5, 5, 0, 0, 0.25f));
}

TEST(PathGeometry, SplitsAConicIntoTwoQuadsAtItsMiddle) {
    // Quarter circle: the middle point is on the circle at 45 degrees.
    Point out[5];
    Path::splitConicToQuads({10, 0}, {10, 10}, {0, 10}, std::sqrt(2.0f) / 2, out);
    EXPECT_EQ(out[0], (Point{10, 0}));
    EXPECT_EQ(out[4], (Point{0, 10}));
    EXPECT_NEAR(out[2].x, 10 / std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(out[2].y, 10 / std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(out[1].x, 10, 1e-5); // control points on the end tangents
    EXPECT_NEAR(out[3].y, 10, 1e-5);
}

TEST(PathGeometry, Finiteness) {
    EXPECT_TRUE(parse("M0 0 L1 1").isFinite());
    EXPECT_FALSE(Path().moveTo(0, 0).lineTo(INFINITY, 1).isFinite());
    EXPECT_FALSE(Path().moveTo(0, 0).conicTo(1, 1, 2, 0, NAN).isFinite());
}

TEST(PathGeometry, ContainsFollowsTheFillType) {
    Path nested = parse("M0 0 L10 0 L10 10 L0 10 Z M2 2 L8 2 L8 8 L2 8 Z"); // inner wound the same way
    const Path circle = parse("M10 0 A10 10 0 0 1 -10 0 A10 10 0 0 1 10 0 Z");
    const Path openTriangle = parse("M0 0 L10 0 L10 10"); // filling closes it
    struct Case { const char* name; const Path& path; FillType fill; Point p; bool inside; };
    const Case cases[] = {
        {"nested centre, non-zero", nested, FillType::Winding, {5, 5}, true},
        {"nested centre, even-odd", nested, FillType::EvenOdd, {5, 5}, false},
        {"nested ring, even-odd", nested, FillType::EvenOdd, {1, 1}, true},
        {"outside", nested, FillType::Winding, {11, 5}, false},
        {"circle inside near the rim", circle, FillType::Winding, {7, 7}, true},
        {"circle outside near the rim", circle, FillType::Winding, {7.2f, 7.2f}, false},
        {"circle centre", circle, FillType::Winding, {0, 0}, true},
        {"open triangle", openTriangle, FillType::Winding, {8, 2}, true},
        {"beside open triangle", openTriangle, FillType::Winding, {2, 8}, false},
    };
    for (const auto& c : cases) {
        Path path = c.path;
        path.setFillType(c.fill);
        EXPECT_EQ(path.contains(c.p.x, c.p.y), c.inside) << c.name;
    }
    EXPECT_FALSE(Path().contains(0, 0));
}

TEST(PathGeometry, DashPatternRestartsOnEveryContour) {
    struct Case { const char* name; const char* src; std::vector<float> intervals; float phase; const char* dashed; };
    const Case cases[] = {
        {"two open contours", "M0 0 L11 0 M0 10 L11 10", {3, 2}, 0,
         "M0 0 L3 0 M5 0 L8 0 M10 0 L11 0 M0 10 L3 10 M5 10 L8 10 M10 10 L11 10"},
        {"phase into the first dash", "M0 0 L10 0", {3, 2}, 1, "M0 0 L2 0 M4 0 L7 0 M9 0 L10 0"},
        {"negative phase", "M0 0 L10 0", {3, 2}, -1, "M1 0 L4 0 M6 0 L9 0"},
        {"phase beyond the pattern", "M0 0 L10 0", {3, 2}, 6, "M0 0 L2 0 M4 0 L7 0 M9 0 L10 0"},
        {"across a corner", "M0 0 L4 0 L4 4", {6, 10}, 0, "M0 0 L4 0 L4 2"},
        // The last dash of a closed contour runs on into its first one.
        {"closed square", "M0 0 L10 0 L10 10 L0 10 Z", {3, 2}, 1,
         "M4 0 L7 0 M9 0 L10 0 L10 2 M10 4 L10 7 M10 9 L10 10 L8 10 M6 10 L3 10 M1 10 L0 10 L0 8 "
         "M0 6 L0 3 M0 1 L0 0 L2 0"},
        {"invalid pattern stays solid", "M0 0 L10 0", {3}, 0, "M0 0 L10 0"},
        {"negative interval stays solid", "M0 0 L10 0", {3, -1}, 0, "M0 0 L10 0"},
        {"empty path", "", {3, 2}, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.src).dashed(c.intervals, c.phase).toSvgString(), c.dashed) << c.name;
}

TEST(PathGeometry, DashesFollowCurves) {
    // Ten equal dashes round a circle of circumference 20 pi, each on the circle.
    const Path circle = parse("M10 0 A10 10 0 0 1 -10 0 A10 10 0 0 1 10 0");
    const float pi = 3.14159265f;
    const float intervals[] = {pi, pi};
    const Path dashed = circle.dashed(intervals, 0);
    EXPECT_EQ(std::count(dashed.verbs().begin(), dashed.verbs().end(), PathVerb::Move), 10);
    for (const auto& line : dashed.toPolylines(1e-3f)) {
        float length = 0;
        for (size_t i = 0; i < line.points.size(); ++i) {
            EXPECT_NEAR(line.points[i].length(), 10, 2e-3);
            if (i > 0) length += (line.points[i] - line.points[i - 1]).length();
        }
        EXPECT_NEAR(length, pi, 1e-2);
    }
}

TEST(PathGeometry, PolylinesStayNearTheCurves) {
    const auto lines = parse("M10 0 A10 10 0 0 1 -10 0 Z M20 20 L30 20 M40 40").toPolylines(0.01f);
    ASSERT_EQ(lines.size(), 2u); // the lone move is left out
    EXPECT_TRUE(lines[0].closed);
    EXPECT_EQ(lines[0].points.front(), lines[0].points.back());
    for (size_t i = 0; i + 1 < lines[0].points.size(); ++i) {
        const Point p = lines[0].points[i];
        if (p.y == 0 && i > 0) continue;
        EXPECT_NEAR(p.length(), 10, 1e-4);
        // The chord middle stays within the tolerance of the arc.
        const Point mid = (p + lines[0].points[i + 1]) * 0.5f;
        if (lines[0].points[i + 1].y != 0) {
            EXPECT_GT(mid.length(), 10 - 0.01f);
        }
    }
    EXPECT_FALSE(lines[1].closed);
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{20, 20}, {30, 20}}));
}

// Far from the origin a curve needs more steps than an int holds: it gets the most, never one.
TEST(PathGeometry, HugeCurvesFlattenToTheMostSteps) {
    const auto lines = parse("M0 0 C0 1e20 1e20 1e20 1e20 0").toPolylines(0.25f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].points.size(), 1000u);
}

// Points beyond the float range (nested huge transforms make NaN and
// infinities): a contour still closes once, so every walk of the path ends.
TEST(PathGeometry, WalksEndOnPointsBeyondTheFloatRange) {
    const Point bad[] = {{NAN, NAN}, {INFINITY, 1}, {NAN, 0}};
    for (const Point p : bad) {
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y));
        Path closed;
        closed.moveTo(p.x, p.y).lineTo(1, 1).close();
        Path open;
        open.moveTo(p.x, p.y).lineTo(1, 1);
        const struct {
            const char* name;
            const Path& path;
            bool forceClose;
            std::vector<PathVerb> verbs;
        } cases[] = {
            {"closed", closed, false, {PathVerb::Move, PathVerb::Line, PathVerb::Line, PathVerb::Close}},
            {"open, closed by the walk", open, true, {PathVerb::Move, PathVerb::Line, PathVerb::Line, PathVerb::Close}},
            {"open", open, false, {PathVerb::Move, PathVerb::Line}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Path::Iter iter(c.path, c.forceClose);
            Point pts[4];
            std::vector<PathVerb> verbs;
            for (PathVerb verb; verbs.size() < 10 && (verb = iter.next(pts)) != PathVerb::Done;)
                verbs.push_back(verb);
            ASSERT_EQ(verbs, c.verbs);
        }
        // What walks the path (measures, dashes, flattens) ends too.
        EXPECT_TRUE(closed.computeTightBounds().has_value());
        const std::vector<float> dashes{1, 1};
        (void)closed.dashed(dashes, 0);
        (void)closed.toPolylines(0.25f);
    }
}
