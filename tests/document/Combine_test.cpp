#include "LetteringTestHelper.h"
#include "PathOpsTestHelpers.h"

#include <gtest/gtest.h>

using namespace document;
using namespace document::test;

TEST(Combine, IndividualPathsAreAbsoluteContours) {
    const struct {
        const char* data;
        std::vector<std::string> pieces;
    } cases[] = {
        {"M0,0 L10,0 m5,5 l3,0", {"M0 0 L10 0", "M15 5 L18 5"}},
        {"M0 0 L10 0 L10 10 Z m5 5 l1 0", {"M0 0 L10 0 L10 10 Z", "M5 5 L6 5"}},
        {"  M1 1 L2 2  M5 5 L6 6 ", {"M1 1 L2 2", "M5 5 L6 6"}},
        {"", {}},
        {"M0 0 L1 Q", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(geometry::ElementFactory::GetIndividualPaths(c.data), c.pieces) << c.data;
}

TEST(Combine, PathDirectionAndClosure) {
    gfx::Path clockwise;
    clockwise.moveTo(0, 0).lineTo(10, 0).lineTo(10, 10).lineTo(0, 10);
    gfx::Path anticlockwise;
    anticlockwise.moveTo(0, 10).lineTo(10, 10).lineTo(10, 0).lineTo(0, 0);
    gfx::Path line;
    line.moveTo(0, 0).lineTo(5, 5);
    EXPECT_EQ(geometry::ElementFactory::GetPathDirection(clockwise), geometry::PathDirection::Clockwise);
    EXPECT_EQ(geometry::ElementFactory::GetPathDirection(anticlockwise), geometry::PathDirection::Anticlockwise);
    EXPECT_EQ(geometry::ElementFactory::GetPathDirection(line), geometry::PathDirection::Unknown);
    EXPECT_FALSE(geometry::ElementFactory::IsPathClosed(clockwise));
    clockwise.close();
    EXPECT_TRUE(geometry::ElementFactory::IsPathClosed(clockwise));
}

TEST(Combine, OverlappingSquaresBecomeOneElementWithTheOverlapAsAHole) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    add(root, makePath(square(100, 100, 5)));
    GroupElement* group = add(root, makeGroup(CraftingMatrix{1, 0, 0, 1, 20, 0}));
    PathElement* first = add(*group, makePath(square(0, 0, 20)));
    first->SetName("first");
    first->SetStroke(CraftingDocumentRGB{1, 2, 3});
    first->SetMaterialColor(CraftingDocumentRGB{9, 9, 9});
    PathElement* second = add(root, makePath(square(30, 10, 20)));
    first->SetIsSelected(true);
    second->SetIsSelected(true);
    ASSERT_TRUE(doc.CanCombine());
    ASSERT_TRUE(doc.CombineSelectedPaths());

    // The group held only the first square: the combined path took its place there.
    ASSERT_EQ(group->Children().size(), 1u);
    const auto* made = dynamic_cast<const PathElement*>(group->Children()[0].get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(made->Name(), "first");
    EXPECT_EQ(made->Stroke(), (CraftingDocumentRGB{1, 2, 3}));
    EXPECT_EQ(made->MaterialColor(), (CraftingDocumentRGB{9, 9, 9}));
    EXPECT_EQ(made->FillRule(), FillRule::evenodd);
    EXPECT_TRUE(made->IsSelected());
    const std::vector<gfx::Path> parts = contours(*made);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NE(geometry::ElementFactory::GetPathDirection(parts[0]), geometry::ElementFactory::GetPathDirection(parts[1]));
    EXPECT_TRUE(fills(*made, 25, 5));   // first square only
    EXPECT_FALSE(fills(*made, 35, 15)); // the overlap
    EXPECT_TRUE(fills(*made, 45, 25));  // second square only
}

TEST(Combine, NeedsTwoSelectedPathElements) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    PathElement* path = add(root, makePath(square(0, 0, 10)));
    GroupElement* group = add(root, makeGroup());
    path->SetIsSelected(true);
    EXPECT_FALSE(doc.CanCombine());
    EXPECT_FALSE(doc.CombineSelectedPaths());
    // A group's leaves are path elements of their own.
    add(*group, makePath(square(20, 0, 10)))->SetIsSelected(true);
    EXPECT_TRUE(doc.CanCombine());
}

TEST(Combine, UncombineMakesOnePathPerContourBeforeTheSource) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    add(root, makePath(square(100, 0, 5)))->SetName("other");
    PathElement* pair = add(root, makePath("M0 0 L10 0 L5 8 Z M20 0 L30 0 L25 8 Z", CraftingPathType::score,
                                           CraftingMatrix{1, 0, 0, 1, 3, 4}));
    pair->SetName("pair");
    PathElement* single = add(root, makePath(square(50, 0, 5)));
    single->SetName("single");
    pair->SetIsSelected(true);
    single->SetIsSelected(true);
    ASSERT_TRUE(doc.CanUncombine());
    ASSERT_TRUE(doc.Uncombine());
    ASSERT_EQ(root.Children().size(), 4u);
    const auto* a = dynamic_cast<const PathElement*>(root.Children()[1].get());
    const auto* b = dynamic_cast<const PathElement*>(root.Children()[2].get());
    EXPECT_EQ(a->SvgPathData(), "M0 0 L10 0 L5 8 Z");
    EXPECT_EQ(b->SvgPathData(), "M20 0 L30 0 L25 8 Z");
    for (const PathElement* piece : {a, b}) {
        EXPECT_EQ(piece->Name(), "pair");
        EXPECT_EQ(piece->PathType(), CraftingPathType::score);
        EXPECT_EQ(piece->Transform(), (CraftingMatrix{1, 0, 0, 1, 3, 4}));
        EXPECT_EQ(piece->FillRule(), FillRule::nonzero);
        EXPECT_TRUE(piece->IsSelected());
    }
    EXPECT_EQ(root.Children()[3].get(), single);

    doc.SetSelectedNone();
    single->SetIsSelected(true);
    EXPECT_FALSE(doc.CanUncombine());
    EXPECT_FALSE(doc.Uncombine());
    EXPECT_EQ(root.Children().size(), 4u);
}

// CanUncombine skips the parse where the commands allow only one contour; it
// must still agree with the contours the parse finds.
TEST(Combine, CanUncombineAgreesWithTheParsedContours) {
    const char* cases[] = {
        "M0 0 L10 0 L5 8 Z",       "m0 0 l10 0 l-5 8 z",      "M0 0 L10 0 Z L5 8",  "M0 0 L10 0 z l5 8 5 9",
        "M0,0 L10,0 M20,0 L30,0", "M0 0 10 0 20 5",     "M0 0 L1 0 ZZ",
        "M0 0 C1 1 2 2 3 3 Z m1 1", "M1e1 0 L2E1 5",
    };
    for (const char* data : cases) {
        CraftingDocument doc;
        PathElement* path = add(rootOf(doc), makePath(data));
        path->SetIsSelected(true);
        const std::optional<gfx::Path> parsed = gfx::Path::fromSvgString(data);
        const bool two = parsed && geometry::ElementFactory::SplitContours(*parsed).size() >= 2;
        EXPECT_EQ(doc.CanUncombine(), two) << data;
        // Read from the element's kept parse when it has one, from the text when not.
        EXPECT_EQ(path->ParsedPathData() != nullptr, parsed.has_value()) << data;
    }
}

TEST(Combine, FactoryPaths) {
    const std::unique_ptr<PathElement> score = geometry::ElementFactory::CreateDefaultScoreLine(10, 20, 30.5f, 40);
    EXPECT_EQ(score->SvgPathData(), "M10,20 L30.5,40");
    EXPECT_EQ(score->PathType(), CraftingPathType::score);
    EXPECT_EQ(score->Transform(), CraftingMatrix::CreateIdentity());
    EXPECT_EQ(score->Stroke(), (CraftingDocumentRGB{0, 0, 0}));
    EXPECT_EQ(score->StrokeWidth(), 1.0f);
    EXPECT_EQ(score->StrokeOpacity(), 1.0f);
    EXPECT_EQ(score->FillOpacity(), 1.0f);
    EXPECT_EQ(score->Fill(), std::nullopt);
    EXPECT_EQ(score->MaterialColor(), (CraftingDocumentRGB{255, 255, 255}));

    const auto cut = geometry::ElementFactory::CreateCutPathWithSvgPathData("M0 0 L5 5", CraftingDocumentRGB{1, 2, 3});
    EXPECT_EQ(cut->PathType(), CraftingPathType::cut);
    EXPECT_EQ(cut->SvgPathData(), "M0 0 L5 5");
    EXPECT_EQ(cut->MaterialColor(), (CraftingDocumentRGB{1, 2, 3}));
    EXPECT_EQ(cut->Transform(), std::nullopt);
}

class LetteringToPaths : public ::testing::Test {
protected:
    void SetUp() override { installDejaVuLetteringHelper(); }
};

TEST_F(LetteringToPaths, EachLetterBecomesASelectedPathInANamedGroup) {
    CraftingDocument doc;
    auto& root = rootOf(doc);
    add(root, makePath(square(0, 0, 5)));
    LetteringElement* lettering = add(root, makeLettering("Ab", letteringProperties("20")));
    lettering->SetName("title");
    lettering->SetTransform(CraftingMatrix{1, 0, 0, 1, 40, 50});
    lettering->SetMaterialColor(CraftingDocumentRGB{7, 7, 7});
    lettering->SetIsSelected(true);
    const gfx::Rect before = *lettering->TightTransformedBoundingRect();
    ASSERT_TRUE(doc.ConvertLetteringToPaths());

    ASSERT_EQ(root.Children().size(), 2u);
    const auto* group = dynamic_cast<const GroupElement*>(root.Children()[1].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name(), "Ab");
    ASSERT_EQ(group->Children().size(), 2u);
    std::vector<float> lefts;
    std::optional<gfx::Rect> all;
    for (const auto& child : group->Children()) {
        const auto* piece = dynamic_cast<const PathElement*>(child.get());
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->IsSelected());
        EXPECT_EQ(piece->Name(), "title");
        EXPECT_EQ(piece->MaterialColor(), (CraftingDocumentRGB{7, 7, 7}));
        const gfx::Rect r = *piece->TightTransformedBoundingRect();
        lefts.push_back(r.left);
        all = all ? gfx::Rect{std::min(all->left, r.left), std::min(all->top, r.top), std::max(all->right, r.right),
                              std::max(all->bottom, r.bottom)}
                  : r;
    }
    EXPECT_LT(lefts[0], lefts[1]); // letter order
    EXPECT_NEAR(all->left, before.left, 1e-2);
    EXPECT_NEAR(all->top, before.top, 1e-2);
    EXPECT_NEAR(all->right, before.right, 1e-2);
    EXPECT_NEAR(all->bottom, before.bottom, 1e-2);
    EXPECT_FALSE(doc.ConvertLetteringToPaths()); // no lettering is selected any more
}

TEST_F(LetteringToPaths, LettersKeepTheirHoles) {
    CraftingDocument doc;
    LetteringElement* lettering = add(rootOf(doc), makeLettering("O", letteringProperties("20")));
    lettering->SetIsSelected(true);
    ASSERT_TRUE(doc.ConvertLetteringToPaths());
    const auto* piece = dynamic_cast<const PathElement*>(doc.RootElement()->Children()[0]->Children()[0].get());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->FillRule(), FillRule::nonzero);
    const gfx::Rect box = *piece->TightTransformedBoundingRect();
    const float middleY = (box.top + box.bottom) / 2;
    EXPECT_FALSE(fills(*piece, (box.left + box.right) / 2, middleY));
    EXPECT_TRUE(fills(*piece, box.left + 0.5f, middleY));
}
