#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;

namespace {

RootElement& rootOf(CraftingDocument& doc) {
    return dynamic_cast<RootElement&>(*doc.RootElement());
}

std::string square(float size) {
    const std::string s = std::to_string(size);
    return "M0 0 L" + s + " 0 L" + s + " " + s + " L0 " + s + " Z";
}

std::string rect(float w, float h) {
    return "M0 0 L" + std::to_string(w) + " 0 L" + std::to_string(w) + " " + std::to_string(h) + " L0 " +
           std::to_string(h) + " Z";
}

// A piece somewhere on the canvas, away from where the layout puts it. Pen
// paths without a stroke and filled print paths have bounds without extras.
PathElement* piece(ICraftingDocumentElementWithChildren& container, const std::string& d,
                   CraftingPathType type = CraftingPathType::pen, CraftingDocumentRGB colour = {255, 255, 255}) {
    static float offset = 0;
    offset += 7;
    auto path = makePath(d, type, translation(500 + offset, 300 + offset));
    path->SetMaterialColor(colour);
    if (type == CraftingPathType::print) path->SetFill(CraftingDocumentRGB{0, 0, 0});
    PathElement* raw = path.get();
    if (auto* group = dynamic_cast<GroupElement*>(&container)) group->Add(std::move(path));
    else dynamic_cast<RootElement&>(container).Add(std::move(path));
    return raw;
}

gfx::Rect boundsOf(const PathElement* p) {
    return *p->BoundingRectWithStrokesEtc(CraftingExtensions::GetTotalMatrix(p));
}

void expectAt(const PathElement* p, float left, float top) {
    const gfx::Rect b = boundsOf(p);
    EXPECT_NEAR(b.left, left, 1e-3);
    EXPECT_NEAR(b.top, top, 1e-3);
}

} // namespace

TEST(Layout, RowPackingPositionsAndReserves) {
    const struct {
        const char* name;
        CraftingPathType firstType;
        bool portrait;
        std::vector<std::pair<float, float>> expected;
    } cases[] = {
        {"cut pieces", CraftingPathType::pen, true, {{12, 12}, {64, 12}, {116, 12}, {12, 64}}},
        {"with a print piece, portrait", CraftingPathType::print, true, {{20, 20}, {72, 20}, {124, 20}, {20, 72}}},
        {"with a print piece, landscape", CraftingPathType::print, false, {{20, 20}, {72, 20}, {20, 72}, {72, 72}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CraftingDocument doc;
        std::vector<PathElement*> pieces{piece(rootOf(doc), square(50), c.firstType)};
        for (int i = 0; i < 3; ++i) pieces.push_back(piece(rootOf(doc), square(50)));
        const geometry::CuttingLayoutResult result = doc.ApplyLayoutForCutting(true, false, false, 200, 500, c.portrait, {});
        for (std::size_t i = 0; i < pieces.size(); ++i) expectAt(pieces[i], c.expected[i].first, c.expected[i].second);
        EXPECT_FALSE(result.AnyPieceOutsideMaterial);
    }
}

TEST(Layout, SkylineLetsPiecesRiseUnderShortOnes) {
    CraftingDocument doc;
    PathElement* tall = piece(rootOf(doc), rect(50, 100));
    PathElement* shortB = piece(rootOf(doc), rect(50, 20));
    PathElement* shortC = piece(rootOf(doc), rect(50, 20));
    PathElement* d = piece(rootOf(doc), rect(50, 20));
    PathElement* e = piece(rootOf(doc), rect(50, 20));
    doc.ApplyLayoutForCutting(true, false, false, 200, 500, true, {});
    expectAt(tall, 12, 12);
    expectAt(shortB, 64, 12);
    expectAt(shortC, 116, 12);
    expectAt(d, 12, 114);
    expectAt(e, 64, 34);
}

TEST(Layout, AttachedGroupsMoveAsOneUnit) {
    for (bool attached : {true, false}) {
        SCOPED_TRACE(attached);
        CraftingDocument doc;
        GroupElement* group = add(rootOf(doc), makeGroup(std::nullopt, attached));
        PathElement* a = add(*group, makePath(square(20), CraftingPathType::pen, translation(100, 100)));
        PathElement* b = add(*group, makePath(square(20), CraftingPathType::pen, translation(130, 110)));
        doc.ApplyLayoutForCutting(true, false, false, 300, 500, true, {});
        expectAt(a, 12, 12);
        if (attached) expectAt(b, 42, 22);
        else expectAt(b, 34, 12);
    }
}

TEST(Layout, EachMaterialColourStartsAtTheCorner) {
    CraftingDocument doc;
    PathElement* red = piece(rootOf(doc), square(30), CraftingPathType::pen, {255, 0, 0});
    PathElement* blue = piece(rootOf(doc), square(30), CraftingPathType::pen, {0, 0, 255});
    PathElement* red2 = piece(rootOf(doc), square(30), CraftingPathType::pen, {255, 0, 0});
    PathElement* guide = piece(rootOf(doc), square(30), CraftingPathType::guide);
    const gfx::Rect guideBefore = boundsOf(guide);
    doc.ApplyLayoutForCutting(true, false, false, 300, 500, true, {});
    expectAt(red, 12, 12);
    expectAt(red2, 44, 12);
    expectAt(blue, 12, 12);
    EXPECT_EQ(boundsOf(guide), guideBefore);
}

TEST(Layout, MachineWidthCapsTheMaterial) {
    const struct {
        std::optional<float> machineWidth;
        std::pair<float, float> fourth;
    } cases[] = {
        {280.0f, {12, 82}},
        {300.0f, {222, 12}},
        {std::nullopt, {222, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineWidth.value_or(-1));
        CraftingDocument doc;
        std::vector<PathElement*> pieces;
        for (int i = 0; i < 4; ++i) pieces.push_back(piece(rootOf(doc), square(68)));
        doc.ApplyLayoutForCutting(true, false, false, 304.8f, 600, true, c.machineWidth);
        expectAt(pieces[3], c.fourth.first, c.fourth.second);
    }
}

TEST(Layout, MirroringForReverseSideCutting) {
    const std::string triangle = "M0 0 L40 0 L0 10 Z";
    {
        SCOPED_TRACE("packed: each piece about its own centre line");
        CraftingDocument doc;
        PathElement* p = piece(rootOf(doc), triangle);
        doc.ApplyLayoutForCutting(true, true, false, 300, 500, true, {});
        expectAt(p, 12, 12);
        const gfx::Point corner = CraftingExtensions::GetTotalMatrix(p).mapXY(0, 0);
        EXPECT_NEAR(corner.x, 52, 1e-3);
        EXPECT_NEAR(corner.y, 12, 1e-3);
    }
    {
        SCOPED_TRACE("in place: about the middle of the material");
        CraftingDocument doc;
        PathElement* p = add(rootOf(doc), makePath(triangle, CraftingPathType::pen, translation(10, 30)));
        doc.ApplyLayoutForCutting(false, true, false, 300, 500, true, {});
        expectAt(p, 250, 30);
        EXPECT_NEAR(CraftingExtensions::GetTotalMatrix(p).mapXY(0, 0).x, 290, 1e-3);
    }
}

TEST(Layout, WholeGroupMoveToTopLeft) {
    CraftingDocument doc;
    PathElement* a = add(rootOf(doc), makePath(square(10), CraftingPathType::pen, translation(50, 60)));
    PathElement* b = add(rootOf(doc), makePath(square(10), CraftingPathType::pen, translation(100, 80)));
    PathElement* print = add(rootOf(doc), makePath(square(10), CraftingPathType::print, translation(70, 70)));
    print->SetFill(CraftingDocumentRGB{0, 0, 0});
    print->SetMaterialColor({1, 2, 3});
    PathElement* guide = add(rootOf(doc), makePath(square(10), CraftingPathType::guide, translation(90, 90)));
    const gfx::Rect guideBefore = boundsOf(guide);

    doc.ApplyLayoutForCutting(false, false, false, 300, 500, true, {});
    expectAt(a, 50, 60);

    doc.ApplyLayoutForCutting(false, false, true, 300, 500, true, {});
    expectAt(a, 3, 3);
    expectAt(b, 53, 23);
    expectAt(print, 20, 20);
    EXPECT_EQ(boundsOf(guide), guideBefore);

    doc.ApplyLayoutForCutting(true, false, true, 300, 500, true, {});
    expectAt(a, 12, 12);
}

TEST(Layout, ReportsPiecesOutsideTheMaterial) {
    const struct {
        const char* name;
        bool autoArrange;
        std::string d;
        CraftingMatrix at;
        bool outside;
    } cases[] = {
        {"fits", true, square(100), translation(0, 0), false},
        {"wider than the material", true, rect(290, 10), translation(0, 0), true},
        {"taller than the material", true, rect(10, 195), translation(0, 0), true},
        {"left in place beyond the edge", false, square(10), translation(295, 10), true},
        {"left in place inside", false, square(10), translation(5, 10), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CraftingDocument doc;
        add(rootOf(doc), makePath(c.d, CraftingPathType::pen, c.at));
        EXPECT_EQ(doc.ApplyLayoutForCutting(c.autoArrange, false, false, 300, 200, true, {}).AnyPieceOutsideMaterial,
                  c.outside);
    }
}

TEST(Layout, PreviousMaxYCountsOnlyOverlappingSpans) {
    const std::vector<gfx::Rect> placed{gfx::Rect::fromLTRB(0, 0, 10, 5), gfx::Rect::fromLTRB(10, 0, 20, 9)};
    EXPECT_EQ(CraftingDocument::FindPreviousMaxYInGivenXRange(placed, 5, 15), 9);
    EXPECT_EQ(CraftingDocument::FindPreviousMaxYInGivenXRange(placed, 0, 10), 5);
    EXPECT_EQ(CraftingDocument::FindPreviousMaxYInGivenXRange(placed, 20, 30), std::nullopt);
    EXPECT_EQ(CraftingDocument::FindPreviousMaxYInGivenXRange({}, 0, 1), std::nullopt);
}
