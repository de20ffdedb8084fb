#include "EditingTree.h"

#include <gtest/gtest.h>

#include <functional>

using namespace document;
using namespace document::test;

namespace {

constexpr CraftingDocumentRGB kWhite{255, 255, 255};
constexpr CraftingDocumentRGB kRed{255, 0, 0};

int indexOf(EditingTree& tree, const std::string& name) {
    int index = 0;
    for (ICraftingDocumentElement* element : tree.doc().Elements()) {
        if (element->Name() == name) return index;
        ++index;
    }
    return -1;
}

void transformGroups(EditingTree& tree) {
    for (const char* name : {"G", "H"})
        if (ICraftingDocumentElement* group = tree.find(name)) group->SetTransform(CraftingMatrix{0, 2, -2, 0, 50, 7});
}

} // namespace

TEST(Stacking, ReorderElementsDropsNextToOrIntoTheTarget) {
    const struct {
        const char* tree;
        const char* moving;
        const char* target; // "" is no drop target (-1)
        InsertPosition position;
        bool changed;
        const char* after;
    } cases[] = {
        {"A B C", "A", "C", InsertPosition::after, true, "B C A"},
        {"A B C", "C", "A", InsertPosition::before, true, "C A B"},
        {"A B C", "A", "", InsertPosition::end, true, "B C A"},
        {"A B C", "C", "", InsertPosition::start, true, "C A B"},
        {"G[B C] A", "A", "G", InsertPosition::end, true, "G[B C A]"},
        {"G[B C] A", "A", "G", InsertPosition::start, true, "G[A B C]"},
        {"G[A] H[B]", "A", "H", InsertPosition::end, true, "H[B A]"},
        {"A G[B C] D", "G", "G", InsertPosition::end, true, "A G[B C] D"},
        {"A G[B C] D", "G", "B", InsertPosition::before, false, "A G[B C] D"},
        {"A G[H[B] C]", "G", "H", InsertPosition::end, false, "A G[H[B] C]"},
        {"A B C", "C", "A", InsertPosition::start, false, "A B C"},
        {"A G[B C] D", "G B", "D", InsertPosition::after, true, "A D G[C] B"},
        {"A B C", "", "A", InsertPosition::end, false, "A B C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + " / " + c.moving + " -> " + c.target);
        EditingTree tree(c.tree);
        transformGroups(tree);
        const auto before = tree.placements();
        std::vector<int> indices;
        for (const std::string& name : EditingTree::split(c.moving)) indices.push_back(indexOf(tree, name));
        const int target = *c.target ? indexOf(tree, c.target) : -1;
        EXPECT_EQ(tree.doc().ReorderElements(target, indices, c.position), c.changed);
        EXPECT_EQ(tree.text(), c.after);
        expectSamePlacements(before, tree.placements());
    }
}

TEST(Stacking, ElementsDroppedIntoAnAttachedGroupTakeItsMaterial) {
    for (bool attached : {true, false}) {
        SCOPED_TRACE(attached ? "attached" : "plain");
        EditingTree tree(attached ? "A{c1 c2} c3 p1 g1" : "A[c1 c2] c3 p1 g1");
        tree.path("c1")->SetMaterialColor(kRed);
        tree.path("p1")->SetPathType(CraftingPathType::print);
        tree.path("g1")->SetPathType(CraftingPathType::guide);
        EXPECT_TRUE(tree.doc().ReorderElements(tree["A"], {tree["c3"], tree["p1"], tree["g1"]}, InsertPosition::end));
        const CraftingDocumentRGB expected = attached ? kRed : kWhite;
        EXPECT_EQ(tree.path("c3")->MaterialColor(), expected);
        EXPECT_EQ(tree.path("p1")->MaterialColor(), expected);
        EXPECT_EQ(tree.path("g1")->MaterialColor(), kWhite);
    }
}

TEST(Stacking, ArrangeCommandsMoveTheSelectionOneStepOrAllTheWay) {
    using Command = std::function<bool(CraftingDocument&)>;
    const Command front = [](auto& d) { return d.MoveElementsToFront(); };
    const Command back = [](auto& d) { return d.MoveElementsToBack(); };
    const Command forwards = [](auto& d) { return d.MoveElementsForwards(); };
    const Command backwards = [](auto& d) { return d.MoveElementsBackwards(); };
    const struct {
        const char* name;
        const char* tree;
        const char* selection;
        Command command;
        bool changed;
        const char* after;
    } cases[] = {
        {"front", "A B C", "B", front, true, "A C B"},
        {"front out of a group", "G[B C] A", "B", front, true, "G[C] A B"},
        {"back", "A B C", "B", back, true, "B A C"},
        {"forwards", "A B C", "A", forwards, true, "B A C"},
        {"forwards out of a group", "G[B A] C", "A", forwards, true, "G[B] A C"},
        {"forwards at the front", "A B C", "C", forwards, true, "A B C"},
        {"backwards", "A B C", "C", backwards, true, "A C B"},
        {"backwards out of a group", "A G[B C]", "B", backwards, true, "A B G[C]"},
        {"backwards at the back", "A B C", "A", backwards, true, "A B C"},
        {"nothing selected", "A B C", "", forwards, false, "A B C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditingTree tree(c.tree);
        transformGroups(tree);
        tree.select(c.selection);
        const auto before = tree.placements();
        EXPECT_EQ(c.command(tree.doc()), c.changed);
        EXPECT_EQ(tree.text(), c.after);
        EXPECT_EQ(tree.selected(), c.selection);
        expectSamePlacements(before, tree.placements());
    }
}

TEST(Stacking, MoveElementsByPositionWithOneLevelGroups) {
    const struct {
        const char* tree;
        const char* selection;
        InsertPosition position;
        bool can;
        const char* after;
    } cases[] = {
        {"A B C", "B", InsertPosition::start, true, "B A C"},
        {"A B C", "B", InsertPosition::end, true, "A C B"},
        {"A B C", "B", InsertPosition::after, true, "A C B"},
        {"A B C", "B", InsertPosition::before, true, "B A C"},
        {"A B C", "A", InsertPosition::before, false, "A B C"},
        {"A B C", "C", InsertPosition::after, false, "A B C"},
        {"A G[B C]", "A", InsertPosition::after, true, "G[B C] A"},
        {"A G[B C]", "B", InsertPosition::after, false, "A G[B C]"},
        {"A G[B C] D", "B", InsertPosition::after, true, "A D G[B C]"},
        {"A G[B C] D", "D", InsertPosition::before, true, "A D G[B C]"},
        {"A B C", "", InsertPosition::end, false, "A B C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + " / " + c.selection);
        EditingTree tree(c.tree);
        tree.select(c.selection);
        EXPECT_EQ(tree.doc().CanMoveElements(c.position), c.can);
        if (c.can) tree.doc().MoveElements(c.position);
        EXPECT_EQ(tree.text(), c.after);
    }
}
