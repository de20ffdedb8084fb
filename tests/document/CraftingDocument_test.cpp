#include "TreeBuilders.h"

#include "document/CraftingDocument.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;

namespace {

RootElement& rootOf(CraftingDocument& doc) {
    return dynamic_cast<RootElement&>(*doc.RootElement());
}

// root -> [group G (translated) -> [path A (scaled), path B], path C (translated)]
struct SampleTree {
    CraftingDocument doc;
    GroupElement* g;
    PathElement* a;
    PathElement* b;
    PathElement* c;

    SampleTree() {
        g = add(rootOf(doc), makeGroup(translation(10, 20)));
        a = add(*g, makePath("M0 0L1 1", CraftingPathType::cut, CraftingMatrix{2, 0, 0, 2, 0, 0}));
        b = add(*g, makePath("M0 0L1 1"));
        c = add(rootOf(doc), makePath("M0 0L1 1", CraftingPathType::pen, translation(-1, -2)));
    }
};

} // namespace

TEST(CraftingDocument, NewDocumentIsEmpty) {
    const std::unique_ptr<ICraftingDocument> doc = CraftingDocument::Create();
    EXPECT_EQ(doc->WidthInMm(), 0);
    EXPECT_EQ(doc->HeightInMm(), 0);
    EXPECT_TRUE(doc->RootElement()->Children().empty());
    EXPECT_FALSE(doc->UndoRedoManager().UndoAvailable());
    EXPECT_FALSE(doc->UndoRedoManager().RedoAvailable());
    EXPECT_TRUE(doc->Elements().toVector().empty());
    EXPECT_TRUE(doc->ElementsAndTransforms().toVector().empty());
    EXPECT_EQ(doc->MultiplyProperties(), MultiplyProperties());
    EXPECT_FALSE(doc->MultiplyAction());
}

TEST(CraftingDocument, SizeSettersKeepElementsAndAcceptAnyValue) {
    SampleTree tree;
    tree.doc.SetupEmptyDocument(300, 200);
    EXPECT_EQ(tree.doc.WidthInMm(), 300);
    EXPECT_EQ(tree.doc.HeightInMm(), 200);
    EXPECT_EQ(tree.doc.Elements().toVector().size(), 4u);
    tree.doc.ChangeDocumentSize(-5, 0);
    EXPECT_EQ(tree.doc.WidthInMm(), -5);
    EXPECT_EQ(tree.doc.HeightInMm(), 0);
    EXPECT_EQ(tree.doc.Elements().toVector().size(), 4u);
    EXPECT_FALSE(tree.doc.UndoRedoManager().UndoAvailable());
}

TEST(CraftingDocument, EnumerationOrders) {
    SampleTree tree;
    using List = std::vector<ICraftingDocumentElement*>;
    EXPECT_EQ(tree.doc.Elements().toVector(), (List{tree.g, tree.a, tree.b, tree.c}));
    EXPECT_EQ(tree.doc.EnumerateFilmstripItems().toVector(), (List{tree.g, tree.a, tree.b, tree.c}));

    const std::vector<ElementAndTransform> pairs = tree.doc.ElementsAndTransforms().toVector();
    const gfx::Matrix g = gfx::Matrix::translate(10, 20);
    const std::vector<ElementAndTransform> expected{
        {tree.g, g},
        {tree.a, g * gfx::Matrix::scale(2, 2)},
        {tree.b, g}, // no transform: the parent's total matrix
        {tree.c, gfx::Matrix::translate(-1, -2)},
    };
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(pairs[1].second.mapXY(1, 1), (gfx::Point{12, 22}));

    // Groups directly under the root, collapsed ones included, nested ones not.
    GroupElement* nested = add(*tree.g, makeGroup());
    EXPECT_FALSE(tree.g->IsExpanded());
    EXPECT_EQ(tree.doc.ExpandedGroups().toVector(), (List{tree.g}));

    // Leaves of groups in order; empty groups give nothing; the root is kept itself.
    const List input{tree.g, tree.c, nested, tree.doc.RootElement()};
    EXPECT_EQ(CraftingDocument::GetLeafElements(input), (List{tree.a, tree.b, tree.c, tree.doc.RootElement()}));
    EXPECT_EQ(CraftingDocument::GetGroupElements(tree.g), (List{tree.a, tree.b, nested}));
    EXPECT_TRUE(CraftingDocument::GetGroupElements(tree.c).empty());
}

TEST(CraftingDocument, EnumerationReadsTheTreeStepByStep) {
    SampleTree tree;
    Sequence<ICraftingDocumentElement*> walk = tree.doc.Elements();
    auto it = walk.begin();
    EXPECT_EQ(*it, tree.g);
    // Children of G are read only when the walk moves past G.
    PathElement* late = add(*tree.g, makePath("M0 0L1 1"));
    std::vector<ICraftingDocumentElement*> rest;
    for (++it; it != walk.end(); ++it) rest.push_back(*it);
    EXPECT_EQ(rest, (std::vector<ICraftingDocumentElement*>{tree.a, tree.b, late, tree.c}));
}

TEST(CraftingDocument, CloneIsDeepWithFreshHistoryAndDefaultMultiply) {
    SampleTree tree;
    tree.doc.SetupEmptyDocument(120, 80);
    MultiplyProperties multiply;
    multiply.HorizontalRepeats = 3;
    multiply.MultiplyEnabled = true;
    tree.doc.SetMultiplyProperties(multiply);
    tree.doc.SetMultiplyAction([] {});
    tree.doc.MakeAddPreUndoFunction()();
    ASSERT_TRUE(tree.doc.UndoRedoManager().UndoAvailable());

    const std::unique_ptr<ICraftingDocument> copy = tree.doc.Clone();
    EXPECT_EQ(copy->WidthInMm(), 120);
    EXPECT_EQ(copy->HeightInMm(), 80);
    EXPECT_FALSE(copy->UndoRedoManager().UndoAvailable());
    EXPECT_FALSE(copy->UndoRedoManager().RedoAvailable());
    EXPECT_EQ(copy->MultiplyProperties(), MultiplyProperties());
    EXPECT_FALSE(copy->MultiplyAction());

    const std::vector<ElementAndTransform> source = tree.doc.ElementsAndTransforms().toVector();
    const std::vector<ElementAndTransform> cloned = copy->ElementsAndTransforms().toVector();
    ASSERT_EQ(cloned.size(), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        EXPECT_NE(cloned[i].first, source[i].first);
        EXPECT_EQ(cloned[i].second, source[i].second);
        EXPECT_EQ(cloned[i].first->ElementKind(), source[i].first->ElementKind());
    }
    // Parents are re-linked inside the copy.
    EXPECT_EQ(cloned[0].first->Parent(), copy->RootElement());
    EXPECT_EQ(cloned[1].first->Parent(), cloned[0].first);

    // Changing the copy leaves the source alone.
    dynamic_cast<PathElement&>(*cloned[3].first).SetPathType(CraftingPathType::score);
    cloned[0].first->SetTransform(std::nullopt);
    EXPECT_EQ(tree.c->PathType(), CraftingPathType::pen);
    EXPECT_EQ(tree.g->Transform(), translation(10, 20));
}

TEST(CraftingDocument, LetteringHelperIsSharedByEveryDocument) {
    struct Helper final : ICraftingLetteringHelper {
        gfx::TypefacePtr TypefaceFromFamilyName(std::string_view, std::string_view) override { return nullptr; }
    };
    auto helper = std::make_shared<Helper>();
    CraftingDocument first;
    first.SetCraftingLetteringHelper(helper);
    EXPECT_EQ(CraftingDocument::LetteringHelper(), helper);
    CraftingDocument second;
    second.SetCraftingLetteringHelper(nullptr);
    EXPECT_EQ(CraftingDocument::LetteringHelper(), nullptr);
}
