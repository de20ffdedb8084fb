#include "KyxTestDocuments.h"

#include "core/Decimal.h"
#include "core/InvariantNumber.h"
#include "document/CraftingExtensions.h"
#include "document/KyxThumbnailHelper.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "gfx/Codec.h"
#include "gfx/PngEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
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

// A 40 x 20 picture of one colour, as a PNG file's bytes.
std::vector<std::uint8_t> pngOf(gfx::Color color) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(40, 20, gfx::ColorType::RGBA8888Premul);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) bitmap.setPixel(x, y, color);
    return gfx::PngEncoder::encode(bitmap, gfx::PngEncoderOptions::makeDefault()).value();
}

std::unique_ptr<PathElement> filled(std::unique_ptr<PathElement> path) {
    path->SetFill(CraftingDocumentRGB{30, 30, 200});
    return path;
}

std::unique_ptr<RasterImageElement> pictureOf(gfx::Color color) {
    auto picture = RasterImageElement::CreateFromImageFileBytes(pngOf(color));
    picture->SetTransform(translation(60, 0));
    return picture;
}

std::string thumbnailIn(const std::string& saved) {
    static const std::regex attribute("thumbnail-in-base64=.([^\"']*)");
    std::smatch match;
    return std::regex_search(saved, match, attribute) ? match[1].str() : std::string();
}

// What a save writes when nothing is kept from before: a copy's first save.
std::string freshSave(const ICraftingDocument& doc, bool single = false) {
    return ICraftingDocumentExtensions::SaveKYX(*doc.Clone(), single);
}

// A cut path in a moved group, a filled print path at the top and a picture.
struct Design {
    std::unique_ptr<ICraftingDocument> doc = emptyDocument();
    GroupElement* group = add(rootOf(*doc), makeGroup(translation(5, 5)));
    PathElement* inGroup = add(*group, makePath("M0 0 L40 0 L40 20 Z"));
    PathElement* top = add(rootOf(*doc), filled(makePath("M0 30 L20 50 L0 50 Z", CraftingPathType::print)));
    RasterImageElement* picture = add(rootOf(*doc), pictureOf(gfx::Color(0xff2060a0)));
};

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
        // The miter at the sharp corner reaches past the line's half width: a little margin.
        {"content rounds up to 0.1 mm", "M0 0 L12.34 0 L12.34 12.3 Z", 253, 253, "12.4", "12.3"},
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
        // From 1e27 on a float has no tenths: written whole, never in exponent form,
        // and clamped to the largest decimal the attribute holds.
        {1e27f, "1000000000000000000000000000"},
        {2.5e28f, "25000000000000000000000000000"},
        {7.9e28f, "79000000000000000000000000000"},
        {8e28f, "79228162514264337593543950335"},
        {3e37f, "79228162514264337593543950335"},
        {-3.4e38f, "-79228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Helper::ContentSizeText(c.size), c.text) << c.text;
        EXPECT_TRUE(core::Decimal::parse(Helper::ContentSizeText(c.size))) << c.text;
    }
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

// Saving keeps the thumbnail it drew while the tree stays as it was; every
// change that shows must draw it again, as a first save of the changed
// design would.
TEST(Thumbnail, SaveDrawsAgainAfterEveryChange) {
    const struct {
        const char* name;
        std::function<void(Design&)> change;
        bool shows = true; // the thumbnail differs from before
        bool single = false;
    } cases[] = {
        {"nothing", [](Design&) {}, false},
        {"path data", [](Design& d) { d.inGroup->SetPathD("M0 0 L40 0 L20 30 Z"); }},
        {"fill", [](Design& d) { d.top->SetFill(CraftingDocumentRGB{200, 0, 0}); }},
        {"group moved", [](Design& d) { d.group->SetTransform(translation(0, 40)); }},
        {"path added", [](Design& d) { add(rootOf(*d.doc), makePath("M90 90 L120 100")); }},
        {"path removed",
         [](Design& d) { std::erase_if(rootOf(*d.doc).GetChildList(), [&](const auto& e) { return e.get() == d.top; }); }},
        // The tree's text stays the same: only the picture tells the two apart.
        {"picture replaced by one of the same size",
         [](Design& d) {
             auto& children = rootOf(*d.doc).GetChildList();
             children.pop_back();
             rootOf(*d.doc).Add(pictureOf(gfx::Color(0xffe0c020)));
         }},
        {"edit undone",
         [](Design& d) {
             d.doc->MakeAddPreUndoFunction()();
             d.doc->CloneElementsBeforeMutation();
             d.doc->SetSelectedAll();
             d.doc->SetSelectedPathsFillColor(CraftingDocumentRGB{0, 200, 0});
             ICraftingDocumentExtensions::SaveKYX(*d.doc, false);
             d.doc->ApplyUndo();
         },
         false},
        {"single quotes", [](Design&) {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Design design;
        const std::string before = ICraftingDocumentExtensions::SaveKYX(*design.doc, false);
        c.change(design);
        const std::string after = ICraftingDocumentExtensions::SaveKYX(*design.doc, c.single);
        EXPECT_EQ(after, freshSave(*design.doc, c.single));
        ASSERT_FALSE(thumbnailIn(after).empty());
        EXPECT_EQ(thumbnailIn(after) != thumbnailIn(before), c.shows);
    }
}

// An opened file's thumbnail is written back as it came until the design
// changes; one that is not a whole PNG with its size is drawn afresh.
TEST(Thumbnail, FileThumbnailIsKeptUntilTheDesignChanges) {
    Design design;
    const std::string saved = ICraftingDocumentExtensions::SaveKYX(*design.doc, false);
    const std::string own = thumbnailIn(saved);
    const std::vector<std::uint8_t> other = pngOf(gfx::Color(0xff00ff00));
    const std::string otherPng = "data:image/png;base64," + Base64::Encode(other);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = saved;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string otherThumbnail = replaced(own, otherPng);
    // The same tree in other line ends: it reads the same, so the save keeps
    // the file's thumbnail and writes the tree in its own form.
    const std::string otherLineEnds = std::regex_replace(otherThumbnail, std::regex("\r\n"), "\n");
    const struct {
        const char* name;
        std::string file;
        bool kept;
        std::string keptAs = {}; // the save when not the file
    } cases[] = {
        {"another picture", otherThumbnail, true},
        {"another picture, other line ends", otherLineEnds, true, otherThumbnail},
        {"not a PNG", replaced(own, "data:image/png;base64," + Base64::Encode(std::vector<std::uint8_t>(16, 7))), false},
        {"broken base64", replaced(own, otherPng + "*"), false},
        {"another data type", replaced(own, "data:image/jpeg;base64," + Base64::Encode(other)), false},
        {"no width", replaced("thumbnail-width-in-px=", "thumbnail-breadth-in-px="), false},
        {"zero height", std::regex_replace(saved, std::regex("thumbnail-height-in-px=\"[0-9]+\""), "thumbnail-height-in-px=\"0\""), false},
        {"no content size", replaced("content-bounding-width-in-mm=", "content-bounding-breadth-in-mm="), false},
        {"content size in exponent form",
         std::regex_replace(saved, std::regex("content-bounding-width-in-mm=\"[0-9.]+\""), "content-bounding-width-in-mm=\"2e+37\""),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = emptyDocument();
        ICraftingDocumentExtensions::OpenKYX(*doc, c.file);
        const std::string unchanged = ICraftingDocumentExtensions::SaveKYX(*doc, false);
        if (c.kept)
            EXPECT_EQ(unchanged, c.keptAs.empty() ? c.file : c.keptAs);
        else
            EXPECT_EQ(unchanged, saved);
        rootOf(*doc).Add(makePath("M90 90 L120 100"));
        EXPECT_EQ(ICraftingDocumentExtensions::SaveKYX(*doc, false), freshSave(*doc));
        // The same before the first save: a path added, then also taken away again.
        auto reopened = emptyDocument();
        ICraftingDocumentExtensions::OpenKYX(*reopened, c.file);
        rootOf(*reopened).Add(makePath("M90 90 L120 100"));
        EXPECT_EQ(ICraftingDocumentExtensions::SaveKYX(*reopened, false), freshSave(*reopened));
        ICraftingDocumentExtensions::OpenKYX(*reopened, c.file);
        rootOf(*reopened).Add(makePath("M90 90 L120 100"));
        rootOf(*reopened).GetChildList().pop_back();
        EXPECT_EQ(ICraftingDocumentExtensions::SaveKYX(*reopened, false), unchanged);
    }
}

// Designs whose box has no width or height, or is scaled far beyond the
// picture: each saves with a whole thumbnail (the sanitizers end the test on
// an overflow on the way).
TEST(Thumbnail, DegenerateDesignsSaveWithAThumbnail) {
    const struct {
        const char* name;
        const char* elements;
    } cases[] = {
        {"a lone point scaled far", R"k(<g transform="matrix(7774,0,0,2,1,1)"><path d="M200 1z"/></g>)k"},
        {"a lone point", R"k(<path d="M20 10z"/>)k"},
        {"a level line", R"k(<path d="M10 10 L90 10" stroke="#000000" stroke-width="0"/>)k"},
        {"a line scaled far", R"k(<g transform="matrix(90000,0,0,90000,0,0)"><path d="M0 1 L1 1"/></g>)k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = emptyDocument();
        ICraftingDocumentExtensions::OpenKYX(
            *doc, std::string(R"(<kyx version="1" width="100mm" height="100mm">)") + c.elements + "</kyx>");
        const std::string saved = ICraftingDocumentExtensions::SaveKYX(*doc, false);
        std::istringstream stream(saved);
        const auto thumbnail = Helper::ExtractPngThumbnailFromKyxStream(stream);
        ASSERT_TRUE(thumbnail);
        EXPECT_GT(thumbnail->width, 0);
        EXPECT_EQ(decode(thumbnail->png).width(), thumbnail->width);
    }
}
