#include "PltTestDocuments.h"
#include "cutter/plot/PltGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace cutter;
using cutter::test::PlotDocument;
using document::CraftingPathType;
using document::PathElementSegmentType;
using gfx::Point;

namespace {

struct Dash {
    Point from, to;
};

// The move-and-line pairs of a perforation, checked to come in pairs.
std::vector<Dash> dashesOf(const document::ICraftingDocumentPathElement& path, const gfx::Matrix& transform) {
    std::vector<Dash> dashes;
    std::optional<Point> moved;
    for (const document::PathElementSegment& s : PltGenerator::GetPerforatedCutSegments(path, transform)) {
        if (s.type == PathElementSegmentType::moveTo) {
            EXPECT_FALSE(moved);
            moved = s.points4[0];
            continue;
        }
        EXPECT_EQ(s.type, PathElementSegmentType::lineTo);
        EXPECT_TRUE(moved && *moved == s.points4[0]);
        dashes.push_back({s.points4[0], s.points4[1]});
        moved.reset();
    }
    EXPECT_FALSE(moved);
    return dashes;
}

void expectNear(Point actual, Point expected, const char* name) {
    // Dash ends are found to within 0.01 mm along the path.
    EXPECT_NEAR(actual.x, expected.x, 0.01) << name;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << name;
}

TEST(PerforatedCut, DashesAlternateCutAndGapFromEverySubpathStart) {
    struct Case {
        const char* name;
        const char* d;
        std::optional<float> cut, gap;
        gfx::Matrix transform;
        std::vector<Dash> expected;
    };
    const Case cases[] = {
        {"cut 2 gap 1", "M 0 0 L 5 0", 2.0f, 1.0f, {}, {{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}}},
        {"cut 2 gap 2, last cut shortened", "M 0 0 L 5 0", 2.0f, 2.0f, {}, {{{0, 0}, {2, 0}}, {{4, 0}, {5, 0}}}},
        {"unset lengths are 2 mm", "M 0 0 L 5 0", std::nullopt, std::nullopt, {}, {{{0, 0}, {2, 0}}, {{4, 0}, {5, 0}}}},
        {"a dash over a vertex is two pairs", "M 0 0 L 3 0 L 3 3", 4.0f, 1.0f, {},
         {{{0, 0}, {3, 0}}, {{3, 0}, {3, 1}}, {{3, 2}, {3, 3}}}},
        {"each subpath starts with a cut", "M 0 0 L 3 0 M 0 10 L 3 10", 2.0f, 2.0f, {},
         {{{0, 0}, {2, 0}}, {{0, 10}, {2, 10}}}},
        {"in document space", "M 0 0 L 5 0", 2.0f, 1.0f, gfx::Matrix::translate(10, 1),
         {{{10, 1}, {12, 1}}, {{13, 1}, {15, 1}}}},
        {"a subpath without length cuts nothing", "M 1 1 L 1 1 M 2 2", 2.0f, 2.0f, {}, {}},
    };
    for (const Case& c : cases) {
        PlotDocument doc;
        document::PathElement& path = doc.addPath(c.d, CraftingPathType::perforated_cut);
        path.SetStrokeCutLength(c.cut);
        path.SetStrokeGapLength(c.gap);
        const std::vector<Dash> dashes = dashesOf(doc.firstPath(), c.transform);
        ASSERT_EQ(dashes.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            expectNear(dashes[i].from, c.expected[i].from, c.name);
            expectNear(dashes[i].to, c.expected[i].to, c.name);
        }
    }
}

TEST(PerforatedCut, LengthsThatDoNotAdvanceEndTheSubpath) {
    struct Case { float cut, gap; std::size_t dashes; };
    const Case cases[] = {{0, 0, 0}, {-1, 1, 0}, {1, -1, 1}, {3, 0, 2}};
    for (const Case& c : cases) {
        PlotDocument doc;
        document::PathElement& path = doc.addPath("M 0 0 L 5 0", CraftingPathType::perforated_cut);
        path.SetStrokeCutLength(c.cut);
        path.SetStrokeGapLength(c.gap);
        EXPECT_EQ(dashesOf(doc.firstPath(), {}).size(), c.dashes) << c.cut << "/" << c.gap;
    }
}

TEST(PerforatedCut, CurvesAreCutAlongTheirLength) {
    // A half circle of radius 10 as two cubics: about 31.4 mm, cut 1 and gap 1.
    PlotDocument doc;
    document::PathElement& path =
        doc.addPath("M 10 0 C 10 5.5228 5.5228 10 0 10 C -5.5228 10 -10 5.5228 -10 0", CraftingPathType::perforated_cut);
    path.SetStrokeCutLength(1.0f);
    path.SetStrokeGapLength(1.0f);
    double cutLength = 0;
    for (const Dash& dash : dashesOf(doc.firstPath(), {})) {
        cutLength += std::hypot(dash.to.x - dash.from.x, dash.to.y - dash.from.y);
        // On the flattened curve: chords between its points sag up to a few hundredths.
        for (const Point p : {dash.from, dash.to}) EXPECT_NEAR(std::hypot(p.x, p.y), 10.0, 0.03);
    }
    EXPECT_NEAR(cutLength, 16.0, 0.2);
}

} // namespace
