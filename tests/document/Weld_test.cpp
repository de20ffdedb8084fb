#include "PathOpsTestHelpers.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;

TEST(Weld, OverlappingSquaresBecomeOneOutline) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    PathElement* a = add(root, makePath(square(0, 0, 20), CraftingPathType::pen));
    a->SetName("a");
    a->SetPenType("fine");
    GroupElement* group = add(root, makeGroup(CraftingMatrix{2, 0, 0, 2, 0, 0}));
    PathElement* b = add(*group, makePath(square(5, 5, 10))); // document 10..30
    a->SetIsSelected(true);
    b->SetIsSelected(true);
    ASSERT_TRUE(doc.CanWeldSelectedPaths());
    ASSERT_TRUE(doc.WeldSelectedPaths());
    PathElement* made = onlyPath(doc);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "a");
    EXPECT_EQ(made->PathType(), CraftingPathType::pen);
    EXPECT_EQ(made->PenType(), "fine");
    EXPECT_EQ(made->FillRule(), FillRule::evenodd);
    EXPECT_TRUE(made->IsSelected());
    EXPECT_EQ(contours(*made).size(), 1u);
    for (const gfx::Point p : {gfx::Point{5, 5}, gfx::Point{15, 15}, gfx::Point{25, 25}})
        EXPECT_TRUE(fills(*made, p.x, p.y)) << p.x;
    EXPECT_FALSE(fills(*made, 25, 5));
}

TEST(Weld, OpenContoursAreKeptAtTheEnd) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    PathElement* closed = add(root, makePath(square(0, 0, 10)));
    PathElement* line = add(root, makePath("M50 50 L60 70"));
    closed->SetIsSelected(true);
    line->SetIsSelected(true);
    EXPECT_FALSE(doc.CanWeldSelectedPaths());
    EXPECT_FALSE(doc.WeldSelectedPaths());
    EXPECT_EQ(root.Children().size(), 2u);

    PathElement* other = add(root, makePath(square(5, 5, 10)));
    other->SetIsSelected(true);
    ASSERT_TRUE(doc.CanWeldSelectedPaths());
    ASSERT_TRUE(doc.WeldSelectedPaths());
    PathElement* made = onlyPath(doc);
    ASSERT_NE(made, nullptr);
    const std::vector<gfx::Path> parts = contours(*made);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts.back().toSvgString(), "M50 50 L60 70");
}

// Same-direction contours are a hole under even-odd but not under the non-zero union.
TEST(Weld, AnElementsOwnInnerContourIsFilledIn) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    PathElement* ring = add(root, makePath(square(0, 0, 30) + " " + square(10, 10, 10)));
    ring->SetFillRule(FillRule::evenodd);
    PathElement* other = add(root, makePath(square(50, 0, 10)));
    ASSERT_FALSE(fills(*ring, 15, 15));
    ring->SetIsSelected(true);
    other->SetIsSelected(true);
    ASSERT_TRUE(doc.WeldSelectedPaths());
    EXPECT_TRUE(fills(*onlyPath(doc), 15, 15));
    EXPECT_TRUE(fills(*onlyPath(doc), 55, 5));
}

TEST(Weld, AttachedGroupsWeldTheirPathsOfOneType) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    GroupElement* first = add(root, makeGroup(std::nullopt, true));
    add(*first, makePath(square(0, 0, 10)));
    add(*first, makePath(square(5, 0, 10)));
    add(*first, makePath(square(0, 20, 10), CraftingPathType::score));
    GroupElement* second = add(root, makeGroup(std::nullopt, true));
    add(*second, makePath(square(50, 0, 10)));
    add(*second, makePath("M0 0 L5 5"));
    add(root, makePath(square(100, 0, 10)));
    add(root, makePath(square(105, 0, 10)));

    doc.WeldAttachedPathsOfType(CraftingPathType::cut);
    ASSERT_EQ(first->Children().size(), 2u); // the cut outline and the score
    EXPECT_EQ(dynamic_cast<PathElement&>(*first->Children()[0]).PathType(), CraftingPathType::cut);
    EXPECT_EQ(dynamic_cast<PathElement&>(*first->Children()[1]).PathType(), CraftingPathType::score);
    EXPECT_EQ(second->Children().size(), 2u); // one closed contour only: left alone
    EXPECT_EQ(root.Children().size(), 4u);    // paths outside attached groups too
}

TEST(Weld, MergePathsWithoutPairsGivesAnEmptyOutline) {
    EXPECT_FALSE(CraftingDocument::CombinePaths({}));
    const std::optional<gfx::Path> merged = CraftingDocument::MergePaths({});
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->isEmpty());
}
