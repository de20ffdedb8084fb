#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ElementFactory.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include "TestPaths.h"

namespace document {
namespace {

std::string fixture(const char* name) {
    std::ifstream in(testing_support::TestDataPath().toStdString() + "/document/images/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RasterImageTest : public ::testing::Test {
protected:
    ICraftingDocumentElement* insert(CraftingDocument& target, const char* name, std::optional<std::string> objectName = {}) {
        std::istringstream file(fixture(name));
        target.InsertPngOrJpg(file, objectName);
        return target.SelectedObjects().toVector().at(0);
    }
    static RasterImageElement& raster(ICraftingDocumentElement* element) { return dynamic_cast<RasterImageElement&>(*element); }
};

TEST_F(RasterImageTest, InsertedPicturesFitNinetyPercentOfTheCanvasAndAreCentred) {
    const struct {
        const char* file;
        float canvasWidth, canvasHeight;
        gfx::Rect expected;
        float expectedCanvasWidth, expectedCanvasHeight;
    } cases[] = {
        {"picture-4000x3000.png", 300, 300, {15, 48.75f, 285, 251.25f}, 300, 300},
        {"picture-100x50.png", 300, 300, {100, 125, 200, 175}, 300, 300},
        {"picture-100x50.jpg", 0, 0, {10, 10, 110, 60}, 120, 70},
    };
    for (const auto& c : cases) {
        CraftingDocument doc;
        doc.SetupEmptyDocument(c.canvasWidth, c.canvasHeight);
        ICraftingDocumentElement* image = insert(doc, c.file, std::string("photo"));
        const gfx::Rect bounds = *raster(image).TightTransformedBoundingRect();
        EXPECT_NEAR(bounds.left, c.expected.left, 1e-3) << c.file;
        EXPECT_NEAR(bounds.top, c.expected.top, 1e-3) << c.file;
        EXPECT_NEAR(bounds.right, c.expected.right, 1e-3) << c.file;
        EXPECT_NEAR(bounds.bottom, c.expected.bottom, 1e-3) << c.file;
        EXPECT_EQ(doc.WidthInMm(), c.expectedCanvasWidth);
        EXPECT_EQ(doc.HeightInMm(), c.expectedCanvasHeight);
        EXPECT_EQ(image->Name(), "photo");
    }
}

TEST_F(RasterImageTest, LabelFollowsThePngSignatureAndShortFilesAreRefused) {
    const struct {
        const char* file;
        std::string_view label;
    } cases[] = {{"picture-100x50.png", "data:image/png;base64,"}, {"picture-100x50.jpg", "data:image/jpeg;base64,"}};
    for (const auto& c : cases) {
        const std::string bytes = fixture(c.file);
        auto image = RasterImageElement::CreateFromImageFileBytes(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->ImageHeader(), c.label);
        EXPECT_EQ(image->WidthPx(), 100);
        EXPECT_EQ(image->HeightPx(), 50);
        EXPECT_EQ(image->Opacity(), 1.0f);
        EXPECT_EQ(image->Usage(), CraftingUsage::printing);
    }
    CraftingDocument doc;
    doc.SetupEmptyDocument(100, 100);
    for (const std::string& bytes : {std::string("\x89PNG\r\n\x1a"), std::string(), fixture("picture-100x50.png").substr(0, 60)}) {
        std::istringstream file(bytes);
        EXPECT_THROW(doc.InsertPngOrJpg(file, std::nullopt), CraftingDocumentOpenSaveException);
        std::istringstream again(bytes);
        EXPECT_THROW(doc.SetPngOrJpgSizes(again), CraftingDocumentOpenSaveException);
    }
    EXPECT_TRUE(CraftingDocument::GetGroupElements(doc.RootElement()).empty());
}

TEST_F(RasterImageTest, SetPngOrJpgSizesSizesOnlyAnEmptyCanvas) {
    CraftingDocument doc;
    std::istringstream file(fixture("picture-100x50.png"));
    doc.SetPngOrJpgSizes(file);
    EXPECT_EQ(doc.WidthInMm(), 120);
    EXPECT_EQ(doc.HeightInMm(), 70);
    EXPECT_TRUE(CraftingDocument::GetGroupElements(doc.RootElement()).empty());
    std::istringstream again(fixture("picture-4000x3000.png"));
    doc.SetPngOrJpgSizes(again);
    EXPECT_EQ(doc.WidthInMm(), 120);
}

TEST_F(RasterImageTest, EditReplacesThePictureButKeepsTheLabel) {
    CraftingDocument doc;
    doc.SetupEmptyDocument(300, 300);
    ICraftingDocumentElement* image = insert(doc, "picture-100x50.png");
    const std::optional<CraftingMatrix> transform = image->Transform();
    std::istringstream jpeg(fixture("dot-8x8.png"));
    doc.EditPngOrJpg(jpeg, std::nullopt);
    EXPECT_EQ(raster(image).ImageHeader(), "data:image/png;base64,");
    EXPECT_EQ(raster(image).WidthPx(), 8);
    EXPECT_EQ(image->Transform(), transform);

    std::istringstream broken("nope");
    EXPECT_THROW(doc.EditPngOrJpg(broken, std::nullopt), CraftingDocumentOpenSaveException);
    image->SetIsSelected(false);
    std::istringstream brokenAgain("nope");
    EXPECT_NO_THROW(doc.EditPngOrJpg(brokenAgain, std::nullopt));
}

TEST_F(RasterImageTest, NameUsageAndGuideOpacityOfTheSelectedImages) {
    CraftingDocument doc;
    doc.SetupEmptyDocument(300, 300);
    ICraftingDocumentElement* photo = insert(doc, "picture-100x50.png", std::string("photo"));
    auto& root = dynamic_cast<RootElement&>(*doc.RootElement()); // inserting replaced the root
    auto* svg = test::add(root, geometry::EmbeddedSvgElement::Create("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5mm\" height=\"5mm\"/>"));
    auto* path = test::add(root, test::makePath("M0 0 L1 1"));
    svg->SetName("vector");
    path->SetIsSelected(true);

    EXPECT_EQ(doc.GetSelectedImageName(), "photo");
    EXPECT_EQ(doc.GetSelectedImagesGuideOpacity(), std::make_pair(PathPropertyState::unknown, 0.0f));
    svg->SetIsSelected(true);
    EXPECT_EQ(doc.GetSelectedImageName(), "");
    EXPECT_EQ(doc.GetSelectedImageElementsType(), std::make_pair(PathPropertyState::on, std::optional(CraftingUsage::printing)));

    EXPECT_TRUE(doc.SetSelectedImageElementsType(CraftingUsage::guide));
    EXPECT_FALSE(doc.SetSelectedImageElementsType(CraftingUsage::guide));
    EXPECT_FALSE(doc.SetSelectedImageElementsType(CraftingUsage::cutting));
    EXPECT_EQ(doc.GetSelectedImagesGuideOpacity(), std::make_pair(PathPropertyState::on, 0.5f));
    svg->SetOpacity(0.3f);
    EXPECT_EQ(doc.GetSelectedImagesGuideOpacity(), std::make_pair(PathPropertyState::mixed, 0.4f));
    EXPECT_TRUE(doc.SetSelectedImagesGuideOpacity(0.3f));
    EXPECT_FALSE(doc.SetSelectedImagesGuideOpacity(0.3f));
    EXPECT_EQ(dynamic_cast<ICraftingDocumentImageElement&>(*photo).Opacity(), 0.3f);

    dynamic_cast<ICraftingDocumentImageElement&>(*photo).SetContainedUsage(CraftingUsage::printing);
    EXPECT_EQ(doc.GetSelectedImageElementsType(), std::make_pair(PathPropertyState::mixed, std::optional(CraftingUsage::printing)));
    EXPECT_TRUE(doc.SetSelectedImageElementsType(CraftingUsage::printing));
    EXPECT_EQ(svg->Opacity(), 0.3f); // kept in memory

    EXPECT_TRUE(doc.SetSelectedImagesName("both"));
    EXPECT_FALSE(doc.SetSelectedImagesName("both"));
    EXPECT_EQ(svg->Name(), "both");
    EXPECT_FALSE(path->Name());
}

TEST_F(RasterImageTest, KyxRoundTripKeepsTheFileAndReadsOpacityOnlyForGuides) {
    const std::string bytes = fixture("picture-100x50.jpg");
    auto image = RasterImageElement::CreateFromImageFileBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    image->SetTransform(CraftingMatrix{0.5f, 0, 0, 0.5f, 3, 4});
    image->SetContainedUsage(CraftingUsage::guide);
    image->SetOpacity(0.5f);
    std::ostringstream out;
    {
        KyxXmlWriter writer(out, {});
        image->Write(writer, true);
        writer.Flush();
    }
    const struct {
        const char* type;
        float opacity;
        CraftingUsage usage;
    } cases[] = {{"guide", 0.5f, CraftingUsage::guide}, {"printing", 1.0f, CraftingUsage::printing},
                 {"Guide", 0.5f, CraftingUsage::cutting}, {"2", 0.5f, CraftingUsage::guide}};
    for (const auto& c : cases) {
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(out.str().c_str()));
        xml.document_element().attribute("type").set_value(c.type);
        auto read = ElementFactory::Create(xml.document_element());
        auto& copy = dynamic_cast<RasterImageElement&>(*read);
        EXPECT_EQ(copy.ImageDataUri(), image->ImageDataUri());
        EXPECT_EQ(copy.Transform(), image->Transform());
        EXPECT_EQ(copy.Usage(), c.usage) << c.type;
        EXPECT_EQ(copy.Opacity(), c.opacity) << c.type;
        EXPECT_EQ(copy.Image().width(), 100);
    }
    pugi::xml_document bad;
    ASSERT_TRUE(bad.load_string("<image width=\"1\" height=\"1\" xlink:href=\"data:image/png;base64,AAAA\"/>"));
    EXPECT_THROW(ElementFactory::Create(bad.document_element()), CraftingDocumentOpenSaveException);
}

// Opening reads only the picture's header; the pixels are decoded at first
// use, which raises what the open used to raise for data that does not decode.
// Such a picture draws as nothing (a drawing never throws); saving keeps its
// data as it was, without a thumbnail.
TEST_F(RasterImageTest, PicturesOfAKyxFileDecodeAtFirstUse) {
    const std::string png = fixture("picture-100x50.png");
    std::string brokenBody = png;
    brokenBody[160] = char(brokenBody[160] ^ 0x55); // inside the image data: its checksum fails
    const auto base64 = [](const std::string& bytes) {
        return Base64::Encode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    };
    const std::string badImage = "Bad image data:image/???? href data";
    const std::string badData(KyxReadErrors::kBadDataFormat);
    const struct {
        const char* name;
        std::string data;
        std::string openError;     // empty: opens
        std::string firstUseError; // empty: draws
        bool nestedFormatError = false;
    } cases[] = {
        {"good", base64(png), "", ""},
        {"broken pixel data", base64(brokenBody), "", badImage},
        {"bad base64 after the header", base64(png + std::string(100000, '\0')) + "@@@@", "", badData, true},
        {"no picture", base64("not a picture, just some text"),
         "Picture 1 of the design is of a type that is not known: it is neither PNG nor JPEG.", ""},
        {"cut inside the header", base64(fixture("picture-100x50.jpg").substr(0, 100)), badImage, ""},
        {"bad base64 in the header", "iVBO@@@@", badData, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "<kyx version='1.0' width='300mm' height='200mm'><image width='100' height='50' "
                                 "xlink:href='data:image/png;base64," + c.data + "'/></kyx>";
        auto doc = CraftingDocument::Create();
        const auto failure = [](const std::function<void()>& action) {
            try {
                action();
            } catch (const CraftingDocumentOpenSaveException& e) {
                bool nested = false;
                try {
                    std::rethrow_if_nested(e);
                } catch (const KyxFormatException&) {
                    nested = true;
                }
                return std::make_pair(std::string(e.what()), nested);
            }
            return std::make_pair(std::string(), false);
        };
        const auto opened = failure([&] { ICraftingDocumentExtensions::OpenKYX(*doc, text); });
        EXPECT_EQ(opened.first, c.openError);
        if (!c.openError.empty()) {
            EXPECT_EQ(opened.second, c.nestedFormatError);
            continue;
        }
        const auto& image = dynamic_cast<const RasterImageElement&>(*doc->RootElement()->Children()[0]);
        EXPECT_EQ(image.ImageData(), c.data);
        for (int use = 0; use < 2; ++use) {
            // Drawn at 1 px a pixel, first and again: painted where it decodes.
            gfx::Bitmap bitmap = gfx::Bitmap::make(120, 60, gfx::ColorType::ARGB32Premul);
            gfx::Canvas canvas(bitmap);
            EXPECT_NO_THROW(image.Draw(canvas, gfx::Matrix(), geometry::CanvasDrawParams()));
            EXPECT_EQ(gfx::colorGetA(bitmap.getPixel(50, 25)), c.firstUseError.empty() ? 255u : 0u) << "use " << use;
            const auto used = failure([&] { EXPECT_EQ(image.Image().width(), 100); });
            EXPECT_EQ(used, std::make_pair(c.firstUseError, c.nestedFormatError)) << "use " << use;
        }
        const std::string saved = ICraftingDocumentExtensions::SaveKYX(*doc, false);
        EXPECT_NE(saved.find("data:image/png;base64," + c.data + "\""), std::string::npos);
        EXPECT_EQ(saved.find("thumbnail-in-base64") == std::string::npos, !c.firstUseError.empty());
    }
}

// A picture of a type that is not known is named by its name and its place.
TEST_F(RasterImageTest, APictureOfAnUnknownTypeIsNamed) {
    const std::string gif = Base64::Encode({reinterpret_cast<const std::uint8_t*>("GIF89a\1\0\1\0"), 10});
    const std::string png = fixture("picture-100x50.png");
    const std::string text = "<kyx version='1.0' width='300mm' height='200mm'><g><image width='1' height='1' "
                             "xlink:href='data:image/png;base64," + Base64::Encode({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}) +
                             "'/></g><image name='Logo' width='1' height='1' xlink:href='data:image/png;base64," + gif +
                             "'/></kyx>";
    auto doc = CraftingDocument::Create();
    try {
        ICraftingDocumentExtensions::OpenKYX(*doc, text);
        ADD_FAILURE() << "opened";
    } catch (const CraftingDocumentOpenSaveException& e) {
        EXPECT_STREQ(e.what(), "The picture \"Logo\" (picture 2 of the design) is of a type that is not known: it is "
                               "neither PNG nor JPEG.");
    }
}

// A picture's data is what the parser reads from the attribute, also when
// the file writes it with line breaks or character references; saving writes
// that data back as any other value, and it opens to the same data again.
TEST_F(RasterImageTest, PictureDataReadsAsTheAttributeValueInEveryForm) {
    const std::string png = fixture("picture-100x50.png");
    const std::string data = Base64::Encode({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    const std::string head = data.substr(0, 40);
    const std::string tail = data.substr(40);
    const struct {
        const char* name;
        std::string written;
        std::string read;
    } cases[] = {
        {"as it is", data, data},
        {"a line break", head + "\n" + tail, head + " " + tail},
        {"a character reference", head + "&#xA;" + tail, head + "\n" + tail},
        {"a reference at the end", data + "&#x20;", data + " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char quote : {'"', '\''}) {
            const std::string q(1, quote);
            const std::string text = "<kyx version=" + q + "1.0" + q + " width='300mm' height='200mm'><image width='100' "
                                     "height='50' xlink:href=" + q + "data:image/png;base64," + c.written + q + "/></kyx>";
            auto doc = CraftingDocument::Create();
            ICraftingDocumentExtensions::OpenKYX(*doc, text);
            const auto& image = dynamic_cast<const RasterImageElement&>(*doc->RootElement()->Children()[0]);
            EXPECT_EQ(image.ImageData(), c.read);
            EXPECT_EQ(image.Image().width(), 100);
            auto reopened = CraftingDocument::Create();
            ICraftingDocumentExtensions::OpenKYX(*reopened, ICraftingDocumentExtensions::SaveKYX(*doc, false));
            EXPECT_EQ(dynamic_cast<const RasterImageElement&>(*reopened->RootElement()->Children()[0]).ImageData(), c.read);
        }
    }
}

} // namespace
} // namespace document
