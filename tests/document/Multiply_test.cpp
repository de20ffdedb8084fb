#include "EditingTree.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;

namespace {

MultiplyProperties settings(MultiplySelectionEnum state, int columns, int rows, bool group = false) {
    MultiplyProperties p;
    p.MultiplySelectionState = state;
    p.HorizontalRepeats = columns;
    p.VerticalRepeats = rows;
    p.HorizontalSize = 30;
    p.VerticalSize = 20;
    p.GroupOn = group;
    p.MultiplyEnabled = true;
    return p;
}

// Top-left corners of the root's leaves in document order.
std::vector<gfx::Point> corners(EditingTree& tree) {
    std::vector<gfx::Point> points;
    for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(tree.root())) {
        const gfx::Rect r = *dynamic_cast<ICraftingElementLeaf&>(*leaf).TightTransformedBoundingRect();
        points.push_back({r.left, r.top});
    }
    return points;
}

void expectCorners(const std::vector<gfx::Point>& actual, const std::vector<gfx::Point>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << i;
    }
}

} // namespace

TEST(Multiply, DuplicatesFollowTheGridRowByRow) {
    const struct {
        const char* name;
        MultiplyProperties properties;
        std::vector<gfx::Point> corners; // the source at (0, 0) first
    } cases[] = {
        {"one cell", settings(MultiplySelectionEnum::Tiles, 1, 1), {{0, 0}}},
        {"none", settings(MultiplySelectionEnum::None, 3, 3), {{0, 0}}},
        {"horizontal", settings(MultiplySelectionEnum::Horizontal, 3, 2), {{0, 0}, {30, 0}, {60, 0}}},
        {"vertical", settings(MultiplySelectionEnum::Vertical, 3, 2), {{0, 0}, {0, 20}}},
        {"tiles", settings(MultiplySelectionEnum::Tiles, 3, 2),
         {{0, 0}, {30, 0}, {60, 0}, {0, 20}, {30, 20}, {60, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditingTree tree("A");
        tree.select("A");
        EXPECT_TRUE(tree.doc().CreateDuplicateElementGroup(tree["A"], c.properties));
        expectCorners(corners(tree), c.corners);
        EXPECT_EQ(tree.selected(), "A"); // copies are not selected
    }
}

TEST(Multiply, MirroredColumnsAndRowsReflectAboutTheirCells) {
    EditingTree tree("A B");
    tree["B"]->SetTransform(CraftingMatrix{1, 0, 0, 1, -15, 3}); // B's box at x 5..15, y 3..13
    MultiplyProperties p = settings(MultiplySelectionEnum::Tiles, 2, 2);
    p.HorizontalMirrorOn = true;
    p.VerticalMirrorOn = true;
    ASSERT_TRUE(tree.doc().CreateDuplicateElementGroup(tree["B"], p));
    // x becomes 60 - x in the mirrored column, y becomes 40 - y in the mirrored row.
    expectCorners(corners(tree), {{0, 0}, {5, 3}, {45, 3}, {5, 27}, {45, 27}});
    const gfx::Matrix mirrored = CraftingExtensions::GetTotalMatrix(tree.root()->Children()[4].get());
    EXPECT_FLOAT_EQ(mirrored.getScaleX(), -1);
    EXPECT_FLOAT_EQ(mirrored.getScaleY(), -1);
}

TEST(Multiply, RefusedWithoutAContainerParentOrUnderASingularOne) {
    EditingTree tree("A G[B]");
    tree["G"]->SetTransform(CraftingMatrix{0, 0, 0, 0, 1, 1});
    const MultiplyProperties p = settings(MultiplySelectionEnum::Horizontal, 3, 1);
    EXPECT_FALSE(tree.doc().CreateDuplicateElementGroup(tree["B"], p));
    EXPECT_EQ(tree.text(), "A G[B]");
    auto loose = tree.path("A")->Clone();
    EXPECT_FALSE(tree.doc().CreateDuplicateElementGroup(loose.get(), p));
}

TEST(Multiply, MarksFollowTheSelectionAndWholeGroupsCountOnce) {
    EditingTree tree("A G[B C] D");
    tree.select("B C D");
    EXPECT_TRUE(tree.doc().SetSelectedForMultiply());
    std::vector<std::string> names;
    for (ICraftingDocumentElement* e : tree.doc().TopMostElementsToMultiply()) names.push_back(*e->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"G", "D"}));
    tree.select("A");
    tree.doc().SetSelectedForMultiply();
    EXPECT_FALSE(tree["B"]->ForMultiply());
    EXPECT_TRUE(tree["A"]->ForMultiply());
    tree.doc().ClearElementsForMultiply();
    EXPECT_TRUE(tree.doc().TopMostElementsToMultiply().empty());
}

TEST(Multiply, UpdateMultiplyStateKeepsTheOtherSettings) {
    EditingTree tree("A");
    tree.doc().SetMultiplyProperties(settings(MultiplySelectionEnum::Tiles, 3, 2));
    tree.doc().UpdateMultiplyState(false, MultiplyActionEnum::Apply, MultiplyActionEnum::Cancel);
    MultiplyProperties expected = settings(MultiplySelectionEnum::Tiles, 3, 2);
    expected.MultiplyEnabled = false;
    expected.MultiplyUndoAction = MultiplyActionEnum::Apply;
    expected.MultiplyRedoAction = MultiplyActionEnum::Cancel;
    EXPECT_EQ(tree.doc().MultiplyProperties(), expected);
}

TEST(Multiply, ApplyMultiplyMakesRealCopiesBesideEachSource) {
    const struct {
        const char* name;
        MultiplyProperties properties;
        bool changed;
        const char* after;
        std::size_t leaves;
    } cases[] = {
        {"horizontal", settings(MultiplySelectionEnum::Horizontal, 3, 1), true, "X A A A Y", 5},
        {"tiles", settings(MultiplySelectionEnum::Tiles, 3, 2), true, "X A A A A A A Y", 8},
        {"grouped", settings(MultiplySelectionEnum::Tiles, 3, 2, true), true, "X ?[A A A A A A] Y", 8},
        {"no direction", settings(MultiplySelectionEnum::None, 3, 2), false, "X A Y", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditingTree tree("X A Y");
        tree.select("A");
        tree.doc().SetSelectedForMultiply();
        tree.doc().SetMultiplyProperties(c.properties);
        EXPECT_EQ(tree.doc().ApplyMultiply(), c.changed);
        EXPECT_EQ(tree.text(), c.after);
        EXPECT_EQ(CraftingExtensions::GetLeafNodes(tree.root()).toVector().size(), c.leaves);
    }
}

TEST(Multiply, ApplyMultiplyNeedsTheModeAndMarks) {
    EditingTree tree("A B");
    tree.select("A");
    MultiplyProperties p = settings(MultiplySelectionEnum::Horizontal, 3, 1);
    p.MultiplyEnabled = false;
    tree.doc().SetMultiplyProperties(p);
    tree.doc().SetSelectedForMultiply();
    EXPECT_FALSE(tree.doc().ApplyMultiply());
    p.MultiplyEnabled = true;
    tree.doc().SetMultiplyProperties(p);
    tree.doc().ClearElementsForMultiply();
    EXPECT_FALSE(tree.doc().ApplyMultiply());
    EXPECT_EQ(tree.text(), "A B");
}

TEST(Multiply, GroupedRepeatsOfSeveralSourcesStandWhereTheFirstWas) {
    EditingTree tree("X G[A B] C Y");
    tree.select("A B C");
    tree.doc().SetSelectedForMultiply();
    tree.doc().SetMultiplyProperties(settings(MultiplySelectionEnum::Horizontal, 2, 1, true));
    EXPECT_TRUE(tree.doc().ApplyMultiply());
    EXPECT_EQ(tree.text(), "X ?[G[A B] G[A B] C C] Y");
}
