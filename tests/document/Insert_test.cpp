#include "LetteringTestHelper.h"
#include "TreeBuilders.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/PathProperties.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/svg/EmbeddedSvgElement.h"

#include <gtest/gtest.h>

#include <sstream>

namespace document {
namespace {

class InsertTest : public ::testing::Test {
protected:
    void SetUp() override { doc.SetupEmptyDocument(300, 200); }

    RootElement& root() const { return dynamic_cast<RootElement&>(*doc.RootElement()); }
    std::vector<ICraftingDocumentElement*> topLevel() const { return CraftingDocument::GetGroupElements(doc.RootElement()); }
    std::vector<ICraftingDocumentElement*> selected() const { return doc.SelectedObjects().toVector(); }
    // A square path of side 2 centred at (x, y).
    static std::unique_ptr<PathElement> square(float x, float y) {
        return test::makePath("M-1 -1 L1 -1 L1 1 L-1 1 Z", CraftingPathType::cut, test::translation(x, y));
    }
    static gfx::Point centre(const ICraftingDocumentElement* element) {
        std::vector<ICraftingDocumentElement*> one{const_cast<ICraftingDocumentElement*>(element)};
        return CraftingExtensions::CalculateTotalTransformedBounds(CraftingExtensions::GetLeafNodes(one).toVector())->center();
    }

    CraftingDocument doc;
};

TEST_F(InsertTest, InsertCentresTheContentOnTheCanvasUnlessTheSourceCentreIsThere) {
    const struct {
        std::optional<gfx::Point> sourceCentre;
        gfx::Point expected;
    } cases[] = {{std::nullopt, {150, 100}}, {gfx::Point{150, 100}, {10, 10}}, {gfx::Point{0, 0}, {160, 110}}};
    for (const auto& c : cases) {
        CraftingDocument fresh;
        fresh.SetupEmptyDocument(300, 200);
        auto element = square(10, 10);
        fresh.Insert({element.get()}, c.sourceCentre);
        const auto items = CraftingDocument::GetGroupElements(fresh.RootElement());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(centre(items[0]), c.expected);
        EXPECT_TRUE(items[0]->IsSelected());
        EXPECT_EQ(element->Parent(), nullptr); // the given element is copied, not taken
    }
}

TEST_F(InsertTest, SeveralElementsAreWrappedInOneNewGroupInTheirOrder) {
    auto a = square(0, 0), b = square(10, 0), c = square(20, 0);
    const ICraftingDocumentElement* before = doc.RootElement();
    doc.Insert({a.get(), b.get(), c.get()}, std::nullopt);
    EXPECT_NE(doc.RootElement(), before); // copy on write: the old tree is left as it was
    ASSERT_EQ(topLevel().size(), 1u);
    const auto members = CraftingDocument::GetGroupElements(topLevel()[0]);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_LT(centre(members[0]).x, centre(members[1]).x);
    EXPECT_LT(centre(members[1]).x, centre(members[2]).x);
    EXPECT_EQ(centre(topLevel()[0]), (gfx::Point{150, 100}));
    EXPECT_EQ(selected().size(), 3u);
}

TEST_F(InsertTest, NewItemGoesInFrontOfTheFrontMostSelectionAndBecomesTheSelection) {
    const struct {
        int selectedPosition; // -1: nothing selected
        bool itemSelected;
        int expectedPosition;
    } cases[] = {{1, false, 2}, {-1, false, 4}, {1, true, 4}, {3, false, 4}};
    for (const auto& c : cases) {
        CraftingDocument fresh;
        fresh.SetupEmptyDocument(300, 200);
        auto& freshRoot = dynamic_cast<RootElement&>(*fresh.RootElement());
        for (int i = 0; i < 4; ++i) {
            PathElement* path = test::add(freshRoot, square(static_cast<float>(i), 0));
            path->SetIsSelected(i == c.selectedPosition);
        }
        auto item = square(50, 50);
        item->SetName("new");
        item->SetIsSelected(c.itemSelected);
        fresh.Insert({item.get()}, std::nullopt);
        const auto items = CraftingDocument::GetGroupElements(fresh.RootElement());
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[static_cast<size_t>(c.expectedPosition)]->Name(), "new") << c.selectedPosition;
        const auto nowSelected = fresh.SelectedObjects().toVector();
        ASSERT_EQ(nowSelected.size(), 1u);
        EXPECT_EQ(nowSelected[0]->Name(), "new");
    }
}

TEST_F(InsertTest, InsertBorderPutsTheItemAtTheIndexWithoutTouchingTheSelection) {
    PathElement* kept = test::add(root(), square(0, 0));
    kept->SetIsSelected(true);
    auto border = square(5, 5);
    border->SetName("border");
    doc.InsertBorder({border.get()}, std::nullopt, 0);
    ASSERT_EQ(topLevel().size(), 2u);
    EXPECT_EQ(topLevel()[0]->Name(), "border");
    EXPECT_TRUE(topLevel()[1]->IsSelected());
    const ICraftingDocumentElement* before = doc.RootElement();
    // A refused index changes nothing, not even the marks on the caller's elements.
    MultiplyProperties multiply;
    multiply.MultiplyEnabled = true;
    doc.SetMultiplyProperties(multiply);
    EXPECT_THROW(doc.InsertBorder({border.get()}, std::nullopt, 3), std::out_of_range);
    EXPECT_EQ(doc.RootElement(), before);
    EXPECT_FALSE(border->ForMultiply());
}

TEST_F(InsertTest, AddLetteringLandsBelowTheSelectionOrOnTheCanvasCentre) {
    test::installDejaVuLetteringHelper();
    const LetteringProperties properties = test::letteringProperties("10");
    PathProperties pathProperties;
    pathProperties.PathType = CraftingPathType::pen;
    pathProperties.StrokeCutLength = 4;

    doc.AddLettering("Hi", properties, pathProperties, {1, 2, 3});
    auto* centred = dynamic_cast<LetteringElement*>(topLevel().back());
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->PathType(), CraftingPathType::pen);
    EXPECT_FALSE(centred->StrokeCutLength());
    EXPECT_EQ(centred->MaterialColor(), (CraftingDocumentRGB{1, 2, 3}));
    const gfx::Rect onCanvas = *centred->TightTransformedBoundingRect();
    EXPECT_NEAR(onCanvas.centerX(), 150, 1e-3);
    EXPECT_NEAR(onCanvas.centerY(), 100, 1e-3);

    // Selection from x 20 to 60 with its bottom at 50.
    for (ICraftingDocumentElement* element : doc.Elements()) element->SetIsSelected(false);
    test::add(root(), test::makePath("M20 10 L60 10 L60 50 L20 50 Z"))->SetIsSelected(true);
    doc.AddLettering("Hi", properties, pathProperties, {1, 2, 3});
    const gfx::Rect below = *dynamic_cast<LetteringElement*>(selected().at(0))->TightTransformedBoundingRect();
    EXPECT_NEAR(below.centerX(), 40, 1e-3);
    EXPECT_NEAR(below.top, 55, 1e-3);
}

TEST_F(InsertTest, InsertSvgSizesAnEmptyCanvasAndCentresTheImage) {
    CraftingDocument empty;
    std::istringstream svg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40mm\" height=\"30mm\" viewBox=\"0 0 40 30\">"
        "<rect width=\"40\" height=\"30\"/></svg>");
    empty.InsertSVG(svg, std::string("logo"), std::nullopt);
    EXPECT_NEAR(empty.WidthInMm(), 60, 1.01);
    EXPECT_NEAR(empty.HeightInMm(), 50, 1.01);
    const auto items = CraftingDocument::GetGroupElements(empty.RootElement());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Name(), "logo");
    EXPECT_TRUE(items[0]->IsSelected());
    const gfx::Rect placed = *dynamic_cast<ICraftingElementLeaf&>(*items[0]).TightTransformedBoundingRect();
    EXPECT_NEAR(placed.left, 10, 1.01);
    EXPECT_NEAR(placed.top, 10, 1.01);

}

// Every refusal reaches the caller as a sentence to show; nothing is inserted.
TEST_F(InsertTest, InsertSvgReportsWhyAFileIsRefused) {
    const std::string nested = [] {
        std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
        for (int i = 0; i < 100000; ++i) text += "<g>";
        for (int i = 0; i < 100000; ++i) text += "</g>";
        return text + "</svg>";
    }();
    const struct {
        std::string svg;
        const char* error;
    } cases[] = {
        {"<html/>", "The file holds no SVG image."},
        {"not xml", "The file is not valid SVG: "},
        {"<!DOCTYPE svg [<!ENTITY ns \"http://www.w3.org/2000/svg\">]><svg xmlns=\"&ns;\"/>",
         "The SVG file declares XML entities, which are not supported."},
        {nested, "The SVG file nests its elements more than 256 levels deep."},
    };
    test::add(root(), square(5, 5));
    for (const auto& c : cases) {
        std::istringstream stream(c.svg);
        const ICraftingDocumentElement* before = doc.RootElement();
        try {
            doc.InsertSVG(stream, std::nullopt, std::nullopt);
            ADD_FAILURE() << c.error;
        } catch (const CraftingDocumentOpenSaveException& e) {
            EXPECT_TRUE(std::string_view(e.what()).starts_with(c.error)) << e.what();
        }
        EXPECT_EQ(doc.RootElement(), before);
        EXPECT_EQ(topLevel().size(), 1u);
    }
}

// The text form feeds the same bytes through the stream form: equal documents,
// non-ASCII names and text included; a refusal is the stream form's.
TEST_F(InsertTest, InsertSvgFromTextInsertsWhatTheStreamFormInserts) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40mm\" height=\"30mm\" viewBox=\"0 0 40 30\">"
        "<title>Gr\u00fc\u00dfe</title><rect x=\"5\" width=\"30\" height=\"30\" fill=\"#c00\"/></svg>";
    for (const std::optional<int> dpi : {std::optional<int>(), std::optional<int>(300)}) {
        CraftingDocument fromStream, fromText;
        for (CraftingDocument* d : {&fromStream, &fromText}) d->SetupEmptyDocument(200, 100);
        std::istringstream stream(svg);
        fromStream.InsertSVG(stream, std::string("Bl\u00fcte"), dpi);
        ICraftingDocumentExtensions::InsertSVG(fromText, svg, std::string("Bl\u00fcte"), dpi);
        EXPECT_EQ(ICraftingDocumentExtensions::SaveKYX(fromText, false),
                  ICraftingDocumentExtensions::SaveKYX(fromStream, false));
        ASSERT_EQ(fromText.RootElement()->Children().size(), 1u);
        EXPECT_EQ(fromText.RootElement()->Children()[0]->Name(), "Bl\u00fcte");
    }
    EXPECT_THROW(ICraftingDocumentExtensions::InsertSVG(doc, "<html/>", std::nullopt, std::nullopt),
                 CraftingDocumentOpenSaveException);
}

TEST_F(InsertTest, BuildersAddIntoNamedContainers) {
    doc.AddGroup(std::nullopt, std::string("parts"), test::translation(5, 5));
    doc.AddGroup(std::nullopt, std::nullopt, test::translation(5, 5));
    ASSERT_EQ(topLevel().size(), 2u);
    EXPECT_EQ(topLevel()[0]->Transform(), test::translation(5, 5));
    EXPECT_FALSE(topLevel()[1]->Transform()); // without a name the transform is not applied

    doc.AddPath("M0 0 L1 1", CraftingDocumentRGB{9, 9, 9}, FillRule::evenodd, std::nullopt, 0.5f, std::string("parts"),
                std::nullopt);
    const auto members = CraftingDocument::GetGroupElements(topLevel()[0]);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->Parent(), topLevel()[0]);
    EXPECT_EQ(dynamic_cast<PathElement&>(*members[0]).StrokeWidth(), 0.5f);

    doc.AddPath("M0 0", std::nullopt, FillRule::nonzero, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    dynamic_cast<PathElement&>(*topLevel().back()).SetName("leaf");
    const struct {
        std::function<void()> call;
        const char* message;
    } failures[] = {
        {[&] { doc.AddPath("M0 0", std::nullopt, FillRule::nonzero, std::nullopt, std::nullopt, std::string("leaf"), std::nullopt); },
         "Couldn't find element with name=leaf"},
        {[&] { doc.AddGroup(std::string("nowhere"), std::nullopt, std::nullopt); }, "Couldn't find group with name=nowhere"},
        {[&] { doc.AddEmbeddedSvg("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", std::string("Parts"), std::nullopt); },
         "Couldn't find element with name=Parts"},
    };
    for (const auto& f : failures) {
        try {
            f.call();
            ADD_FAILURE() << f.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), f.message);
        }
    }

    MultiplyProperties multiply = doc.MultiplyProperties();
    multiply.MultiplyEnabled = true;
    doc.SetMultiplyProperties(multiply);
    doc.AddEmbeddedSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5mm\" height=\"5mm\"/>", std::nullopt,
                       test::translation(1, 2));
    EXPECT_EQ(topLevel().back()->ElementKind(), CraftingElementType::embeddedSvg);
    EXPECT_TRUE(topLevel().back()->ForMultiply());
    EXPECT_EQ(topLevel().back()->Transform(), test::translation(1, 2));
}

} // namespace
} // namespace document
