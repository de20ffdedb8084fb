#include "KyxTestDocuments.h"

#include "core/InvariantNumber.h"
#include "document/CraftingExtensions.h"
#include "document/KyxThumbnailHelper.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "gfx/Codec.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace document;
using namespace document::test;
namespace Helper = document::KyxThumbnailHelper;

namespace {

struct Rendered {
    Helper::PngResult result;
    std::map<std::string, std::string> attributes;
};

Rendered render(RootElement& root, std::pair<int, int> size = {256, 256}) {
    std::vector<Helper::ElementAndDrawable> pairs;
    for (ICraftingDocumentElement* e : CraftingExtensions::Enumerate(&root))
        if (auto* d = dynamic_cast<const ICraftingElementDrawable*>(e)) pairs.emplace_back(e, d);
    Rendered r;
    r.result = Helper::GetPngThumbnailFileBytesForElements(
        pairs, size, [&r](std::string_view n, std::string_view v) { r.attributes[std::string(n)] = v; });
    return r;
}

gfx::Image decode(const std::vector<std::uint8_t>& png) {
    const gfx::DecodeResult decoded = gfx::Codec::decode(png);
    EXPECT_TRUE(decoded.ok()) << decoded.message;
    return decoded.image;
}

gfx::Bitmap bitmapWith(int w, int h, std::initializer_list<std::pair<int, int>> opaque) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(w, h, gfx::ColorType::RGBA8888Premul);
    for (auto [x, y] : opaque) bitmap.setPixel(x, y, gfx::Color(0xff000000));
    return bitmap;
}

} // namespace

TEST(Thumbnail, SizeAndCropOfRenderedContent) {
    const struct {
        const char* name;
        const char* d;
        int width;
        int height;
        const char* contentWidth;
        const char* contentHeight;
    } cases[] = {
        {"nothing to draw", nullptr, 256, 256, "0", "0"},
        {"wide design is cropped", "M0 0 L100 0 L100 25 L0 25 Z", 254, 65, "100", "25"},
        {"content rounds up to 0.1 mm", "M0 0 L12.34 0 L12.34 12.3 Z", 256, 256, "12.4", "12.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RootElement root;
        if (c.d) add(root, makePath(c.d));
        const Rendered r = render(root);
        ASSERT_TRUE(r.result.bytes);
        // Anti-aliased outlines may spill one pixel into the margin.
        EXPECT_NEAR(r.result.width, c.width, 2);
        EXPECT_NEAR(r.result.height, c.height, 2);
        const gfx::Image image = decode(*r.result.bytes);
        EXPECT_EQ(image.width(), r.result.width);
        EXPECT_EQ(image.height(), r.result.height);
        EXPECT_EQ(r.attributes.at("content-bounding-width-in-mm"), c.contentWidth);
        EXPECT_EQ(r.attributes.at("content-bounding-height-in-mm"), c.contentHeight);
    }
}

TEST(Thumbnail, ContentSizeIsAlwaysTheRightNumber) {
    const struct {
        std::optional<float> size;
        std::string text;
    } cases[] = {
        {std::nullopt, "0"},
        {12.01f, "12.1"},
        {1e26f, "100000000000000000000000000"},
        // Beyond the exact decimal range the float is written as it is.
        {3e37f, core::formatFloat(3e37f)},
        {-3.4e38f, core::formatFloat(-3.4e38f)},
    };
    for (const auto& c : cases) EXPECT_EQ(Helper::ContentSizeText(c.size), c.text) << c.text;
}

TEST(Thumbnail, CropCoordinates) {
    const struct {
        const char* name;
        gfx::Bitmap bitmap;
        std::optional<gfx::IRect> expected;
    } cases[] = {
        {"transparent", bitmapWith(8, 6, {}), std::nullopt},
        {"content in the middle", bitmapWith(8, 6, {{2, 1}, {5, 3}}), gfx::IRect{2, 1, 5, 3}},
        {"one pixel high", bitmapWith(8, 6, {{2, 1}, {5, 1}}), std::nullopt},
        {"nothing to remove", bitmapWith(8, 6, {{0, 0}, {7, 5}}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Helper::GetCropCoordinates(c.bitmap), c.expected);
    }
}

TEST(Thumbnail, PngBytesKeepOnePixelBorderAndFallBackToWholePicture) {
    const gfx::Bitmap bitmap = bitmapWith(8, 6, {{2, 1}, {5, 3}});
    const struct {
        const char* name;
        std::optional<gfx::IRect> crop;
        int width;
        int height;
    } cases[] = {
        {"crop with border", gfx::IRect{2, 1, 5, 3}, 6, 5},
        {"border clipped at the edges", gfx::IRect{0, 0, 7, 4}, 8, 6},
        {"crop outside the picture retries whole", gfx::IRect{20, 20, 30, 30}, 8, 6},
        {"no crop", std::nullopt, 8, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = -1;
        int height = -1;
        const auto png = Helper::GetPngBytes(bitmap, c.crop, width, height, Helper::MakePngFastEncoder());
        ASSERT_TRUE(png);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(decode(*png).width(), c.width);
    }
    int width = -1;
    int height = -1;
    EXPECT_FALSE(Helper::GetPngBytes(gfx::Bitmap(), std::nullopt, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST(Thumbnail, ExtractedFromSavedFileWithoutOpeningIt) {
    auto doc = emptyDocument();
    add(rootOf(*doc), makePath("M0 0 L100 0 L100 25 L0 25 Z"));
    const std::string saved = ICraftingDocumentExtensions::SaveKYX(*doc, false);
    // Only the root start tag is read: what follows need not even be XML.
    std::istringstream stream(saved.substr(0, saved.find('>') + 1) + "\x01 not xml");
    const auto thumbnail = Helper::ExtractPngThumbnailFromKyxStream(stream);
    ASSERT_TRUE(thumbnail);
    EXPECT_NEAR(thumbnail->width, 254, 2);
    EXPECT_NEAR(thumbnail->height, 65, 2);
    EXPECT_EQ(decode(thumbnail->png).width(), thumbnail->width);
}

TEST(Thumbnail, ExtractionFailuresGiveNothing) {
    const std::string png = "data:image/png;base64,iVBORw0KGgo=";
    const std::string attrs = "thumbnail-width-in-px='2' thumbnail-height-in-px='3'";
    const auto entity = [](const std::string& value) { return "<!DOCTYPE kyx [<!ENTITY w '" + value + "'>]>"; };
    const struct {
        const char* name;
        std::string text;
        bool found;
    } cases[] = {
        {"stored thumbnail", "<kyx thumbnail-in-base64='" + png + "' " + attrs + "/>", true},
        {"internal entity within the cap", entity(png) + "<kyx thumbnail-in-base64='&w;' " + attrs + ">", true},
        {"entity expansion over the cap",
         entity(std::string(600, 'A')) + "<kyx a='&w;&w;' thumbnail-in-base64='" + png + "' " + attrs + "/>", false},
        {"external entity", "<!DOCTYPE kyx [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><kyx a='&x;' " + attrs + "/>", false},
        {"no thumbnail (encoder failed)", "<kyx " + attrs + "/>", false},
        {"not a png data uri", "<kyx thumbnail-in-base64='data:image/jpeg;base64,AAAA' " + attrs + "/>", false},
        {"bad base64", "<kyx thumbnail-in-base64='data:image/png;base64,A*AA' " + attrs + "/>", false},
        {"bad width", "<kyx thumbnail-in-base64='" + png + "' thumbnail-width-in-px='2.5' thumbnail-height-in-px='3'/>", false},
        {"another root", "<svg thumbnail-in-base64='" + png + "' " + attrs + "/>", false},
        {"binary", std::string("\x89PNG\r\n", 6), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream stream(c.text);
        const auto thumbnail = Helper::ExtractPngThumbnailFromKyxStream(stream);
        EXPECT_EQ(thumbnail.has_value(), c.found);
        if (thumbnail) {
            EXPECT_EQ(thumbnail->width, 2);
            EXPECT_EQ(thumbnail->height, 3);
            EXPECT_EQ(thumbnail->png.size(), 8u);
        }
    }
}
