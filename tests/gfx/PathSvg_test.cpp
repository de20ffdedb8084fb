#include "core/InvariantNumber.h"
#include "gfx/Path.h"
#include "PathParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace gfx;

namespace {

// The iterator's output as text: "M x y", "L x y", "L*x y" (the flagged closing
// line), "Q x1 y1 x2 y2", "K x1 y1 x2 y2 w", "C ...", "Z", with exact numbers.
std::string iterText(const Path& path, bool forceClose = false) {
    std::string out;
    Path::Iter iter(path, forceClose);
    Point pts[4];
    Point last{};
    auto add = [&](std::string_view head, int from, int to) {
        if (!out.empty()) out += ' ';
        out += head;
        for (int i = from; i <= to; ++i) {
            out += (i == from ? "" : " ") + core::formatFloat(pts[i].x) + ' ' + core::formatFloat(pts[i].y);
        }
    };
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;) {
        if (verb != PathVerb::Move && verb != PathVerb::Close) {
            EXPECT_EQ(pts[0], last) << "segment start";
        }
        switch (verb) {
        case PathVerb::Move: add("M", 0, 0); last = pts[0]; break;
        case PathVerb::Line: add(iter.isCloseLine() ? "L*" : "L", 1, 1); last = pts[1]; break;
        case PathVerb::Quad: add("Q", 1, 2); last = pts[2]; break;
        case PathVerb::Conic:
            add("K", 1, 2);
            out += ' ' + core::formatFloat(iter.conicWeight());
            last = pts[2];
            break;
        case PathVerb::Cubic: add("C", 1, 3); last = pts[3]; break;
        case PathVerb::Close: add("Z", 0, -1); break;
        case PathVerb::Done: break;
        }
    }
    return out;
}

using gfx_tests::parse;

struct ConicPiece {
    Point p0, p1, p2;
    float w;
};

std::vector<ConicPiece> conics(const Path& path) {
    std::vector<ConicPiece> out;
    Path::Iter iter(path);
    Point pts[4];
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;)
        if (verb == PathVerb::Conic) out.push_back({pts[0], pts[1], pts[2], iter.conicWeight()});
    return out;
}

Point conicAt(const ConicPiece& c, float t) {
    const float mt = 1 - t, b0 = mt * mt, b1 = 2 * c.w * mt * t, b2 = t * t;
    return (c.p0 * b0 + c.p1 * b1 + c.p2 * b2) * (1 / (b0 + b1 + b2));
}

} // namespace

TEST(PathSvg, ParsesAndIterates) {
    struct Case { const char* svg; const char* iter; };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n ", ""},
        {"z", ""},
        {"M10 20 L30 40", "M10 20 L30 40"},
        {"M0 0 L10 0 L10 10 Z", "M0 0 L10 0 L10 10 L*0 0 Z"},
        {"M0 0 L10 0 L0 0 Z", "M0 0 L10 0 L0 0 Z"}, // already back at the start: no closing line
        {"m1 1 l2 0 0 2 z", "M1 1 L3 1 L3 3 L*1 1 Z"},
        {"M0 0 10 0 10 10", "M0 0 L10 0 L10 10"},
        {"M1 2 m1 1 1 1", "M1 2 M2 3 L3 4"},
        {"M0 0 H10 V5 h-5 v-5", "M0 0 L10 0 L10 5 L5 5 L5 0"},
        {"M-.5.5L1-2", "M-0.5 0.5 L1 -2"},
        {"M1e1,2E-1l.5e1-1", "M10 0.2 L15 -0.8"},
        {"M0,0 L10 , 0", "M0 0 L10 0"},
        {"M0 0 Q10 10 20 0 T40 0 t20 0", "M0 0 Q10 10 20 0 Q30 -10 40 0 Q50 10 60 0"},
        {"M0 0 T10 0", "M0 0 Q0 0 10 0"},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", "M0 0 C0 10 10 10 10 0 C10 -10 20 -10 20 0"},
        {"M0 0 c1 1 2 1 3 0 s2 -1 3 0", "M0 0 C1 1 2 1 3 0 C4 -1 5 -1 6 0"},
        {"M0 0 L10 0 S20 10 30 0", "M0 0 L10 0 C10 0 20 10 30 0"},
        {"M0 0 q1 2 3 4", "M0 0 Q1 2 3 4"},
        // Drawing after Z starts a new contour at the previous contour's start.
        {"M0 0 L10 0 Z L5 5", "M0 0 L10 0 L*0 0 Z M0 0 L5 5"},
        {"M1 1 L2 2 z m1 1 l1 0", "M1 1 L2 2 L*1 1 Z M2 2 L3 2"},
        {"M1 1 L2 2 z l1 0", "M1 1 L2 2 L*1 1 Z M1 1 L2 1"},
        {"M0 0 L1 1 Z Z", "M0 0 L1 1 L*0 0 Z"},
        // Degenerate arcs: zero radius is a line, zero length adds nothing.
        {"M0 0 A0 5 0 0 1 10 0", "M0 0 L10 0"},
        {"M3 4 A5 5 0 0 1 3 4", "M3 4"},
    };
    for (const auto& c : cases) EXPECT_EQ(iterText(parse(c.svg)), c.iter) << '"' << c.svg << '"';
}

TEST(PathSvg, ForcedClosingClosesOpenContours) {
    EXPECT_EQ(iterText(parse("M0 0 L10 0 L10 10 M20 20 L30 20"), true),
              "M0 0 L10 0 L10 10 L*0 0 Z M20 20 L30 20 L*20 20 Z");
}

TEST(PathSvg, RefusesMalformedData) {
    const char* cases[] = {
        "5 5",            // number before the first command
        "M0 0 X1 1",      // unknown letter
        "M0 0 e5",        // letters are not numbers
        "M0",             // truncated arguments
        "M",
        "M0 0 L",
        "M0 0 L1",
        "M0 0 C1 1 2 2",
        "M0 0 Q1 1",
        "M0 0 A1 1 0 0 1 5",
        "M0 0 A1 1 0 2 1 5 5", // flags are 0 or 1
        "M0 0 Z 5",       // numbers after Z
        "M1e 2",
        "M1e+ 2",
        "Mnan 0",
        "Minf 0",
        "M1e39 0",        // beyond float range
        "M0 0,",
        "M0 0,L1 1",
        "M0 0 L1 1,,2 2",
        "M0 0 L--1 2",
        // Each number is in range; relative steps, reflections or arcs add up beyond it.
        "m3e38 0 l3e38 0",
        "M0 0 h3e38 3e38",
        "M0 -3e38 v-3e38",
        "M0 0 C0 0 -3e38 0 3e38 0 S0 0 0 0",
        "M0 0 Q3e38 0 -3e38 0 T0 0",
    };
    for (const char* text : cases) EXPECT_FALSE(Path::fromSvgString(text).has_value()) << '"' << text << '"';
}

TEST(PathSvg, ArcsBecomeConicsOfAtMostAQuarterTurn) {
    const float r2 = std::sqrt(2.0f) / 2;
    struct Case {
        const char* svg;
        Point centre;
        float radius;
        int count;
        double sweepDegrees;
        Point end;
    };
    const Case cases[] = {
        {"M10 0 A10 10 0 0 1 0 10", {0, 0}, 10, 1, 90, {0, 10}},
        {"M10 0 A10 10 0 1 0 0 10", {0, 0}, 10, 3, 270, {0, 10}},
        {"M10 0 A10 10 0 0 1 -10 0", {0, 0}, 10, 2, 180, {-10, 0}},
        {"M0 0 a5 5 0 1110 0", {5, 0}, 5, 2, 180, {10, 0}},        // single-character flags
        {"M0 0 A1 1 0 0 0 10 0", {5, 0}, 5, 2, 180, {10, 0}},      // radii scaled up
        {"M10 0 A10 10 0 0 1 -5 8.660254", {0, 0}, 10, 2, 120, {-5, 8.660254f}},
        {"M10 0 A10 10 0 0 1 9.848078 1.736482", {0, 0}, 10, 1, 10, {9.848078f, 1.736482f}},
    };
    for (const auto& c : cases) {
        const Path path = parse(c.svg);
        const auto pieces = conics(path);
        ASSERT_EQ(static_cast<int>(pieces.size()), c.count) << c.svg;
        const double stepRadians = c.sweepDegrees / c.count * std::numbers::pi / 180;
        for (const auto& piece : pieces) {
            EXPECT_NEAR(piece.w, std::cos(stepRadians / 2), 1e-5) << c.svg;
            for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f})
                EXPECT_NEAR((conicAt(piece, t) - c.centre).length(), c.radius, 1e-4 * c.radius) << c.svg;
        }
        EXPECT_EQ(pieces.back().p2, c.end) << c.svg;
    }
    // An exact quarter circle is one conic with weight sqrt(2)/2 and a corner control point.
    const auto quarter = conics(parse("M10 0 A10 10 0 0 1 0 10"));
    EXPECT_EQ(quarter[0].p1, (Point{10, 10}));
    EXPECT_NEAR(quarter[0].w, r2, 1e-7);
}

TEST(PathSvg, RotatedArcIsTheRotatedUnrotatedArc) {
    // Conics survive affine maps, so rotating the arc's frame must rotate its conics.
    const Matrix rotate = Matrix::rotateDeg(30);
    const Point end = rotate.mapXY(20, 5);
    const std::string rotated = "M0 0 A20 10 30 1 1 " + core::formatFloat(end.x) + " " + core::formatFloat(end.y);
    const auto got = conics(parse(rotated));
    const auto want = conics(parse("M0 0 A20 10 0 1 1 20 5").transformed(rotate));
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR((got[i].p1 - want[i].p1).length(), 0, 1e-4);
        EXPECT_NEAR((got[i].p2 - want[i].p2).length(), 0, 1e-4);
        EXPECT_NEAR(got[i].w, want[i].w, 1e-6);
    }
}

TEST(PathSvg, WritesAbsoluteUpperCaseCommands) {
    struct Case { const char* svg; const char* written; };
    const Case cases[] = {
        {"", ""},
        {"m1 1 l2 0 0 2 z", "M1 1 L3 1 L3 3 Z"},
        {"M0 0 h10 v5 H0", "M0 0 L10 0 L10 5 L0 5"},
        {"M0 0 q1 2 3 4 t 3 4", "M0 0 Q1 2 3 4 Q5 6 6 8"},
        {"M0.5 -0.25 C1 2 3 4 5 6 Z", "M0.5 -0.25 C1 2 3 4 5 6 Z"},
        {"M1 1 L2 2 z l1 0 z m5 5 l1 1", "M1 1 L2 2 Z M1 1 L2 1 Z M6 6 L7 7"},
        {"M0.1 1e-3 L123456.5 -7", "M0.1 0.001 L123456.5 -7"},
    };
    for (const auto& c : cases) {
        const Path path = parse(c.svg);
        const std::string written = path.toSvgString();
        EXPECT_EQ(written, c.written) << c.svg;
        EXPECT_EQ(parse(written), path) << c.svg;
    }
}

// Path data is stored as text and read again: what is written must parse.
TEST(PathSvg, WrittenTextAlwaysParsesBack) {
    Path huge;
    huge.moveTo(0, 0);
    huge.lineTo(3e38f, 0);
    huge.transform(Matrix::scale(10, -10)); // +inf and -0
    Path nan;
    nan.moveTo(0, 0);
    nan.lineTo(std::nanf(""), 1);
    const Path cases[] = {
        parse("M0 0 A3e38 3e38 0 1 1 1 0"), // a near full turn of a circle larger than the float range
        parse("M0 0 A1e30 1e30 0 1 0 1e30 1e30"),
        huge,
        nan,
    };
    for (const Path& path : cases) {
        const std::string written = path.toSvgString();
        EXPECT_TRUE(Path::fromSvgString(written).has_value()) << written;
    }
}

TEST(PathSvg, WrittenConicIsQuadsWithinTolerance) {
    const Path arc = parse("M10 0 A10 10 0 0 1 -10 0 A10 10 0 0 1 10 0 Z");
    const std::string written = arc.toSvgString();
    EXPECT_EQ(written.find_first_of("Aa"), std::string::npos) << written;
    EXPECT_EQ(written.rfind("M", 0), 0u);
    EXPECT_EQ(written.find('M', 1), std::string::npos);
    const Path reread = parse(written);
    Path::Iter iter(reread);
    Point pts[4];
    int quads = 0;
    for (PathVerb verb; (verb = iter.next(pts)) != PathVerb::Done;) {
        ASSERT_NE(verb, PathVerb::Conic);
        if (verb != PathVerb::Quad) continue;
        ++quads;
        for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
            const float mt = 1 - t;
            const Point q = pts[0] * (mt * mt) + pts[1] * (2 * mt * t) + pts[2] * (t * t);
            EXPECT_NEAR(q.length(), 10, 1e-3);
        }
    }
    EXPECT_GE(quads, 4);
    EXPECT_EQ(reread.lastPoint(), (Point{10, 0}));
}
