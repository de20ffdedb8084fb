#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "geometry/selection/SelectByRectangleAlgorithm.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace document;
using namespace document::test;
using geometry::ICraftingDocumentExtensions::SelectByRectangle;

namespace {

std::unique_ptr<PathElement> square(float x, float y, CraftingPathType type = CraftingPathType::cut) {
    return makePath("M " + std::to_string(x) + " " + std::to_string(y) + " h 10 v 10 h -10 Z", type);
}

// root: A, G (moved down 100 mm) [B, C, D], H [E, I [F, J]]
struct Drawing {
    CraftingDocument document;
    std::map<char, ICraftingDocumentElement*> leaves;

    Drawing() {
        auto& root = static_cast<RootElement&>(*document.RootElement());
        leaves['A'] = add(root, square(0, 0));
        GroupElement* g = add(root, makeGroup(translation(0, 100)));
        leaves['B'] = add(*g, square(0, 0));
        leaves['C'] = add(*g, square(20, 0));
        leaves['D'] = add(*g, square(40, 0));
        GroupElement* h = add(root, makeGroup());
        leaves['E'] = add(*h, square(100, 0));
        GroupElement* i = add(*h, makeGroup());
        leaves['F'] = add(*i, square(120, 0));
        leaves['J'] = add(*i, square(140, 0));
    }
    void select(const std::string& names) {
        for (char n : names) leaves.at(n)->SetIsSelected(true);
    }
    std::string selected() const {
        std::string names;
        for (const auto& [name, leaf] : leaves)
            if (leaf->IsSelected()) names += name;
        return names;
    }
};

} // namespace

TEST(SelectByRectangle, TakesWholeGroupsOneLevelUp) {
    struct Case {
        const char* name;
        gfx::Rect rect;
        bool multiple;
        std::string before, after;
        bool changed;
    };
    const Case cases[] = {
        {"nothing inside, single, clears", {200, 200, 210, 210}, false, "AE", "", true},
        {"nothing inside, single, nothing selected", {200, 200, 210, 210}, false, "", "", false},
        {"nothing inside, multiple", {200, 200, 210, 210}, true, "A", "A", false},
        {"lone leaf replaces the selection", {-1, -1, 11, 11}, false, "C", "A", true},
        {"same selection again", {-1, -1, 11, 11}, false, "A", "A", false},
        {"two of three group members", {-1, 99, 31, 111}, false, "", "", false},
        {"all three group members, moved with their group", {-1, 99, 51, 111}, false, "", "BCD", true},
        {"group members are not at their own coordinates", {-1, -1, 51, 11}, false, "", "A", true},
        {"inner group whole, outer group not", {119, -1, 151, 11}, false, "", "FJ", true},
        {"half an inner group", {119, -1, 131, 11}, false, "", "", false},
        {"sibling group wholly inside", {99, -1, 151, 11}, false, "", "EFJ", true},
        {"sibling group partly inside", {99, -1, 131, 11}, false, "", "", false},
        {"multiple adds", {-1, 99, 51, 111}, true, "A", "ABCD", true},
        {"multiple, all already selected", {-1, 99, 51, 111}, true, "BCD", "BCD", false},
    };
    for (const Case& c : cases) {
        Drawing drawing;
        drawing.select(c.before);
        EXPECT_EQ(SelectByRectangle(drawing.document, c.rect, c.multiple), c.changed) << c.name;
        EXPECT_EQ(drawing.selected(), c.after) << c.name;
    }
}

TEST(SelectByRectangle, BoundsWithStrokesMustFitWithEdgesIncluded) {
    Drawing drawing;
    auto& root = static_cast<RootElement&>(*drawing.document.RootElement());
    PathElement* pen = add(root, square(300, 0, CraftingPathType::pen));
    pen->SetStrokeWidth(1.0f);
    const gfx::Rect bounds = *pen->BoundingRectWithStrokesEtc(CraftingExtensions::GetTotalMatrix(pen));
    ASSERT_LE(bounds.left, 299.5f); // the stroke pokes out of the geometry

    struct Case {
        const char* name;
        gfx::Rect rect;
        bool selected;
    };
    const Case cases[] = {
        {"geometry only", {300, 0, 310, 10}, false},
        {"stroke bounds exactly", bounds, true},
        {"a hair short on the right", {bounds.left, bounds.top, bounds.right - 0.001f, bounds.bottom}, false},
        {"a hair short at the top", {bounds.left, bounds.top + 0.001f, bounds.right, bounds.bottom}, false},
    };
    for (const Case& c : cases) {
        pen->SetIsSelected(false);
        SelectByRectangle(drawing.document, c.rect, false);
        EXPECT_EQ(pen->IsSelected(), c.selected) << c.name;
    }
}

TEST(SelectByRectangle, HiddenLeafCountsOnlyForMultipleSelection) {
    for (const bool multiple : {true, false}) {
        Drawing drawing;
        drawing.leaves['A']->SetIsHidden(true);
        // Multiple selection reports the hidden leaf it met; single selection
        // compares the flags, which did not change.
        EXPECT_EQ(SelectByRectangle(drawing.document, {-1, -1, 11, 11}, multiple), multiple);
        EXPECT_EQ(drawing.selected(), "");
    }
}
