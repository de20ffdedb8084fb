#include "PltTestDocuments.h"
#include "cutter/plot/PltGenerator.h"
#include "gfx/MathsHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace cutter;
using cutter::test::PlotDocument;
using cutter::test::translation;
using document::CraftingDocumentRGB;
using document::CraftingPathType;

namespace {

// The tool settings of the reference straight cut.
PltParameters referenceTool() {
    PltParameters p;
    p.Head = 1;
    p.HeadToolType = 0;
    p.Velocity = 10;
    p.SetForce(100);
    return p;
}

std::string plot(const PlotDocument& doc, const PltParameters& params, EPltMode mode, int height = 0,
                 const CraftingParameters& filter = {}) {
    return PltGenerator::CreatePlt(doc.get(), filter, params, mode, height);
}

// Every pen-down point of an HPGL text, in plot units.
std::vector<gfx::Point> penDownPoints(const std::string& text) {
    std::vector<gfx::Point> points;
    for (std::size_t at = text.find("PD"); at != std::string::npos; at = text.find("PD", at + 2)) {
        const std::string list = text.substr(at + 2, text.find(';', at) - at - 2);
        std::vector<float> numbers;
        for (std::size_t from = 0; from <= list.size();) {
            const std::size_t comma = std::min(list.find(',', from), list.size());
            numbers.push_back(std::stof(list.substr(from, comma - from)));
            from = comma + 1;
        }
        for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) points.push_back({numbers[k], numbers[k + 1]});
    }
    return points;
}

TEST(PltGenerator, StraightCutInEveryDialect) {
    PlotDocument doc;
    doc.addPath("M 10 20 L 30 20");
    struct Case { EPltMode mode; int height; const char* expected; };
    const Case cases[] = {
        {EPltMode::kestrel, 0, ";IN;T1,0,10,100;U800,400 D800,400 D800,1200 U0,0 @;"},
        {EPltMode::hpgl, 4000, ";IN;PU400,3200;PD400,3200,1200,3200;"},
        {EPltMode::hpglMm, 0, ";IN;PU10,20;PD10,20,30,20;"},
    };
    for (const Case& c : cases) EXPECT_EQ(plot(doc, referenceTool(), c.mode, c.height), c.expected) << int(c.mode);
    EXPECT_EQ(PltGenerator::CreatePlt(doc.get(), {}, referenceTool()), cases[0].expected);
}

TEST(PltGenerator, EmptyDocumentGivesTheFrame) {
    const PlotDocument empty;
    const gfx::Rect marker = gfx::Rect::fromXYWH(10, 20, 100, 50);
    struct Case { std::optional<gfx::Rect> marker; bool margin; EPltMode mode; const char* expected; };
    const Case cases[] = {
        {std::nullopt, false, EPltMode::kestrel, ";IN;T1,0,10,100;U0,0 @;"},
        {marker, true, EPltMode::kestrel, ";IN;T1,0,10,100;U440,400;INPG;TB26,2000,4000;CT1;!PG;U0,0 U-440,-400;INPG;@;"},
        {marker, false, EPltMode::kestrel, ";IN;T1,0,10,100;U800,400;INPG;TB26,2000,4000;CT1;!PG;U0,0 U-800,-400;INPG;@;"},
        {std::nullopt, false, EPltMode::hpgl, ";IN;"},
        {marker, true, EPltMode::hpgl, ";IN;"},
        {marker, false, EPltMode::hpglMm, ";IN;"},
    };
    for (const Case& c : cases) {
        PltParameters params = referenceTool();
        params.PrintAndCutMarkerRectF = c.marker;
        params.IsMatMarginAdjustmentRequired = c.margin;
        EXPECT_EQ(plot(empty, params, c.mode), c.expected) << c.expected;
    }
}

TEST(PltGenerator, ForceIsCappedInTheToolLine) {
    const PlotDocument empty;
    struct Case { int force; const char* expected; };
    const Case cases[] = {{2000, ";IN;T1,0,10,1400;"}, {1400, ";IN;T1,0,10,1400;"}, {0, ";IN;T1,0,10,0;"},
                          {100, ";IN;T1,0,10,100;"}};
    for (const Case& c : cases) {
        PltParameters params = referenceTool();
        params.SetForce(c.force);
        EXPECT_EQ(params.Force(), std::min(c.force, PltParameters::MaxForce));
        EXPECT_TRUE(plot(empty, params, EPltMode::kestrel).starts_with(c.expected)) << c.force;
    }
}

TEST(PltGenerator, BladeStrokeOnlyForItsTwoOffsetsWithoutMarker) {
    const PlotDocument empty;
    struct Case { float offset; bool marker; EPltMode mode; const char* expected; };
    const Case cases[] = {
        {0.35f, false, EPltMode::kestrel, ";IN;T0,0,0,100;U0,0; D0,100 U0,0 @;"},
        {0.25f, false, EPltMode::kestrel, ";IN;T0,0,0,100;U0,0; D0,100 U0,0 @;"},
        {0.25f, false, EPltMode::hpgl, ";IN;U0,0;D0,100;"},
        {0.35f, false, EPltMode::hpglMm, ";IN;U0,0;D0,100;"},
        {0.3f, false, EPltMode::kestrel, ";IN;T0,0,0,100;U0,0 @;"},
        {0.0f, false, EPltMode::hpgl, ";IN;"},
        {0.35f, true, EPltMode::kestrel, ";IN;T0,0,0,100;U0,0;INPG;TB26,0,0;CT1;!PG;U0,0 U0,0;INPG;@;"},
        {0.25f, true, EPltMode::hpgl, ";IN;"},
    };
    for (const Case& c : cases) {
        PltParameters params;
        params.BladeTipOffsetInMM = c.offset;
        if (c.marker) params.PrintAndCutMarkerRectF = gfx::Rect{};
        EXPECT_EQ(plot(empty, params, c.mode), c.expected) << c.offset << " " << int(c.mode);
    }
}

TEST(PltGenerator, NumbersRoundHalfToEvenAndClampToThirtyTwoBits) {
    struct Case { const char* d; std::optional<document::CraftingMatrix> transform; EPltMode mode; int height; const char* expected; };
    const Case cases[] = {
        {"M 0.5 0.5 L 1.5 2.5 L -0.5 3.5", std::nullopt, EPltMode::hpglMm, 0, ";IN;PU0,0;PD0,0,2,2,0,4;"},
        // 40 x 0.0125 = 0.5 and 40 x 0.0625 = 2.5 exactly in single precision.
        {"M 0.0125 0.0625 L 0.0625 0.0125", std::nullopt, EPltMode::hpgl, 0, ";IN;PU0,-2;PD0,-2,2,0;"},
        {"M 0 0 L 1 1", document::CraftingMatrix{1, 0, 0, 1, 1e10f, -1e10f}, EPltMode::hpglMm, 0,
         ";IN;PU2147483647,-2147483648;PD2147483647,-2147483648,2147483647,-2147483648;"},
        {"M 0 0 L 0 100", std::nullopt, EPltMode::hpgl, 4000, ";IN;PU0,4000;PD0,4000,0,0;"},
    };
    for (const Case& c : cases) {
        PlotDocument doc;
        doc.addPath(c.d, CraftingPathType::cut, c.transform);
        EXPECT_EQ(plot(doc, {}, c.mode, c.height), c.expected) << c.d;
    }
}

TEST(PltGenerator, NumbersOfEveryLengthAreWrittenWhole) {
    // Both sides of every change in digit count, as far as floats hold whole numbers exactly.
    const char* const values[] = {"0", "9", "10", "99", "100", "999", "1000", "9999", "10000", "99999", "100000",
                                  "999999", "1000000", "9999999", "10000000", "99999992", "100000000",
                                  "999999936", "1000000000", "2147483520"};
    for (const char* v : values) {
        PlotDocument doc;
        doc.addPath(std::string("M ") + v + " -" + v);
        const std::string minus = std::string(v) == "0" ? "" : "-";
        EXPECT_EQ(plot(doc, {}, EPltMode::hpglMm), std::string(";IN;PU") + v + "," + minus + v + ";") << v;
    }
}

TEST(PltGenerator, RepeatedPenDownIsWrittenOnceOnlyInKestrel) {
    PlotDocument doc;
    doc.addPath("M 10 20 L 10 20 L 30 20");
    EXPECT_EQ(plot(doc, referenceTool(), EPltMode::kestrel), ";IN;T1,0,10,100;U800,400 D800,400 D800,1200 U0,0 @;");
    EXPECT_EQ(plot(doc, referenceTool(), EPltMode::hpglMm), ";IN;PU10,20;PD10,20,10,20,30,20;");
}

TEST(PltGenerator, PrintCutOffsetMovesKestrelCoordinatesOnly) {
    PlotDocument doc;
    doc.addPath("M 10 20 L 30 20");
    PltParameters params = referenceTool();
    params.PrintCutPathOffsetInMM = {1, 2};
    EXPECT_EQ(plot(doc, params, EPltMode::kestrel), ";IN;T1,0,10,100;U880,440 D880,440 D880,1240 U0,0 @;");
    EXPECT_EQ(plot(doc, params, EPltMode::hpglMm), ";IN;PU10,20;PD10,20,30,20;");
}

TEST(PltGenerator, PathsComeDepthFirstWithTheirTotalTransforms) {
    PlotDocument doc;
    doc.addPath("M 1 0 L 1 5");
    document::GroupElement& group = doc.addGroup(document::CraftingMatrix{2, 0, 0, 2, 100, 0});
    doc.addPath("M 2 0 L 2 5", CraftingPathType::cut, std::nullopt, &group);
    document::GroupElement& inner = doc.addGroup(translation(0, 20), &group);
    doc.addPath("M 5 0 L 5 5", CraftingPathType::cut, std::nullopt, &inner);
    document::PathElement& hidden = doc.addPath("M 3 0 L 3 5", CraftingPathType::cut, std::nullopt, &group);
    hidden.SetIsHidden(true);
    hidden.SetIsLocked(true);
    doc.addPath("M 4 0 L 4 5", CraftingPathType::cut, translation(0, 10));
    EXPECT_EQ(plot(doc, {}, EPltMode::hpglMm),
              ";IN;PU1,0;PD1,0,1,5;PU104,0;PD104,0,104,10;PU110,40;PD110,40,110,50;PU106,0;PD106,0,106,10;"
              "PU4,10;PD4,10,4,15;");
}

TEST(PltGenerator, PassFilterSelectsPaths) {
    const CraftingDocumentRGB red{255, 0, 0}, black{0, 0, 0}, blue{0, 0, 255};
    PlotDocument doc;
    struct PathSpec { CraftingPathType type; std::optional<CraftingDocumentRGB> stroke; std::optional<std::string> pen; };
    const PathSpec specs[] = {
        {CraftingPathType::cut, std::nullopt, std::nullopt},  {CraftingPathType::pen, black, "fine"},
        {CraftingPathType::pen, std::nullopt, "fine"},        {CraftingPathType::pen, blue, "bold"},
        {CraftingPathType::score, std::nullopt, std::nullopt}, {CraftingPathType::pen, black, std::nullopt},
    };
    for (int i = 0; i < 6; ++i) {
        const std::string x = std::to_string(i + 1);
        document::PathElement& path = doc.addPath("M " + x + " 0 L " + x + " 5", specs[i].type);
        path.SetStroke(specs[i].stroke);
        path.SetPenType(specs[i].pen);
        if (i == 0) path.SetMaterialColor(red);
    }
    using Types = std::vector<CraftingPathType>;
    const auto pen = CraftingPathType::pen;
    struct Case { CraftingParameters filter; std::set<int> expected; };
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5, 6}},
        {{red, std::nullopt, std::nullopt, std::nullopt}, {1}},
        {{document::PathElement::DefaultMaterialColor(), std::nullopt, std::nullopt, std::nullopt}, {2, 3, 4, 5, 6}},
        {{std::nullopt, Types{CraftingPathType::cut}, std::nullopt, std::nullopt}, {1}},
        {{std::nullopt, Types{pen}, std::nullopt, std::nullopt}, {2, 3, 4, 6}},
        {{std::nullopt, Types{pen}, std::nullopt, black}, {2, 6}},
        {{std::nullopt, Types{pen}, "bold", std::nullopt}, {4}},
        {{std::nullopt, Types{pen}, "fine", black}, {2}},
        {{std::nullopt, Types{pen}, "", std::nullopt}, {2, 3, 4, 6}},
        {{std::nullopt, std::nullopt, "bold", black}, {1, 2, 3, 4, 5, 6}},
        {{std::nullopt, Types{CraftingPathType::cut, CraftingPathType::score}, "bold", black}, {1, 5}},
        {{std::nullopt, Types{}, std::nullopt, std::nullopt}, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = plot(doc, {}, EPltMode::hpglMm, 0, cases[i].filter);
        std::set<int> written;
        for (std::size_t at = text.find("PU"); at != std::string::npos; at = text.find("PU", at + 2))
            written.insert(std::stoi(text.substr(at + 2)));
        EXPECT_EQ(written, cases[i].expected) << "case " << i;
    }
}

TEST(PltGenerator, CurvesAreWrittenAsPointsOfTheSubdivision) {
    PlotDocument doc;
    // At this size precision 0.05 gives 18 points and 0.01 gives 34.
    doc.addPath("M 0 0 C 0 20 20 20 20 0");
    const std::string text = plot(doc, {}, EPltMode::hpgl, 0);
    for (const char ch : text) EXPECT_TRUE(std::string_view(";INPUD,-0123456789").find(ch) != std::string_view::npos) << ch;

    const std::vector<gfx::Point> written = penDownPoints(text);
    int atPrecision = 0;
    for (gfx::Point p : gfx::MathsHelpers::SubdivideCubicBezierT(0, 0, 0, 20, 20, 20, 20, 0, 0.05f)) {
        (void)p;
        ++atPrecision;
    }
    EXPECT_EQ(int(written.size()), atPrecision);
    EXPECT_EQ(atPrecision, 18);
    ASSERT_GE(written.size(), 10u);
    // Every written point lies on the curve (up to the 1/40 mm of rounding).
    for (const gfx::Point p : written) {
        double best = 1e9;
        for (int k = 0; k <= 20000; ++k) {
            const double t = k / 20000.0, u = 1 - t;
            const double x = 3 * u * t * t * 20 + t * t * t * 20;
            const double y = 3 * u * u * t * 20 + 3 * u * t * t * 20;
            best = std::min(best, std::hypot(x * 40 - p.x, -y * 40 - p.y));
        }
        EXPECT_LT(best, 1.0) << p.x << "," << p.y;
    }
}

TEST(PltGenerator, PerforationIsCutUncompensatedAfterEarlierRunsAreFlushed) {
    PlotDocument doc;
    doc.addPath("M 0 10 L 10 10");
    document::PathElement& dashes = doc.addPath("M 0 0 L 5 0", CraftingPathType::perforated_cut);
    dashes.SetStrokeCutLength(2.0f);
    dashes.SetStrokeGapLength(1.0f);
    PltParameters params;
    params.BladeTipOffsetInMM = 0.5f;
    EXPECT_EQ(plot(doc, params, EPltMode::hpgl, 0),
              ";IN;PU0,-400;PD-20,-400,420,-400;PU0,0;PD0,0,80,0;PU120,0;PD120,0,200,0;");
}

TEST(PltGenerator, CutRunsAreCompensatedForTheBladeTip) {
    PlotDocument doc;
    doc.addPath("M 0 0 L 10 0 L 10 10 Z");
    PltParameters params;
    params.BladeTipOffsetInMM = 0.25f;
    const std::string text = plot(doc, params, EPltMode::kestrel);
    // The blade stroke, the start pulled back 0.25 mm, the first side pushed on,
    // and at the end the overlap at a quarter of the first side.
    EXPECT_TRUE(text.starts_with(";IN;T0,0,0,100;U0,0; D0,100 U0,0 D0,-10 D0,410 ")) << text;
    EXPECT_TRUE(text.ends_with(" D0,95 U0,0 @;")) << text;
}

// Paths that each end with a lone move to the point the next one starts at
// (the kestrel dialect writes that pen-up once, whichever path it is in) and
// with a pen-down run before it (which HPGL must not join to the next path's
// list), with curves and perforations among them.
PlotDocument chainOfPaths() {
    PlotDocument doc;
    for (int i = 0; i < 16; ++i) {
        const std::string x = std::to_string(10 * i);
        const std::string next = std::to_string(10 * i + 10);
        const std::string d = i % 3 == 1 ? "M " + x + " 0 C " + x + " 4 " + next + " 4 " + next + " 8 M " + next + " 0"
                                         : "M " + x + " 0 L " + x + " 8 L " + next + " 8 M " + next + " 0";
        doc.addPath(d, i % 4 == 3 ? CraftingPathType::perforated_cut : CraftingPathType::cut);
    }
    return doc;
}

TEST(PltGenerator, TextMadeInChunksIsTheOnePassText) {
    const PlotDocument doc = chainOfPaths();
    struct Case { EPltMode mode; float offset; };
    const Case cases[] = {{EPltMode::kestrel, 0.0f}, {EPltMode::kestrel, 0.25f}, {EPltMode::hpgl, 0.0f},
                          {EPltMode::hpgl, 0.5f}, {EPltMode::hpglMm, 0.35f}};
    for (const Case& c : cases) {
        PltParameters params = referenceTool();
        params.BladeTipOffsetInMM = c.offset;
        const std::string onePass = plot(doc, params, c.mode, 4000);
        for (const int chunks : {1, 2, 3, 7, 16}) {
            PltGenerator generator(doc.get(), {}, params, c.mode, 4000);
            EXPECT_EQ(generator.CreatePltInChunks(chunks), onePass)
                << int(c.mode) << " " << c.offset << " in " << chunks << " chunks";
        }
    }
}

TEST(PltGenerator, MoveSharedByTwoPathsIsWrittenOnceInKestrel) {
    const std::string text = plot(chainOfPaths(), referenceTool(), EPltMode::kestrel);
    // Each path's last move and the next one's first, at (10 mm, 0) and (50 mm, 0).
    for (const char* move : {" U0,400 ", " U0,2000 "}) {
        std::size_t count = 0;
        for (std::size_t at = text.find(move); at != std::string::npos; at = text.find(move, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << move << " in " << text;
    }
    const std::string hpgl = plot(chainOfPaths(), referenceTool(), EPltMode::hpglMm);
    EXPECT_NE(hpgl.find(";PU10,0;PU10,0;PD"), std::string::npos) << hpgl;
}

TEST(PltGenerator, LargeDocumentGivesTheOnePassText) {
    PlotDocument doc;
    for (int i = 0; i < 1200; ++i)
        doc.addPath(i % 2 ? "M 0 0 C 2 -3 6 -3 8 0 L 8 6 Z" : "M 0 0 L 5 0 L 5 5 M 9 9",
                    i % 5 == 4 ? CraftingPathType::perforated_cut : CraftingPathType::cut,
                    translation(float(i % 40) * 7, float(i / 40) * 9));
    PltParameters params = referenceTool();
    params.BladeTipOffsetInMM = 0.25f;
    for (const EPltMode mode : {EPltMode::kestrel, EPltMode::hpgl}) {
        PltGenerator generator(doc.get(), {}, params, mode, 12000);
        EXPECT_EQ(generator.CreatePlt(), generator.CreatePltInChunks(1)) << int(mode);
    }
}

} // namespace

// A larger mixed design (curves, arcs, perforations, groups, repeated points)
// in every dialect, with and without blade compensation and marker: the text
// is pinned by its length and FNV-1a hash, so any change of a byte shows.
TEST(PltGenerator, MixedDesignTextIsPinned) {
    PlotDocument doc;
    const char* shapes[] = {
        "M0 0 C 2 -3 6 -3 8 0 S 14 3 16 0 L 16 8 Q 8 12 0 8 Z",
        "M 5 0 A 5 5 0 1 1 5 10 A 5 5 0 1 1 5 0 Z",
        "M 0 0 H 12 V 6 H 0 Z M 3 2 L 9 2 L 6 5 Z",
        "M 0 0 L 0 0 L 4 0 L 4 0 L 4 4 M 4 4 L 9 9",
    };
    const CraftingPathType types[] = {CraftingPathType::cut, CraftingPathType::perforated_cut, CraftingPathType::score,
                                      CraftingPathType::pen, CraftingPathType::cut};
    document::GroupElement& group = doc.addGroup(document::CraftingMatrix{0.5f, 0.1f, -0.1f, 0.5f, 7, 3});
    for (int i = 0; i < 60; ++i) {
        const auto transform = translation(float(i % 8) * 21.5f, float(i / 8) * 19.25f);
        doc.addPath(shapes[i % 4], types[i % 5], transform, i % 3 == 0 ? &group : nullptr);
    }
    const auto fnv = [](const std::string& text) {
        std::uint64_t hash = 14695981039346656037ull;
        for (const unsigned char ch : text) hash = (hash ^ ch) * 1099511628211ull;
        return hash;
    };
    struct Case { EPltMode mode; float offset; bool marker; std::size_t size; std::uint64_t hash; };
    const Case cases[] = {
        {EPltMode::kestrel, 0.25f, false, 28481, 0xd2fe8173cbb9725aull},
        {EPltMode::kestrel, 0.5f, true, 28439, 0x88210cf37d2c4c2cull},
        {EPltMode::kestrel, 0.0f, false, 15941, 0xcd167b9cc17f8127ull},
        {EPltMode::hpgl, 0.25f, false, 28877, 0xead9abe0854e9b73ull},
        {EPltMode::hpgl, 0.0f, true, 16897, 0x9565d37a59951bbcull},
        {EPltMode::hpglMm, 0.35f, false, 18146, 0x598c482f6c3e11cull},
    };
    for (const Case& c : cases) {
        PltParameters params = referenceTool();
        params.BladeTipOffsetInMM = c.offset;
        if (c.marker) params.PrintAndCutMarkerRectF = gfx::Rect::fromXYWH(10, 12, 180, 150);
        const std::string text = plot(doc, params, c.mode, 12000);
        EXPECT_EQ(text.size(), c.size) << int(c.mode) << " " << c.offset;
        EXPECT_EQ(fnv(text), c.hash) << int(c.mode) << " " << c.offset;
    }
}
