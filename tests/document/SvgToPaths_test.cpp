#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "geometry/svg/ConvertSvgToCuttingPathExtension.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "geometry/svg/PathElementHelpers.h"

#include <gtest/gtest.h>

namespace document {
namespace {

using geometry::ConvertSvgToCuttingPathExtension::ExtractPaths;

// 100 x 100 mm showing user units 0..100: one user unit is one millimetre.
std::unique_ptr<geometry::EmbeddedSvgElement> svgImage(const std::string& content,
                                             const std::string& root = "width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\"") {
    return geometry::EmbeddedSvgElement::Create("<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + content + "</svg>");
}

std::vector<std::shared_ptr<PathElement>> paths(const geometry::EmbeddedSvgElement& image, CraftingPathType type = CraftingPathType::cut) {
    return ExtractPaths(image, type).toVector();
}

gfx::Rect documentBounds(const PathElement& path) {
    return *path.TightTransformedBoundingRect();
}

void expectRect(const gfx::Rect& actual, const gfx::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

TEST(SvgToPathsTest, EachShapeKindGivesItsOutline) {
    const struct {
        const char* shape;
        const char* pathData;
    } cases[] = {
        {"<rect x=\"0\" y=\"0\" width=\"10\" height=\"5\"/>", "M0,0 L10,0 L10,5 L0,5 Z"},
        {"<rect x=\"0\" y=\"0\" width=\"10\" height=\"5\" rx=\"0\" ry=\"0\"/>", "M0,0 L10,0 L10,5 L0,5 Z"},
        {"<circle cx=\"10\" cy=\"10\" r=\"5\"/>",
         "M10,5 C12.759575,5 15,7.240425 15,10 C15,12.759575 12.759575,15 10,15 C7.240425,15 5,12.759575 5,10 "
         "C5,7.240425 7.240425,5 10,5 Z"},
        {"<polyline points=\"0,0 10,0 10,10\"/>", "M0,0 L10,0 L10,10"},
        {"<polygon points=\"0,0 10,0 10,10 7\"/>", "M0,0 L10,0 L10,10 Z"},
        {"<path d=\"M0 0 Q10 0 10 10\"/>", "M0,0 C6.666667,0 10,3.333333 10,10"},
        {"<path d=\"M0 0 L10 0 L10 10 L0.05 0\"/>", "M0,0 L10,0 L10,10 L0.05,0 Z"},
        {"<path d=\"M0 0 L10 0 L10 10 L0.2 0\"/>", "M0,0 L10,0 L10,10 L0.2,0"},
    };
    for (const auto& c : cases) {
        auto image = svgImage(c.shape);
        const auto extracted = paths(*image);
        ASSERT_EQ(extracted.size(), 1u) << c.shape;
        EXPECT_EQ(*extracted[0]->SvgPathData(), c.pathData) << c.shape;
    }
}

TEST(SvgToPathsTest, RoundedRectanglesTakeTheMissingRadiusAndAreClamped) {
    const struct {
        const char* shape;
        gfx::Rect bounds;
        int cubics;
    } cases[] = {
        {"<rect width=\"20\" height=\"10\" rx=\"2\"/>", {0, 0, 20, 10}, 8},
        {"<rect width=\"20\" height=\"10\" ry=\"40\"/>", {0, 0, 20, 10}, 8},
    };
    for (const auto& c : cases) {
        auto image = svgImage(c.shape);
        const auto extracted = paths(*image);
        ASSERT_EQ(extracted.size(), 1u) << c.shape;
        const std::string& d = *extracted[0]->SvgPathData();
        EXPECT_EQ(std::count(d.begin(), d.end(), 'C'), c.cubics) << d;
        expectRect(documentBounds(*extracted[0]), c.bounds, 0.01f);
    }
    // rx 40 on a 20-wide rectangle is cut to 10: the top edge has no straight part left.
    std::string d;
    ASSERT_TRUE(geometry::ConvertSvgToCuttingPathExtension::FormRoundedRectangle(40, std::nullopt, 0, 0, 20, 10, d));
    EXPECT_TRUE(d.starts_with("M10,0 L10,0 ")) << d;
    EXPECT_FALSE(geometry::ConvertSvgToCuttingPathExtension::FormRoundedRectangle(-1, std::nullopt, 0, 0, 20, 10, d));
}

TEST(SvgToPathsTest, TransformsAndInheritedAttributesAreApplied) {
    auto image = svgImage(
        "<g transform=\"translate(10 20)\" style=\"fill: #00ff00; stroke-width: 2\" stroke=\"blue\" fill-rule=\"evenodd\">"
        "<g transform=\"scale(2)\"><rect width=\"5\" height=\"5\" transform=\"rotate(90)\" fill-opacity=\"0.5\"/></g></g>");
    image->SetTransform(test::translation(100, 0));
    const auto extracted = paths(*image);
    ASSERT_EQ(extracted.size(), 1u);
    const PathElement& path = *extracted[0];
    // rotate first, then scale, then translate, then the image's own placement.
    expectRect(documentBounds(path), {100, 20, 110, 30});
    EXPECT_EQ(path.Fill(), (CraftingDocumentRGB{0, 255, 0}));
    EXPECT_EQ(path.MaterialColor(), (CraftingDocumentRGB{0, 255, 0}));
    EXPECT_EQ(path.Stroke(), (CraftingDocumentRGB{0, 0, 255}));
    EXPECT_EQ(path.StrokeWidth(), 2.0f);
    EXPECT_EQ(path.FillOpacity(), 0.5f);
    EXPECT_EQ(path.FillRule(), FillRule::evenodd);
}

TEST(SvgToPathsTest, PaintFallbacksAndPenSkipping) {
    const char* shapes =
        "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs>"
        "<rect width=\"5\" height=\"5\" fill=\"url(#g)\" stroke=\"url(#g)\"/>"
        "<rect width=\"5\" height=\"5\" fill=\"red\"/>"
        "<rect width=\"5\" height=\"5\"/>";
    auto image = svgImage(shapes);
    const auto cut = paths(*image, CraftingPathType::cut);
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[0]->Fill(), (CraftingDocumentRGB{255, 255, 255}));
    EXPECT_EQ(cut[0]->MaterialColor(), (CraftingDocumentRGB{255, 255, 255}));
    EXPECT_EQ(cut[0]->Stroke(), (CraftingDocumentRGB{0, 0, 0}));
    EXPECT_EQ(cut[1]->Stroke(), (CraftingDocumentRGB{0, 0, 0})); // absent stroke is cut in black
    EXPECT_FALSE(cut[2]->Fill()); // an absent fill gives cut paths none
    EXPECT_EQ(cut[2]->MaterialColor(), (CraftingDocumentRGB{255, 255, 255}));
    // Pens need a stroke to follow.
    EXPECT_EQ(paths(*image, CraftingPathType::pen).size(), 1u);
}

TEST(SvgToPathsTest, StrokeWidthsUseTheSmallerScaleAndAbsoluteUnits) {
    // viewBox 0..50 x 0..100 in a 100 x 100 mm box, drawn with aspect ratio "none": x scale 2, y scale 1.
    auto image = svgImage("<rect width=\"50\" height=\"100\" stroke=\"black\" stroke-width=\"3\"/>"
                          "<rect width=\"50\" height=\"100\" stroke=\"black\" stroke-width=\"1in\"/>",
                          "width=\"100mm\" height=\"100mm\" viewBox=\"0 0 50 100\" preserveAspectRatio=\"none\"");
    const auto extracted = paths(*image);
    ASSERT_EQ(extracted.size(), 2u);
    expectRect(documentBounds(*extracted[0]), {0, 0, 100, 100});
    EXPECT_FLOAT_EQ(*extracted[0]->StrokeWidth(), 3);
    EXPECT_FLOAT_EQ(*extracted[1]->StrokeWidth(), 25.4f);
}

TEST(SvgToPathsTest, CutLinesFollowThePictureWithoutAViewBox) {
    // Inserted at 300 DPI without a viewBox: paths land where the picture shows the shape.
    auto image = geometry::EmbeddedSvgElement::Create(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\"><rect x=\"150\" y=\"150\" width=\"150\" "
        "height=\"150\"/></svg>",
        300);
    const auto extracted = paths(*image);
    ASSERT_EQ(extracted.size(), 1u);
    expectRect(documentBounds(*extracted[0]), *image->TightTransformedBoundingRect(), 1.0f); // the scan sees whole millimetres
    expectRect(documentBounds(*extracted[0]), {12.7f, 12.7f, 25.4f, 25.4f});
}

TEST(SvgToPathsTest, HiddenOrDefinitionContentAndBadShapesAreSkipped) {
    auto image = svgImage(
        "<defs><rect width=\"1\" height=\"1\"/></defs>"
        "<clipPath id=\"c\"><circle r=\"3\"/></clipPath><mask id=\"m\"><rect width=\"2\" height=\"2\"/></mask>"
        "<symbol id=\"s\"><rect width=\"3\" height=\"3\"/></symbol><marker id=\"k\"><path d=\"M0 0 L1 1\"/></marker>"
        "<pattern id=\"p\"><rect width=\"4\" height=\"4\"/></pattern>"
        "<g style=\"display:none\"><rect width=\"5\" height=\"5\"/></g>"
        "<rect width=\"10\" height=\"10\" rx=\"1mm\"/>"     // radius in an absolute unit
        "<rect width=\"10mm\" height=\"10\"/>"              // mixed units
        "<circle r=\"2cm\"/>"                               // absolute unit
        "<path/><path d=\"M 0 0 X 5\"/>"                    // no data, bad data
        "<line x2=\"5\" y2=\"5\"/><text>hi</text>"          // kinds that are not converted
        "<path d=\"M0 0 A 5 5 0 0 1 10 0\"/>");             // an arc: kept as curves
    const auto extracted = paths(*image);
    ASSERT_EQ(extracted.size(), 1u);
    EXPECT_EQ(extracted[0]->SvgPathData()->find('A'), std::string::npos);
    expectRect(documentBounds(*extracted[0]), {0, -5, 10, 0}, 0.01f);
}

// What no renderer draws (icon frames at opacity 0, flowed-text frames,
// shapes painted with nothing) must not become cut lines.
TEST(SvgToPathsTest, OnlyShapesThatAreDrawnAreConverted) {
    const struct {
        const char* shape;
        bool drawn;
    } cases[] = {
        {"<rect width=\"5\" height=\"5\" opacity=\"0\"/>", false},
        {"<g opacity=\"0\"><rect width=\"5\" height=\"5\" opacity=\"1\"/></g>", false},
        {"<g style=\"opacity:0\"><g><rect width=\"5\" height=\"5\"/></g></g>", false},
        {"<rect width=\"5\" height=\"5\" fill-opacity=\"0\" stroke=\"red\" stroke-opacity=\"0\"/>", false},
        {"<rect width=\"5\" height=\"5\" fill-opacity=\"0\"/>", false},
        {"<rect width=\"5\" height=\"5\" visibility=\"hidden\"/>", false},
        {"<g style=\"visibility:collapse\"><rect width=\"5\" height=\"5\"/></g>", false},
        {"<rect width=\"5\" height=\"5\" fill=\"none\" stroke=\"none\"/>", false},
        {"<g fill=\"none\"><rect width=\"5\" height=\"5\"/></g>", false},
        {"<flowRoot><flowRegion><rect width=\"5\" height=\"5\"/></flowRegion><flowPara>Hi</flowPara></flowRoot>", false},
        {"<g visibility=\"hidden\"><rect width=\"5\" height=\"5\" visibility=\"visible\"/></g>", true},
        {"<rect width=\"5\" height=\"5\" fill=\"none\" stroke=\"red\"/>", true},
        {"<rect width=\"5\" height=\"5\" fill-opacity=\"0\" stroke=\"red\"/>", true},
        {"<rect width=\"5\" height=\"5\" opacity=\"0.5\"/>", true},
        {"<rect width=\"5\" height=\"5\"/>", true},
    };
    for (const auto& c : cases) {
        auto image = svgImage(c.shape);
        ASSERT_TRUE(image) << c.shape;
        EXPECT_EQ(paths(*image).size(), c.drawn ? 1u : 0u) << c.shape;
    }
}

TEST(SvgToPathsTest, CleanupWritesEveryCommandAndRejectsWhatDoesNotParse) {
    using geometry::PathElementHelpers::CleanupSvgPathDataOrReject;
    EXPECT_EQ(CleanupSvgPathDataOrReject("M0 0 10 0 10 5z M20 20 h5"), "M0,0 L10,0 L10,5 Z M20,20 L25,20");
    EXPECT_EQ(CleanupSvgPathDataOrReject(""), "");
    EXPECT_FALSE(CleanupSvgPathDataOrReject("M0 0 L"));
}

class SvgToPathsDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.SetupEmptyDocument(300, 200);
        auto& root = dynamic_cast<RootElement&>(*doc.RootElement());
        auto group = test::makeGroup();
        image = test::add(*group, svgImage("<rect width=\"10\" height=\"10\" fill=\"#123456\"/>"
                                           "<circle cx=\"50\" cy=\"50\" r=\"5\" stroke=\"red\" stroke-width=\"2\"/>"));
        test::add(root, std::move(group));
        test::add(root, test::makePath("M0 0 L1 1"));
        image->SetIsSelected(true);
    }

    std::vector<PathElement*> documentPaths() const {
        std::vector<PathElement*> result;
        for (ICraftingDocumentElement* element : doc.Elements())
            if (auto* path = dynamic_cast<PathElement*>(element); path && path->Name() != std::nullopt) result.push_back(path);
        for (ICraftingDocumentElement* element : doc.Elements())
            if (auto* path = dynamic_cast<PathElement*>(element); path && element->IsSelected()) result.push_back(path);
        return result;
    }
    bool hasImage() const {
        for (ICraftingDocumentElement* element : doc.Elements())
            if (element->ElementKind() == CraftingElementType::embeddedSvg) return true;
        return false;
    }

    CraftingDocument doc;
    geometry::EmbeddedSvgElement* image = nullptr;
};

TEST_F(SvgToPathsDocumentTest, ConvertingReplacesTheImageBySelectedPaths) {
    const ICraftingDocumentElement* before = doc.RootElement();
    EXPECT_EQ(doc.ConvertSelectedEmbeddedSvgsToCuttingPaths(), geometry::ExtractPathsStatus::ok);
    EXPECT_NE(doc.RootElement(), before);
    EXPECT_FALSE(hasImage());
    // The group that held only the image is gone; the new paths form one group
    // where the image was, behind the other path.
    const auto topLevel = CraftingDocument::GetGroupElements(doc.RootElement());
    ASSERT_EQ(topLevel.size(), 2u);
    EXPECT_EQ(topLevel[0]->ElementKind(), CraftingElementType::group);
    EXPECT_EQ(topLevel[1]->ElementKind(), CraftingElementType::path);
    const auto selected = documentPaths();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->PathType(), CraftingPathType::cut);
    EXPECT_EQ(selected[0]->MaterialColor(), (CraftingDocumentRGB{0x12, 0x34, 0x56}));
    // Nothing selected any more: nothing to convert, nothing changes.
    const ICraftingDocumentElement* after = doc.RootElement();
    EXPECT_EQ(doc.ConvertSelectedEmbeddedSvgsToPens(), geometry::ExtractPathsStatus::failed_no_valid_paths_found);
    EXPECT_EQ(doc.RootElement(), after);
}

TEST_F(SvgToPathsDocumentTest, PensAndPrintsTakeTheirTypeAndColours) {
    CraftingDocument prints;
    prints.SetupEmptyDocument(300, 200);
    test::add(dynamic_cast<RootElement&>(*prints.RootElement()), image->Clone());

    EXPECT_EQ(doc.ConvertSelectedEmbeddedSvgsToPens(), geometry::ExtractPathsStatus::ok);
    const auto pens = documentPaths();
    ASSERT_EQ(pens.size(), 1u); // the unstroked rectangle has nothing to draw along
    EXPECT_EQ(pens[0]->PathType(), CraftingPathType::pen);
    EXPECT_EQ(pens[0]->MaterialColor(), (CraftingDocumentRGB{255, 255, 255}));
    EXPECT_EQ(pens[0]->Stroke(), (CraftingDocumentRGB{255, 0, 0}));

    EXPECT_EQ(prints.ConvertSelectedEmbeddedSvgsToPrints(), geometry::ExtractPathsStatus::ok);
    std::vector<PathElement*> printed;
    for (ICraftingDocumentElement* element : prints.Elements())
        if (auto* path = dynamic_cast<PathElement*>(element)) printed.push_back(path);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0]->PathType(), CraftingPathType::print);
    EXPECT_EQ(printed[0]->Fill(), (CraftingDocumentRGB{0x12, 0x34, 0x56}));
    EXPECT_FALSE(printed[0]->Stroke());
    EXPECT_EQ(printed[1]->Stroke(), (CraftingDocumentRGB{255, 0, 0}));
    EXPECT_EQ(printed[1]->StrokeWidth(), 2.0f);
    // The circle has no fill attribute: renderers fill it black, and so does the print.
    EXPECT_EQ(printed[1]->Fill(), (CraftingDocumentRGB{0, 0, 0}));
}

TEST_F(SvgToPathsDocumentTest, ExtractingLeavesTheDocumentAlone) {
    const ICraftingDocumentElement* before = doc.RootElement();
    const geometry::ExtractedPathsResult result = doc.ExtractPathsFromSelectedEmbeddedSvgs();
    EXPECT_EQ(result.Status, geometry::ExtractPathsStatus::ok);
    EXPECT_EQ(result.NewPaths.size(), 2u);
    EXPECT_EQ(result.PathStrokes.size(), 2u);
    ASSERT_EQ(result.ElementsToBeRemoved.size(), 1u);
    EXPECT_EQ(result.ElementsToBeRemoved[0]->ElementKind(), CraftingElementType::embeddedSvg);
    EXPECT_EQ(doc.RootElement(), before);
    EXPECT_TRUE(hasImage());
}

} // namespace
} // namespace document
