#include "TreeBuilders.h"

#include "document/CraftingExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace document;
using namespace document::test;
namespace ce = document::CraftingExtensions;
using List = std::vector<ICraftingDocumentElement*>;

namespace {

// root -> [A (group) -> [A1, A2], B]
struct Tree {
    RootElement root;
    GroupElement* a = add(root, makeGroup());
    PathElement* a1 = add(*a, makePath("M0 0 L10 10"));
    PathElement* a2 = add(*a, makePath("M20 20 L30 25"));
    PathElement* b = add(root, makePath("M-5 0 L0 5"));
};

void expectNear(const gfx::Point& actual, const gfx::Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

} // namespace

TEST(CraftingExtensions, EnumerateAndLeafNodes) {
    Tree t;
    EXPECT_EQ(ce::Enumerate(&t.root).toVector(), (List{&t.root, t.a, t.a1, t.a2, t.b}));
    EXPECT_EQ(ce::Enumerate(t.b).toVector(), (List{t.b}));

    GroupElement* empty = add(t.root, makeGroup());
    EXPECT_TRUE(ce::GetLeafNodes(empty).toVector().empty());
    EXPECT_EQ(ce::GetLeafNodes(t.b).toVector(), (List{t.b}));
    EXPECT_EQ(ce::GetLeafNodes(&t.root).toVector(), (List{t.a1, t.a2, t.b}));
    EXPECT_EQ(ce::GetLeafNodes(List{t.a2, t.a, t.b}).toVector(), (List{t.a2, t.a1, t.b}));

    EXPECT_FALSE(ce::IsLeafNode(t.a));
    EXPECT_FALSE(ce::IsLeafNode(&t.root));
    EXPECT_TRUE(ce::IsLeafNode(t.a1));
}

TEST(CraftingExtensions, LeafWalksStopWhenTheConsumerStops) {
    Tree t;
    // Only the first leaf is read: a later container may still be changed freely.
    for (ICraftingDocumentElement* leaf : ce::GetLeafNodes(&t.root)) {
        EXPECT_EQ(leaf, t.a1);
        break;
    }
}

TEST(CraftingExtensions, BoundsOfLeavesOnly) {
    Tree t;
    EXPECT_FALSE(ce::CalculateTotalTransformedBounds(List{}));
    EXPECT_FALSE(ce::CalculateTotalTransformedBounds(List{t.a, &t.root}));
    PathElement noData;
    EXPECT_FALSE(ce::CalculateTotalTransformedBounds(List{&noData}));

    EXPECT_EQ(ce::CalculateTotalTransformedBounds(List{t.a1, t.a2, t.b, t.a}), (gfx::Rect{-5, 0, 30, 25}));
    // Cut paths widen by 0.05 on each side.
    const auto widened = ce::CalculateTotalTransformedBoundsWithStrokesEtc(List{t.a1, t.b});
    ASSERT_TRUE(widened);
    EXPECT_FLOAT_EQ(widened->left, -5.05f);
    EXPECT_FLOAT_EQ(widened->bottom, 10.05f);
}

TEST(CraftingExtensions, TotalMatrixComposesUpToTheRoot) {
    RootElement root;
    GroupElement* group = add(root, makeGroup(translation(100, 0)));
    GroupElement* inner = add(*group, makeGroup());
    PathElement* path = add(*inner, makePath("M0 0 L1 1", CraftingPathType::cut, CraftingMatrix{2, 0, 0, 2, 0, 0}));
    // Own transform first, then the ancestors'.
    expectNear(ce::GetTotalMatrix(path).mapXY(1, 1), {102, 2});
    EXPECT_EQ(ce::GetTotalMatrix(inner), gfx::Matrix::translate(100, 0));
}

TEST(CraftingExtensions, TranslateInsideARotatedGroupMovesByDocumentDistance) {
    RootElement root;
    GroupElement* group = add(root, makeGroup(CraftingMatrix::FromGraphicsMatrix(gfx::Matrix::rotateDeg(90))));
    PathElement* child = add(*group, makePath("M0 0 L1 0", CraftingPathType::cut, translation(5, 0)));
    const gfx::Point before = ce::GetTotalMatrix(child).mapXY(0, 0);

    ASSERT_TRUE(ce::TranslateElement(child, 10, 0));
    expectNear(ce::GetTotalMatrix(child).mapXY(0, 0), before + gfx::Point{10, 0});
    // Along the group's axes the move is (0, -10).
    ASSERT_TRUE(child->Transform());
    EXPECT_NEAR(child->Transform()->e, 5, 1e-4);
    EXPECT_NEAR(child->Transform()->f, -10, 1e-4);
}

TEST(CraftingExtensions, TransformElementAppliesADocumentSpaceMatrix) {
    RootElement root;
    GroupElement* group = add(root, makeGroup(CraftingMatrix{2, 0, 0, 2, 10, 0}));
    PathElement* child = add(*group, makePath("M0 0 L1 0", CraftingPathType::cut, translation(1, 1)));
    const gfx::Matrix oldTotal = ce::GetTotalMatrix(child);
    const gfx::Matrix rotation = gfx::Matrix::rotateDeg(30, 50, 50);
    ASSERT_TRUE(ce::TransformElement(child, rotation));
    const gfx::Matrix expected = gfx::Matrix::then(oldTotal, rotation);
    for (const gfx::Point p : {gfx::Point{0, 0}, gfx::Point{3, -2}}) expectNear(ce::GetTotalMatrix(child).mapPoint(p), expected.mapPoint(p));

    ASSERT_TRUE(ce::TransformElement(child, gfx::Matrix()));
    const CraftingMatrix kept = *child->Transform();
    ASSERT_TRUE(ce::TransformElement(child, gfx::Matrix()));
    EXPECT_EQ(*child->Transform(), kept);
}

TEST(CraftingExtensions, SingularParentRefusesToMoveOrTransform) {
    RootElement root;
    GroupElement* flat = add(root, makeGroup(CraftingMatrix{1, 0, 0, 0, 0, 0})); // collapses y
    PathElement* child = add(*flat, makePath("M0 0 L1 1", CraftingPathType::cut, translation(3, 4)));
    EXPECT_FALSE(ce::TranslateElement(child, 10, 0));
    EXPECT_FALSE(ce::TransformElement(child, gfx::Matrix::scale(2, 2)));
    EXPECT_EQ(child->Transform(), translation(3, 4));

    // Without a parent, the element's own matrix is simply followed by the move.
    PathElement loose;
    ASSERT_TRUE(ce::TranslateElement(&loose, 2, 3));
    EXPECT_EQ(loose.Transform(), translation(2, 3));
}

TEST(CraftingExtensions, VerifyParentsReportsALeafWithoutParent) {
    Tree t;
    EXPECT_NO_THROW(ce::VerifyParents(&t.root));
    t.a2->SetParent(nullptr);
    for (ICraftingDocumentElement* start : {static_cast<ICraftingDocumentElement*>(&t.root),
                                            static_cast<ICraftingDocumentElement*>(t.a2)}) {
        try {
            ce::VerifyParents(start);
            ADD_FAILURE() << "a leaf without parent passed";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(),
                         "VerifyParents failed - ICraftingDocumentElement.Parent values are incorrectly assigned.");
        }
    }
}

TEST(CraftingExtensions, FirstElementInColorClimbsOneAttachedLevel) {
    RootElement root;
    GroupElement* plain = add(root, makeGroup());
    PathElement* inPlain = add(*plain, makePath("M0 0 L1 1"));
    GroupElement* attached = add(root, makeGroup(std::nullopt, true));
    PathElement* inAttached = add(*attached, makePath("M0 0 L1 1"));
    inPlain->SetMaterialColor({1, 1, 1});
    inAttached->SetMaterialColor({2, 2, 2});

    auto withMaterial = [](CraftingDocumentRGB colour) {
        return [colour](const ICraftingElementLeaf& leaf) {
            return dynamic_cast<const PathElement&>(leaf).MaterialColor() == colour;
        };
    };
    EXPECT_EQ(ce::GetFirstElementInColor(&root, withMaterial({1, 1, 1})), inPlain);
    EXPECT_EQ(ce::GetFirstElementInColor(&root, withMaterial({2, 2, 2})), attached);
    EXPECT_EQ(ce::GetFirstElementInColor(&root, withMaterial({3, 3, 3})), nullptr);
}
