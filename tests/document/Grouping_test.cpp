#include "EditingTree.h"

#include "document/grouping/Grouping.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;

namespace {

const CraftingMatrix kRotatedAndMoved{0, 2, -2, 0, 50, 7}; // 90 degrees, scale 2, moved

// Gives every group named G, H or P a transform of its own.
void transformGroups(EditingTree& tree) {
    for (const char* name : {"G", "H", "P"})
        if (ICraftingDocumentElement* group = tree.find(name)) group->SetTransform(kRotatedAndMoved);
}

} // namespace

TEST(Grouping, CanGroupAnswersBySelection) {
    const struct {
        const char* selection;
        bool expected;
    } cases[] = {
        {"", false}, {"A", true}, {"B C", false}, {"B", true}, {"A D", true}, {"A B C", true},
    };
    for (const auto& c : cases) {
        EditingTree tree("A G[B C] D");
        tree.select(c.selection);
        EXPECT_EQ(tree.doc().CanGroup(), c.expected) << c.selection;
    }
}

TEST(Grouping, GroupWrapsTheTopMostSelectionWhereTheFirstStood) {
    const struct {
        const char* tree;
        const char* selection;
        bool attach;
        bool changed;
        const char* after;
    } cases[] = {
        {"A B C", "B", false, true, "A ?[B] C"},
        {"A B C", "A C", true, true, "?{A C} B"},
        {"A G[B C] D", "A B", false, true, "?[A B] G[C] D"},
        {"A G[B C] D", "B D", false, true, "A G[?[B D] C]"},
        {"A G[B C] D", "B C D", false, true, "A ?[G[B C] D]"},
        {"A G[B C] D", "", false, false, "A G[B C] D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + " / " + c.selection);
        EditingTree tree(c.tree);
        transformGroups(tree);
        tree.select(c.selection);
        const auto before = tree.placements();
        EXPECT_EQ(tree.doc().Group(c.attach), c.changed);
        EXPECT_EQ(tree.text(), c.after);
        expectSamePlacements(before, tree.placements());
        EXPECT_EQ(tree.selected(), c.selection);
    }
}

TEST(Grouping, GroupThenUngroupKeepsPlacementsEvenAfterTheGroupMoved) {
    EditingTree tree("A G[B C] D");
        transformGroups(tree);
    tree.select("A B");
    ASSERT_TRUE(tree.doc().Group(false));
    auto* made = tree.root()->Children()[0].get();
    made->SetTransform(CraftingMatrix{0.5f, 0.3f, -0.2f, 1.5f, 12, -4});
    const auto moved = tree.placements();
    ASSERT_TRUE(tree.doc().Ungroup());
    EXPECT_EQ(tree.text(), "A B G[C] D");
    expectSamePlacements(moved, tree.placements());
}

TEST(Grouping, UngroupAndDetachByKindOfGroup) {
    const struct {
        const char* selection;
        bool canUngroup, canDetach;
        const char* afterUngroup;
        const char* afterDetach;
    } cases[] = {
        {"A C", true, true, "P[B] A Q{D} C E", "P[A B] Q{D} C E"},
        {"A", true, false, "P[B] A Q{C D} E", "P[A B] Q{C D} E"},
        {"C D", false, true, "P[A B] C D E", "P[A B] C D E"},
        {"A B", true, false, "A B Q{C D} E", "P[A B] Q{C D} E"},
        {"E", false, false, "P[A B] Q{C D} E", "P[A B] Q{C D} E"},
        {"", false, false, "P[A B] Q{C D} E", "P[A B] Q{C D} E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        for (bool detach : {false, true}) {
            EditingTree tree("P[A B] Q{C D} E");
        transformGroups(tree);
            tree.select(c.selection);
            EXPECT_EQ(tree.doc().CanUngroup(), c.canUngroup);
            EXPECT_EQ(tree.doc().CanDetach(), c.canDetach);
            const auto before = tree.placements();
            const std::string expected = detach ? c.afterDetach : c.afterUngroup;
            const bool changed = detach ? tree.doc().Detach() : tree.doc().Ungroup();
            EXPECT_EQ(changed, expected != "P[A B] Q{C D} E");
            EXPECT_EQ(tree.text(), expected);
            expectSamePlacements(before, tree.placements());
        }
    }
}

TEST(Grouping, UngroupOfAWholeTopLevelGroupPutsItsChildrenInItsPlace) {
    EditingTree tree("A G[B C D] E");
        transformGroups(tree);
    tree.select("B C D");
    const auto before = tree.placements();
    ASSERT_TRUE(tree.doc().Ungroup());
    EXPECT_EQ(tree.text(), "A B C D E");
    expectSamePlacements(before, tree.placements());
}

TEST(Grouping, UngroupElementLeavesTopLevelElementsAlone) {
    EditingTree tree("A G[B]");
    EXPECT_FALSE(Grouping::UngroupElement(tree["A"]));
    EXPECT_TRUE(Grouping::UngroupElement(tree["B"]));
    EXPECT_EQ(tree.text(), "A G[] B");
}

TEST(Grouping, CleanupDissolvesNestedSingletonsAndRemovesEmptyGroups) {
    const struct {
        const char* before;
        const char* afterEmpty;
        const char* afterSingleton;
    } cases[] = {
        {"G[H[A]]", "G[H[A]]", "A"},
        {"E[] A F[K[]]", "A", "A"},
        {"G[A B] P[C]", "G[A B] P[C]", "G[A B] C"},
        {"Q{H[A] B}", "Q{H[A] B}", "Q{A B}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EditingTree empty(c.before);
        transformGroups(empty);
        Grouping::CleanupEmptyGroups(empty.root());
        EXPECT_EQ(empty.text(), c.afterEmpty);

        EditingTree singleton(c.before);
        transformGroups(singleton);
        const auto before = singleton.placements();
        singleton.doc().CleanupSingletonOrEmptyGroups();
        EXPECT_EQ(singleton.text(), c.afterSingleton);
        expectSamePlacements(before, singleton.placements());
    }
}

TEST(Grouping, MovesIntoASingularContainerAreRefused) {
    EditingTree tree("A G[B C] D");
    tree["G"]->SetTransform(CraftingMatrix{0, 0, 0, 0, 5, 5});
    tree.select("B D");
    const auto before = tree.placements();
    EXPECT_FALSE(tree.doc().Group(false));
    EXPECT_EQ(tree.text(), "A G[B C] D");
    expectSamePlacements(before, tree.placements());
    EXPECT_EQ(Grouping::GroupElement(tree.root(), tree["B"]), nullptr);
    EXPECT_EQ(tree.text(), "A G[B C] D");
}

TEST(Grouping, RenameSingleTopMostGroupNamesTheGroupTheSelectionStandsFor) {
    const struct {
        const char* tree;
        const char* selection;
        const char* name;
        bool changed;
        const char* after;
    } cases[] = {
        {"A G[B C] D", "B C", "N", true, "A N[B C] D"},
        {"A G[B C] D", "B C", "G", false, "A G[B C] D"},
        {"A G[B C] D", "B C D", "N", false, "A G[B C] D"},
        {"A G[B C] D", "B", "N", false, "A G[B C] D"},
        {"A G[B C] D", "", "N", false, "A G[B C] D"},
        {"G[H[A B] C]", "A B", "N", true, "G[N[A B] C]"},
        {"G[H[A B] C]", "A B C", "N", true, "N[H[A B] C]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + " / " + c.selection);
        EditingTree tree(c.tree);
        tree.select(c.selection);
        EXPECT_EQ(tree.doc().RenameSingleTopMostGroup(c.name), c.changed);
        EXPECT_EQ(tree.text(), c.after);
    }
}
