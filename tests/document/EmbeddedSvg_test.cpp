#include "TreeBuilders.h"

#include "document/kyx/ElementFactory.h"
#include "document/kyx/KyxXmlWriter.h"
#include "geometry/svg/ConvertSvgToCuttingPathExtension.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <sstream>
#include "TestPaths.h"

namespace document {
namespace {

std::string svgText(const std::string& rootAttributes, const std::string& content = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + ">" + content + "</svg>";
}

TEST(EmbeddedSvgTest, SizingFollowsUnitsViewBoxAndDpi) {
    const struct {
        const char* root;
        std::optional<int> dpi;
        float width, height;
        geometry::svg::SvgViewBox viewBox; // after sizing
    } cases[] = {
        // A valid viewBox with absolute sizes keeps them.
        {"width=\"10cm\" height=\"5cm\" viewBox=\"0 0 20 10\"", std::nullopt, 100, 50, {0, 0, 20, 10}},
        // Percentage sizes take the viewBox in pixels, at 96 or the given DPI.
        {"width=\"100%\" height=\"100%\" viewBox=\"0 0 96 48\"", std::nullopt, 25.4f, 12.7f, {0, 0, 96, 48}},
        {"viewBox=\"0 0 96 48\"", 300, 8.128f, 4.064f, {0, 0, 96, 48}},
        // Unitless sizes without a viewBox: user units are pixels.
        {"width=\"200\" height=\"100\"", std::nullopt, 52.91667f, 26.45833f, {0, 0, 200, 100}},
        {"width=\"300\" height=\"150\"", 300, 25.4f, 12.7f, {0, 0, 300, 150}},
        // Absolute sizes without a viewBox keep their units; the content is in CSS pixels.
        {"width=\"2in\" height=\"1in\"", std::nullopt, 50.8f, 25.4f, {0, 0, 192, 96}},
        {"width=\"50mm\" height=\"20mm\"", 300, 50, 20, {0, 0, 188.97638f, 75.590553f}},
        // Nothing at all: the 100 % defaults.
        {"", std::nullopt, 423.3333f, 423.3333f, {0, 0, 1600, 1600}},
    };
    for (const auto& c : cases) {
        auto element = geometry::EmbeddedSvgElement::Create(svgText(c.root, "<rect width=\"1\" height=\"1\"/>"), c.dpi);
        ASSERT_TRUE(element) << c.root;
        EXPECT_NEAR(element->WidthInMm(), c.width, 1e-3) << c.root;
        EXPECT_NEAR(element->HeightInMm(), c.height, 1e-3) << c.root;
        const geometry::svg::SvgViewBox v = element->GetDocumentViewBox();
        EXPECT_NEAR(v.Width, c.viewBox.Width, 1e-3) << c.root;
        EXPECT_NEAR(v.Height, c.viewBox.Height, 1e-3) << c.root;
        EXPECT_EQ(element->GetPicture()->cullRect(), (gfx::Rect{0, 0, element->WidthInMm(), element->HeightInMm()}));
        EXPECT_EQ(element->Usage(), CraftingUsage::printing);
        EXPECT_EQ(element->Opacity(), 1.0f);
    }
}

TEST(EmbeddedSvgTest, HasSizeDefinedIsTrueWhenTheWidthGivesNoSize) {
    EXPECT_FALSE(geometry::EmbeddedSvgElement::HasSizeDefined(svgText("width=\"30mm\"")));
    EXPECT_FALSE(geometry::EmbeddedSvgElement::HasSizeDefined(svgText("width=\"300\"")));
    EXPECT_TRUE(geometry::EmbeddedSvgElement::HasSizeDefined(svgText("width=\"100%\"")));
    EXPECT_TRUE(geometry::EmbeddedSvgElement::HasSizeDefined(svgText("")));
    EXPECT_TRUE(geometry::EmbeddedSvgElement::HasSizeDefined(svgText("width=\"auto\"")));
}

TEST(EmbeddedSvgTest, TightBoundsScanThePaintedPixelsToTheMillimetre) {
    // 100 x 100 mm; only the lower right quarter is painted.
    auto element = geometry::EmbeddedSvgElement::Create(
        svgText("width=\"100mm\" height=\"100mm\" viewBox=\"0 0 10 10\"", "<rect x=\"5\" y=\"5\" width=\"5\" height=\"5\"/>"));
    ASSERT_TRUE(element);
    element->SetTransform(test::translation(1000, 2000));
    const gfx::Rect tight = *element->TightTransformedBoundingRect();
    EXPECT_NEAR(tight.left, 1050, 1.01);
    EXPECT_NEAR(tight.top, 2050, 1.01);
    EXPECT_NEAR(tight.right, 1100, 1.01);
    EXPECT_NEAR(tight.bottom, 2100, 1.01);

    // With its own total matrix the scan is used; with any other the box corners.
    EXPECT_EQ(element->BoundingRectWithStrokesEtc(gfx::Matrix::translate(1000, 2000)), tight);
    EXPECT_EQ(element->BoundingRectWithStrokesEtc(gfx::Matrix::scale(2, 3)), (gfx::Rect{0, 0, 200, 300}));

    // Nothing painted: the picture's own box, not mapped.
    auto blank = geometry::EmbeddedSvgElement::Create(svgText("width=\"40mm\" height=\"30mm\""));
    blank->SetTransform(test::translation(500, 500));
    EXPECT_EQ(blank->TightTransformedBoundingRect(), (gfx::Rect{0, 0, 40, 30}));
}

TEST(EmbeddedSvgTest, PreserveAspectRatioPlacesTheDrawingAsTheRendererDraws) {
    // A square viewBox in a 100 x 50 box: centred, 50 mm wide, unless "none".
    const struct {
        const char* ratio;
        float left, right;
        float top, bottom;
    } cases[] = {{"xMidYMid meet", 25, 75, 0, 50}, {"xMinYMid", 0, 50, 0, 50}, {"none", 0, 100, 0, 50}};
    for (const auto& c : cases) {
        auto element = geometry::EmbeddedSvgElement::Create(
            svgText(std::string("width=\"100mm\" height=\"50mm\" viewBox=\"0 0 10 10\" preserveAspectRatio=\"") + c.ratio + "\"",
                    "<rect width=\"10\" height=\"10\"/>"));
        const gfx::Rect tight = *element->TightTransformedBoundingRect();
        EXPECT_NEAR(tight.left, c.left, 1.01) << c.ratio;
        EXPECT_NEAR(tight.right, c.right, 1.01) << c.ratio;
        EXPECT_NEAR(tight.top, c.top, 1.01) << c.ratio;
        EXPECT_NEAR(tight.bottom, c.bottom, 1.01) << c.ratio;
    }
}

TEST(EmbeddedSvgTest, CloneSharesThePictureAndKeepsItsFlags) {
    auto element = geometry::EmbeddedSvgElement::Create(svgText("width=\"10mm\" height=\"10mm\"", "<circle cx=\"5\" cy=\"5\" r=\"4\"/>"));
    element->SetName("badge");
    element->SetIsSelected(true);
    element->SetOpacity(0.25f);
    element->SetContainedUsage(CraftingUsage::guide);
    auto copy = element->Clone();
    auto& clone = dynamic_cast<geometry::EmbeddedSvgElement&>(*copy);
    EXPECT_EQ(clone.GetPicture()->uniqueId(), element->GetPicture()->uniqueId());
    EXPECT_EQ(clone.SvgDocument(), element->SvgDocument());
    EXPECT_EQ(clone.Name(), "badge");
    EXPECT_TRUE(clone.IsSelected());
    EXPECT_EQ(clone.Opacity(), 0.25f);
    EXPECT_EQ(clone.Usage(), CraftingUsage::guide);
    element->SetIsHidden(true);
    EXPECT_FALSE(element->Clone()->IsSelected());
}

std::unique_ptr<ICraftingDocumentElement> roundTrip(const ICraftingElementXml& element) {
    std::ostringstream out;
    {
        KyxXmlWriter writer(out, {});
        element.Write(writer, true);
        writer.Flush();
    }
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_string(out.str().c_str())) << out.str();
    return ElementFactory::Create(xml.document_element());
}

TEST(EmbeddedSvgTest, KyxRoundTripKeepsSourceSizeUsageAndPlacement) {
    // Inserted at 300 DPI: the reopened image keeps that size.
    auto element = geometry::EmbeddedSvgElement::Create(svgText("width=\"300\" height=\"150\"", "<rect width=\"300\" height=\"150\"/>"), 300);
    element->SetTransform(CraftingMatrix{2, 0, 0, 2, 5, 6});
    element->SetName("logo & co");
    element->SetContainedUsage(CraftingUsage::guide);
    element->SetOpacity(0.3f);
    auto read = roundTrip(*element);
    auto& svgElement = dynamic_cast<geometry::EmbeddedSvgElement&>(*read);
    EXPECT_NEAR(svgElement.WidthInMm(), 25.4f, 1e-4);
    EXPECT_NEAR(svgElement.HeightInMm(), 12.7f, 1e-4);
    EXPECT_EQ(svgElement.ImageDataUri(), element->ImageDataUri());
    EXPECT_EQ(svgElement.Transform(), element->Transform());
    EXPECT_EQ(svgElement.Name(), "logo & co");
    EXPECT_EQ(svgElement.Usage(), CraftingUsage::guide);
    EXPECT_EQ(svgElement.Opacity(), 0.3f);
    EXPECT_EQ(svgElement.TightTransformedBoundingRect(), element->TightTransformedBoundingRect());
}

// Nesting as deep as the limit: a chain of groups around one square.
std::string nestedSvg(int levels) {
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\" viewBox=\"0 0 10 10\">";
    for (int i = 1; i < levels; ++i) text += "<g>";
    text += "<rect width=\"10\" height=\"10\"/>";
    for (int i = 1; i < levels; ++i) text += "</g>";
    return text + "</svg>";
}

TEST(EmbeddedSvgTest, HostileDocumentsAreRefusedOrDefused) {
    // Entities are never expanded, so a DTD that declares any is refused; one
    // that only names the SVG DTD, as many editors write, is read.
    EXPECT_FALSE(geometry::EmbeddedSvgElement::Create(
        "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x \"y\">]><svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
    EXPECT_TRUE(geometry::EmbeddedSvgElement::Create(
        "<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
    EXPECT_FALSE(geometry::EmbeddedSvgElement::Create("<html/>"));
    EXPECT_FALSE(geometry::EmbeddedSvgElement::Create("not xml"));

    // Nesting is refused beyond 256 levels, without running out of stack.
    auto deepest = geometry::EmbeddedSvgElement::Create(nestedSvg(256));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->TightTransformedBoundingRect(), (gfx::Rect{0, 0, 10, 10}));
    EXPECT_FALSE(geometry::EmbeddedSvgElement::Create(nestedSvg(257)));
    EXPECT_FALSE(geometry::EmbeddedSvgElement::Create(nestedSvg(200000)));

    // A file reference is never followed: nothing is painted.
    const std::string file = testing_support::TestDataPath().toStdString() + "/document/images/picture-100x50.png";
    auto external = geometry::EmbeddedSvgElement::Create(svgText(
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100mm\" height=\"50mm\"",
        "<image width=\"100\" height=\"50\" xlink:href=\"file://" + file + "\"/><image width=\"100\" height=\"50\" href=\"" +
            file + "\"/>"));
    ASSERT_TRUE(external);
    external->SetTransform(test::translation(7, 7));
    EXPECT_EQ(external->TightTransformedBoundingRect(), (gfx::Rect{0, 0, 100, 50}));

    // An enormous size costs a bounded bitmap; the scan still finds the drawing.
    auto huge = geometry::EmbeddedSvgElement::Create(
        svgText("width=\"100000mm\" height=\"100000mm\" viewBox=\"0 0 100 100\"", "<rect x=\"50\" width=\"50\" height=\"100\"/>"));
    ASSERT_TRUE(huge);
    const gfx::Rect tight = *huge->TightTransformedBoundingRect();
    EXPECT_NEAR(tight.left, 50000, 100);
    EXPECT_NEAR(tight.right, 100000, 100);
}

TEST(EmbeddedSvgTest, DrawsThePictureUnderTheMatrixWithGuideOpacity) {
    auto element = geometry::EmbeddedSvgElement::Create(svgText("width=\"10mm\" height=\"10mm\" viewBox=\"0 0 10 10\"",
                                                      "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/>"));
    gfx::Bitmap target = gfx::Bitmap::make(40, 40, gfx::ColorType::RGBA8888Unpremul);
    gfx::Canvas canvas(target);
    element->Draw(canvas, gfx::Matrix::makeAll(2, 0, 5, 0, 2, 5), {});
    EXPECT_EQ(target.getPixel(15, 15), gfx::colorARGB(255, 255, 0, 0));
    EXPECT_EQ(gfx::colorGetA(target.getPixel(30, 30)), 0u);

    element->SetContainedUsage(CraftingUsage::guide);
    element->SetOpacity(0.3f);
    gfx::Bitmap faint = gfx::Bitmap::make(40, 40, gfx::ColorType::RGBA8888Unpremul);
    gfx::Canvas faintCanvas(faint);
    element->Draw(faintCanvas, gfx::Matrix(), {});
    EXPECT_NEAR(gfx::colorGetA(faint.getPixel(5, 5)), 76, 1);
}

// Outermost first: the root's list, then each group's, then the element's own;
// a list that does not parse counts as none, and the product of the whole list
// is the matrix the cutting paths are drawn with.
TEST(EmbeddedSvgTest, GetTransformsListsTheAncestorsOutermostFirst) {
    using geometry::EmbeddedSvgElement;
    using K = geometry::svg::SvgTransform::Kind;
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" transform=\"scale(2)\">"
        "<g transform=\"translate(10 20) rotate(90)\"><g transform=\"nonsense(\"><g>"
        "<rect id=\"r\" transform=\"skewX(30) matrix(1 0 0 1 3 4)\"/></g></g></g><circle id=\"c\"/></svg>"));
    const auto byId = [&](const char* id) {
        return xml.find_node([id](const pugi::xml_node& n) { return std::string(n.attribute("id").as_string()) == id; });
    };
    const std::vector<geometry::svg::SvgTransform> list = EmbeddedSvgElement::GetTransforms(byId("r"));
    std::vector<K> kinds;
    for (const auto& t : list) kinds.push_back(t.Type);
    EXPECT_EQ(kinds, (std::vector<K>{K::scale, K::translate, K::rotate, K::skewX, K::matrix}));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].Values, (std::vector<float>{10, 20}));
    EXPECT_EQ(list[4].Values, (std::vector<float>{1, 0, 0, 1, 3, 4}));

    // (0,0) -> matrix (3,4) -> skewX(30) (3 + 4 tan 30, 4) -> rotate 90 (-4, 3 + 4 tan 30) -> +(10,20) -> x2.
    const gfx::Point mapped = geometry::ConvertSvgToCuttingPathExtension::ToMatrix(list).mapXY(0, 0);
    EXPECT_NEAR(mapped.x, 2 * (10 - 4), 1e-3);
    EXPECT_NEAR(mapped.y, 2 * (20 + 3 + 4 * std::tan(30 * 3.14159265 / 180)), 1e-3);

    EXPECT_EQ(EmbeddedSvgElement::GetTransforms(byId("c")).size(), 1u);
    EXPECT_TRUE(EmbeddedSvgElement::GetTransforms(pugi::xml_node()).empty());
}

} // namespace
} // namespace document
