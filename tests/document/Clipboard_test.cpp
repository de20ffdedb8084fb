#include "EditingTree.h"
#include "LetteringTestHelper.h"
#include "TreeBuilders.h"

#include "document/image/RasterImageElement.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/selection/SelectByRectangleAlgorithm.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;

namespace {

const CraftingMatrix kGroupTransform{0, 2, -2, 0, 50, 7};

std::string kyxOf(EditingTree& tree) {
    return ICraftingDocumentExtensions::SaveKYX(tree.doc(), false);
}

void expectMovedBy(const std::vector<gfx::Point>& before, const std::vector<gfx::Point>& after, float by) {
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x + by, 1e-3);
        EXPECT_NEAR(after[i].y, before[i].y + by, 1e-3);
    }
}

} // namespace

TEST(Clipboard, CopyCarriesTheSelectedLeafInItsGroupAndPastesItInPlace) {
    EditingTree tree("A G[B C D] E");
    tree["G"]->SetTransform(kGroupTransform);
    tree.select("C");
    const std::string before = kyxOf(tree);
    const std::optional<std::string> clip = tree.doc().Copy();
    ASSERT_TRUE(clip);
    EXPECT_EQ(kyxOf(tree), before); // the document copied from is untouched

    CraftingDocument copied;
    ICraftingDocumentExtensions::OpenKYX(copied, *clip);
    ASSERT_EQ(copied.RootElement()->Children().size(), 1u);
    const ICraftingDocumentElement* group = copied.RootElement()->Children()[0].get();
    EXPECT_EQ(group->Transform(), kGroupTransform);
    ASSERT_EQ(group->Children().size(), 1u);
    EXPECT_EQ(group->Children()[0]->Name(), "C");

    EditingTree target("");
    EXPECT_EQ(target.doc().Paste(*clip), PasteResult::successOneElement);
    expectSamePlacements({{"C", tree.placements().at("C")}}, target.placements());
}

TEST(Clipboard, CopyWithoutSelectionGivesNothing) {
    EditingTree tree("A G[B]");
    EXPECT_EQ(tree.doc().Copy(), std::nullopt);
    EXPECT_EQ(tree.text(), "A G[B]");
}

TEST(Clipboard, PasteResults) {
    EditingTree three("A B C");
    three.select("A B C");
    EditingTree empty("");
    const struct {
        const char* name;
        std::string text;
        PasteResult result;
        const char* after;
    } cases[] = {
        {"not kyx", "hello", PasteResult::error_opening, "X"},
        {"broken kyx", kyxOf(three).substr(0, 40), PasteResult::error_opening, "X"},
        {"no elements", kyxOf(empty), PasteResult::error_no_elements, "X"},
        {"three elements", *three.doc().Copy(), PasteResult::successGroup, "X ?[A B C]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditingTree tree("X");
        EXPECT_EQ(tree.doc().Paste(c.text), c.result);
        EXPECT_EQ(tree.text(), c.after);
    }
}

TEST(Clipboard, DuplicatePlacesSelectedCopiesFiveMillimetresOff) {
    const struct {
        const char* tree;
        const char* selection;
        const char* after;
    } cases[] = {
        {"A B C D E", "C", "A B C C D E"},
        {"A G[B C] D", "B", "A G[B C] B D"},
        {"A B C D E", "A D", "A B C D A D E"},
        {"A G[B C] D", "B C", "A G[B C] G[B C] D"},
        {"A G[H[B] C] D", "B", "A G[H[B] C] H[B] D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + " / " + c.selection);
        EditingTree tree(c.tree);
        if (ICraftingDocumentElement* g = tree.find("G")) g->SetTransform(kGroupTransform);
        tree.select(c.selection);
        const auto before = tree.placements();
        ASSERT_TRUE(tree.doc().Duplicate());
        EXPECT_EQ(tree.text(), c.after);
        EXPECT_EQ(tree.selected(), c.selection);
        // Sources stay put; each selected copy sits 5 mm right and down of its source.
        for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(tree.root())) {
            if (!leaf->IsSelected()) continue;
            const gfx::Matrix total = CraftingExtensions::GetTotalMatrix(leaf);
            expectMovedBy(before.at(*leaf->Name()),
                          {total.mapXY(0, 0), total.mapXY(10, 0), total.mapXY(0, 10)}, 5);
        }
    }
}

TEST(Clipboard, DuplicateMarksCopiesForMultiplyAndRefusesASingularContainer) {
    EditingTree tree("A G[B C]");
    tree.select("A");
    MultiplyProperties p;
    p.MultiplyEnabled = true;
    tree.doc().SetMultiplyProperties(p);
    ASSERT_TRUE(tree.doc().Duplicate());
    EXPECT_TRUE(tree.root()->Children()[1]->ForMultiply());
    EXPECT_FALSE(tree.root()->Children()[0]->ForMultiply());

    EditingTree singular("X[A G[B C]]");
    singular["X"]->SetTransform(CraftingMatrix{0, 0, 0, 0, 1, 1});
    singular.select("B");
    EXPECT_FALSE(singular.doc().Duplicate());
    EXPECT_EQ(singular.text(), "X[A G[B C]]");
    EXPECT_EQ(singular.selected(), "B");
}

TEST(Clipboard, DeleteRemovesTheTopMostSelectionAndEmptiedGroups) {
    const struct {
        const char* selection;
        bool changed;
        const char* after;
    } cases[] = {
        {"B", true, "A C[D E]"},
        {"D", true, "A G[B] C[E]"},
        {"B D E", true, "A"},
        {"", false, "A G[B] C[D E]"},
    };
    for (const auto& c : cases) {
        EditingTree tree("A G[B] C[D E]");
        tree.select(c.selection);
        EXPECT_EQ(tree.doc().Delete(), c.changed) << c.selection;
        EXPECT_EQ(tree.text(), c.after) << c.selection;
    }
}

TEST(Clipboard, RenameElementRenamesPathsAndImagesButNotLettering) {
    installDejaVuLetteringHelper();
    EditingTree tree("A G[B C]");
    auto& root = static_cast<RootElement&>(*tree.root());
    LetteringElement* lettering = add(root, makeLettering("Hi", letteringProperties()));
    auto image = std::make_unique<RasterImageElement>();
    image->SetName("picture");
    RasterImageElement* picture = add(root, std::move(image));

    tree.doc().SetSelectedNone();
    lettering->SetIsSelected(true);
    EXPECT_FALSE(tree.doc().RenameElement("group", "path", "image"));
    EXPECT_EQ(lettering->Name(), std::nullopt);

    tree.select("A");
    picture->SetIsSelected(true);
    EXPECT_TRUE(tree.doc().RenameElement("group", "path", "image"));
    EXPECT_EQ(tree["path"], tree.path("path"));
    EXPECT_EQ(picture->Name(), "image");
    EXPECT_EQ(tree.text(), "path G[B C] ? image");

    tree.select("B C");
    EXPECT_TRUE(tree.doc().RenameElement("group", "path", "image"));
    EXPECT_EQ(tree.text(), "path group[B C] ? image");
}

TEST(Clipboard, HiddenAndLockedLeavesCannotBeSelected) {
    EditingTree tree("A G[B C] D");
    tree.select("B D");
    ASSERT_TRUE(tree.doc().Hide());
    EXPECT_EQ(tree.selected(), "");
    tree.doc().SetSelectedAll();
    EXPECT_EQ(tree.selected(), "A C");
    ASSERT_TRUE(tree.doc().ShowAll());
    EXPECT_FALSE(tree["B"]->IsHidden());
    EXPECT_EQ(tree.selected(), "A C");

    tree.select("A C");
    ASSERT_TRUE(tree.doc().Lock());
    EXPECT_EQ(tree.selected(), "");
    EXPECT_TRUE(tree.doc().SetSelectedAll());
    EXPECT_EQ(tree.selected(), "B D");
    tree.doc().SetSelectedElement(tree["A"], false);
    EXPECT_EQ(tree.selected(), "");
    geometry::ICraftingDocumentExtensions::SelectByRectangle(tree.doc(), gfx::Rect{-10, -10, 200, 200}, false);
    EXPECT_EQ(tree.selected(), "B D");
    ASSERT_TRUE(tree.doc().UnlockAll());
    tree.doc().SetSelectedAll();
    EXPECT_EQ(tree.selected(), "A B C D");
}

TEST(Clipboard, CommandsNeedASelectionOrElements) {
    EditingTree empty("");
    EXPECT_FALSE(empty.doc().ShowAll());
    EXPECT_FALSE(empty.doc().UnlockAll());
    EditingTree tree("A");
    EXPECT_FALSE(tree.doc().Hide());
    EXPECT_FALSE(tree.doc().Lock());
    EXPECT_FALSE(tree.doc().Duplicate());
}
