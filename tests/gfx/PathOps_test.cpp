#include "gfx/PathOps.h"

#include "gfx/Typeface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

using gfx::FillType;
using gfx::Path;
using gfx::PathVerb;
using gfx::Point;

Path svg(const char* data, FillType fill = FillType::Winding) {
    auto path = Path::fromSvgString(data);
    EXPECT_TRUE(path) << data;
    Path out = path.value_or(Path());
    out.setFillType(fill);
    return out;
}

bool fills(Path path, FillType rule, Point p) {
    path.setFillType(rule);
    return path.contains(p.x, p.y);
}

int count(const Path& path, PathVerb verb) {
    return static_cast<int>(std::count(path.verbs().begin(), path.verbs().end(), verb));
}

// Samples a grid over both operands: the result must fill what either operand
// fills, under both fill rules alike (no overlaps, holes wound opposite).
// Samples this close to an edge are skipped, as flattening may move it.
void expectUnionOf(const Path& result, const Path& a, const Path& b) {
    gfx::Rect box = a.bounds().value_or(gfx::Rect{}).joined(b.bounds().value_or(gfx::Rect{}));
    box = box.outset(1, 1);
    constexpr int kSteps = 61;
    int mismatches = 0;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const Point p{box.left + box.width() * (i + 0.5f) / kSteps, box.top + box.height() * (j + 0.5f) / kSteps};
            const bool expected = a.contains(p.x, p.y) || b.contains(p.x, p.y);
            const bool winding = fills(result, FillType::Winding, p);
            const bool evenOdd = fills(result, FillType::EvenOdd, p);
            EXPECT_EQ(winding, evenOdd) << "fill rules disagree at " << p.x << "," << p.y;
            if (winding != expected) ++mismatches;
        }
    }
    // A grid point may land within the flattening tolerance of an edge.
    EXPECT_LE(mismatches, 2);
}

struct UnionCase {
    std::string name;
    Path a;
    Path b;
    int contours;                 // expected closed contours of the result
    std::vector<Point> filled;    // points the result must fill
    std::vector<Point> unfilled;  // points it must leave out
};

const char* kOuter = "M0,0 H30 V30 H0 Z";
const char* kSameInner = "M0,0 H30 V30 H0 Z M10,10 H20 V20 H10 Z";
const char* kOppositeInner = "M0,0 H30 V30 H0 Z M10,10 V20 H20 V10 Z";

std::vector<UnionCase> unionCases() {
    return {
        {"OverlappingSquares", svg("M0,0 H10 V10 H0 Z"), svg("M5,5 H15 V15 H5 Z"), 1, {{2, 2}, {7, 7}, {13, 13}},
         {{13, 2}, {2, 13}}},
        {"OppositelyWoundSquaresOverlap", svg("M0,0 H10 V10 H0 Z"), svg("M5,5 V15 H15 V5 Z"), 1, {{7, 7}, {13, 13}},
         {{13, 2}}},
        // Turning one way throughout, yet crossing itself: not simple.
        {"BowTie", svg("M0,0 L10,10 L10,0 L0,10 Z"), svg("M20,0 H30 V10 H20 Z"), 3, {{2, 5}, {8, 5}, {25, 5}},
         {{5, 2}, {5, 8}}},
        {"PentagramUnderEvenOdd", svg("M50,0 L79,90 L2,35 L98,35 L21,90 Z", FillType::EvenOdd), Path(), 5,
         {{50, 10}, {10, 37}}, {{50, 50}}},
        {"SquaresSharingAnEdge", svg("M0,0 H10 V10 H0 Z"), svg("M10,0 H20 V10 H10 Z"), 1, {{9.5f, 5}, {10.5f, 5}},
         {{5, 11}}},
        {"SquaresTouchingAtACorner", svg("M0,0 H10 V10 H0 Z"), svg("M10,10 H20 V20 H10 Z"), 2, {{5, 5}, {15, 15}},
         {{15, 5}, {5, 15}}},
        {"HoleKeptBesideAnOverlap", svg(kOppositeInner), svg("M25,12 H40 V18 H25 Z"), 2, {{27, 15}, {35, 15}},
         {{15, 15}, {35, 5}}},
        {"SameWoundInnerUnderNonZeroFills", svg(kSameInner), Path(), 1, {{5, 5}, {15, 15}}, {{35, 15}}},
        {"SameWoundInnerUnderEvenOddIsAHole", svg(kSameInner, FillType::EvenOdd), Path(), 2, {{5, 5}}, {{15, 15}}},
        {"OppositeWoundInnerIsAHole", svg(kOppositeInner), svg("M40,0 H50 V10 H40 Z"), 3, {{5, 5}, {45, 5}},
         {{15, 15}}},
        // Two strokes of one glyph crossing inside one path, and a third
        // stroke wound the other way through the ring's counter.
        {"SelfOverlappingStrokes", svg("M0,10 H30 V20 H0 Z M10,0 H20 V30 H10 Z"), Path(), 1,
         {{15, 15}, {5, 15}, {15, 5}}, {{5, 5}, {25, 25}}},
        {"StrokeThroughACounter", svg("M0,0 H30 V30 H0 Z M10,10 V20 H20 V10 Z M-5,13 H35 V17 H-5 Z"), Path(), 3,
         {{15, 15}, {5, 15}, {-3, 15}, {5, 5}}, {{15, 11}, {15, 19}}},
        {"EmptyFirst", Path(), svg(kOuter), 1, {{15, 15}}, {{35, 15}}},
        {"BothEmpty", Path(), Path(), 0, {}, {{0, 0}}},
    };
}

TEST(PathOpsTest, UnionFillsWhatEitherOperandFills) {
    for (const UnionCase& c : unionCases()) {
        // Two operands at a time, and all in one sweep.
        const Path both[] = {c.a, c.b};
        for (const bool oneSweep : {false, true}) {
            SCOPED_TRACE(c.name + (oneSweep ? " in one sweep" : ""));
            const auto result = oneSweep ? gfx::unionOp(std::span<const Path>(both)) : gfx::unionOp(c.a, c.b);
            ASSERT_TRUE(result);
            EXPECT_EQ(count(*result, PathVerb::Move), c.contours);
            EXPECT_EQ(count(*result, PathVerb::Close), c.contours);
            for (Point p : c.filled) EXPECT_TRUE(fills(*result, FillType::Winding, p)) << p.x << "," << p.y;
            for (Point p : c.unfilled) EXPECT_FALSE(fills(*result, FillType::Winding, p)) << p.x << "," << p.y;
            expectUnionOf(*result, c.a, c.b);
        }
    }
}

TEST(PathOpsTest, CurvesSurviveASimpleUnion) {
    // Two overlapping discs drawn with arcs.
    const Path a = svg("M0,10 A10,10 0 1,1 20,10 A10,10 0 1,1 0,10 Z");
    const Path b = svg("M12,10 A10,10 0 1,1 32,10 A10,10 0 1,1 12,10 Z");
    const auto result = gfx::unionOp(a, b);
    ASSERT_TRUE(result);
    EXPECT_EQ(count(*result, PathVerb::Move), 1);
    EXPECT_GT(count(*result, PathVerb::Quad) + count(*result, PathVerb::Cubic), 0);
    EXPECT_EQ(count(*result, PathVerb::Line), 0);
    expectUnionOf(*result, a, b);

    // Among many operands: the square is swept, each disc then united with it.
    const Path square = svg("M8,-5 H24 V4 H8 Z");
    const Path all[] = {a, square, b};
    const auto many = gfx::unionOp(std::span<const Path>(all));
    ASSERT_TRUE(many);
    EXPECT_EQ(count(*many, PathVerb::Move), 1);
    EXPECT_GT(count(*many, PathVerb::Quad) + count(*many, PathVerb::Cubic), 0);
    Path discs = a;
    discs.addPath(b);
    expectUnionOf(*many, discs, square);
}

TEST(PathOpsTest, OverlappingGlyphsUnite) {
    const auto face = gfx::Typeface::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(face);
    // Glyphs of a word set so close that neighbours overlap, united one by one
    // as lettering does. Each glyph fills with winding 0 or 1, so the word's
    // contours together fill the union under the non-zero rule.
    Path word;
    Path united;
    float x = 0;
    for (char c : std::string("Bag&8")) {
        const auto id = face->glyphForChar(static_cast<char32_t>(c));
        auto glyph = face->glyphPath(id, 100);
        ASSERT_TRUE(glyph);
        glyph->offset(x, 0);
        x += face->glyphAdvance(id, 100) * 0.7f;
        const auto next = gfx::unionOp(united, *glyph);
        ASSERT_TRUE(next) << c;
        united = *next;
        word.addPath(*glyph);
    }
    expectUnionOf(united, word, Path());
    EXPECT_GT(count(united, PathVerb::Quad), 0);
}

TEST(PathOpsTest, NonFiniteInputGivesNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Path square = svg("M0,0 H10 V10 H0 Z");
    struct Case {
        const char* name;
        Path path;
    };
    const std::vector<Case> cases = {
        {"NaNPoint", Path().moveTo(0, 0).lineTo(nan, 5).lineTo(5, 5).close()},
        {"InfinitePoint", Path().moveTo(0, 0).lineTo(inf, 5).lineTo(5, 5).close()},
        {"NaNWeight", Path().moveTo(0, 0).conicTo(5, 5, 10, 0, nan).close()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(gfx::unionOp(c.path, square));
        EXPECT_FALSE(gfx::unionOp(square, c.path));
        const Path all[] = {square, c.path, square};
        EXPECT_FALSE(gfx::unionOp(std::span<const Path>(all)));
    }
}

} // namespace
