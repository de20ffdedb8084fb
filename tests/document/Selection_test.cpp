#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/selection/SelectionExtensions.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;
namespace ce = document::CraftingExtensions;
using List = std::vector<ICraftingDocumentElement*>;

namespace {

// root -> [G -> [a, b, H -> [c]], d, E (empty group, only when asked)]
struct Doc {
    explicit Doc(bool withEmptyGroup = true) : e(withEmptyGroup ? add(root, makeGroup()) : nullptr) {}

    CraftingDocument doc;
    RootElement& root = dynamic_cast<RootElement&>(*doc.RootElement());
    GroupElement* g = add(root, makeGroup());
    PathElement* a = add(*g, makePath("M0 0 L10 10"));
    PathElement* b = add(*g, makePath("M20 0 L30 10"));
    GroupElement* h = add(*g, makeGroup());
    PathElement* c = add(*h, makePath("M40 0 L50 10"));
    PathElement* d = add(root, makePath("M0 20 L10 30"));
    GroupElement* e;

    void select(std::initializer_list<PathElement*> leaves) {
        doc.SetSelectedNone();
        for (PathElement* leaf : leaves) leaf->SetIsSelected(true);
    }
};

} // namespace

TEST(Selection, TapAndToggle) {
    Doc t;
    EXPECT_FALSE(t.doc.SetSelectedNone());
    EXPECT_TRUE(t.doc.SetSelectedElement(t.d, false));
    EXPECT_EQ(t.doc.SelectedObjects().toVector(), (List{t.d}));

    EXPECT_TRUE(t.doc.SetSelectedElement(t.g, false));
    EXPECT_EQ(t.doc.SelectedObjects().toVector(), (List{t.a, t.b, t.c}));
    EXPECT_FALSE(t.doc.SetSelectedElement(t.g, false));

    EXPECT_TRUE(t.doc.SetSelectedElement(t.d, true));
    EXPECT_TRUE(t.doc.SetSelectedElement(t.g, true));
    EXPECT_EQ(t.doc.SelectedObjects().toVector(), (List{t.d}));

    t.select({t.a});
    EXPECT_TRUE(t.doc.SetSelectedElement(t.g, true));
    EXPECT_EQ(t.doc.SelectedObjects().toVector(), (List{t.a, t.b, t.c}));

    EXPECT_TRUE(t.doc.SetSelectedElement(nullptr, true));
    EXPECT_TRUE(t.doc.SelectedObjects().toVector().empty());

    t.d->SetIsLocked(true);
    EXPECT_TRUE(t.doc.SetSelectedAll());
    EXPECT_EQ(t.doc.SelectedObjects().toVector(), (List{t.a, t.b, t.c}));
    EXPECT_FALSE(t.doc.SetSelectedAll());
    EXPECT_TRUE(t.doc.SetSelected(t.d));
    EXPECT_FALSE(t.d->IsSelected());
}

TEST(Selection, GroupSelectionAndTopMostViews) {
    Doc t;
    t.select({t.c});
    EXPECT_EQ(t.doc.SelectedObjectsAndGroups().toVector(), (List{t.h, t.c, t.e}));
    EXPECT_EQ(t.doc.TopMostSelectedElements(), (List{t.h, t.e}));
    EXPECT_EQ(t.doc.TopMostUnselectedElements(), (List{t.a, t.b, t.d, t.e}));
    EXPECT_EQ(t.doc.TopMostSelectedElementsInGroups().toVector(), (List{t.h}));

    t.select({t.a, t.b, t.c});
    EXPECT_EQ(t.doc.SelectedObjectsAndGroups().toVector(), (List{t.g, t.a, t.b, t.h, t.c, t.e}));
    EXPECT_EQ(t.doc.TopMostSelectedElements(), (List{t.g, t.e}));
    EXPECT_EQ(t.doc.FullySelectedGroupElements(), (List{t.a, t.b, t.h, t.e}));
    EXPECT_EQ(t.doc.TopMostSelectedElementsInGroups().toVector(), (List{t.a, t.b, t.h}));

    t.select({t.a});
    EXPECT_EQ(t.doc.TopMostAttachedElements(), (List{t.a, t.e}));
    t.g->SetIsAttached(true);
    EXPECT_EQ(t.doc.TopMostAttachedElements(), (List{t.g, t.e}));
    EXPECT_EQ(t.doc.TopMostSelectedElements(), (List{t.a, t.e}));
}

TEST(Selection, FindSelectedElementIndex) {
    Doc t;
    const List top{t.g, t.d, t.e};
    const struct {
        const char* name;
        std::initializer_list<PathElement*> selected;
        bool inverse;
        int expected;
    } cases[] = {
        {"none", {}, false, -1},
        {"grandchild of a group counts", {t.c}, false, 0},
        {"first of two", {t.a, t.d}, false, 0},
        {"last of two", {t.a, t.d}, true, 1},
        {"leaf only", {t.d}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.select(c.selected);
        EXPECT_EQ(t.doc.FindSelectedElementIndex(top, c.inverse), c.expected);
    }

    // Three levels down is not examined.
    GroupElement* outer = add(t.root, makeGroup());
    GroupElement* middle = add(*outer, makeGroup());
    GroupElement* inner = add(*middle, makeGroup());
    PathElement* deep = add(*inner, makePath("M0 0 L1 1"));
    t.select({deep});
    EXPECT_EQ(t.doc.FindSelectedElementIndex({outer}, false), -1);
    EXPECT_EQ(t.doc.FindSelectedElementIndex({}, true), -1);
}

TEST(Selection, HitTestWithMinimumBox) {
    CraftingDocument doc;
    RootElement& root = dynamic_cast<RootElement&>(*doc.RootElement());
    PathElement* big = add(root, makePath("M0 0 L20 0 L20 20 L0 20 Z"));
    PathElement* tiny = add(root, makePath("M10 10 L11 11"));
    PathElement* cover = add(root, makePath("M0 0 L20 0 L20 20 L0 20 Z"));
    cover->SetIsHidden(true);
    const struct {
        const char* name;
        gfx::Point point;
        float unit;
        ICraftingDocumentElement* expected;
    } cases[] = {
        {"inside the widened tiny box", {9.0f, 12.0f}, 1, tiny},
        {"left edge of the widened box hits", {8.5f, 10.5f}, 1, tiny},
        {"right edge does not hit", {12.5f, 10.5f}, 1, big},
        {"bottom edge does not hit", {10.5f, 12.5f}, 1, big},
        {"half-size units shrink the box", {9.0f, 10.5f}, 0.5f, big},
        {"outside everything", {25, 25}, 1, nullptr},
        {"right edge of a big box", {20, 5}, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ce::HitTest(&root, c.point, c.unit), c.expected);
    }
    tiny->SetIsLocked(true);
    EXPECT_EQ(ce::HitTest(&root, {10.5f, 10.5f}, 1), big);
    EXPECT_EQ(ce::HitTest(&root, {5, 5}, 1, [](const ICraftingElementLeaf&) { return false; }), nullptr);
}

TEST(Selection, PolygonContains) {
    const std::vector<gfx::Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(ce::PolygonContains(square, 5, 5));
    EXPECT_FALSE(ce::PolygonContains(square, 15, 5));
    EXPECT_FALSE(ce::PolygonContains(std::vector<gfx::Point>{{0, 0}, {10, 10}}, 5, 5));
    EXPECT_FALSE(ce::PolygonContains({}, 0, 0));
}

TEST(Selection, SelectionBoxContent) {
    Doc t(false);
    const struct {
        const char* name;
        std::initializer_list<PathElement*> selected;
        bool wholeGroup;
        ICraftingDocumentElement* group;
        List bounded;
    } cases[] = {
        {"nothing", {}, false, nullptr, {}},
        {"one leaf", {t.d}, false, nullptr, {t.d}},
        {"whole inner group", {t.c}, true, t.h, {t.c}},
        {"whole outer group", {t.a, t.b, t.c}, true, t.g, {t.a, t.b, t.h}},
        {"part of a group and a leaf", {t.a, t.d}, false, nullptr, {t.a, t.d}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.select(c.selected);
        const auto [isWhole, wholeGroup] = ce::SelectionIsWholeGroup(t.doc);
        EXPECT_EQ(isWhole, c.wholeGroup);
        EXPECT_EQ(wholeGroup, c.wholeGroup ? c.group : nullptr);
        const auto [group, bounded] = ce::ElementsToDrawBoundedInSelectionBox(t.doc);
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(bounded, c.bounded);
    }
}

TEST(Selection, AnEmptyGroupCountsAsSelected) {
    Doc t;
    t.select({t.a, t.b, t.c});
    EXPECT_FALSE(ce::SelectionIsWholeGroup(t.doc).first);
    const auto [group, bounded] = ce::ElementsToDrawBoundedInSelectionBox(t.doc);
    EXPECT_EQ(group, nullptr);
    EXPECT_EQ(bounded, (List{t.g, t.e}));
}

// Data that parses to no points has no bounds to add.
TEST(Selection, APathWithoutPointsLeavesTheSelectionBoxAlone) {
    Doc t(false);
    for (const char* d : {"z", "Z z"}) {
        SCOPED_TRACE(d);
        auto empty = std::make_unique<PathElement>();
        empty->SetSvgPathData(std::string(d));
        PathElement* pointless = add(t.root, std::move(empty));
        t.select({t.d, pointless});
        EXPECT_FALSE(pointless->TightTransformedBoundingRect());
        EXPECT_EQ(ce::CalculateTotalTransformedBounds(t.doc.SelectedObjects().toVector()), (gfx::Rect{0, 20, 10, 30}));
    }
}
