// SVG pictures that Qt's SVG reader would take seconds or minutes over are
// refused on insertion and kept as placeholders in a design that is opened.
#include "KyxTestDocuments.h"

#include "document/CraftingExtensions.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "geometry/svg/SvgCosts.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <span>
#include <string>
#include "TestPaths.h"

namespace {

namespace slowext = document::ICraftingDocumentExtensions;

const std::string kSlowSvgHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
    "height=\"50\" viewBox=\"0 0 100 50\">";

std::string gradientStops(int n) {
    std::string svg = kSlowSvgHead + "<defs><linearGradient id=\"g\">";
    for (int i = 0; i < n; ++i) svg += "<stop offset=\"" + std::to_string(double(i) / n) + "\" stop-color=\"#0a0b0c\"/>";
    return svg + "</linearGradient></defs><rect width=\"100\" height=\"50\" fill=\"url(#g)\"/></svg>";
}

// Each <use> draws the one before it.
std::string useChain(int n) {
    std::string svg = kSlowSvgHead + "<rect id=\"u0\" width=\"1\" height=\"1\" fill=\"red\"/>";
    for (int i = 1; i < n; ++i)
        svg += "<use id=\"u" + std::to_string(i) + "\" xlink:href=\"#u" + std::to_string(i - 1) + "\"/>";
    return svg + "</svg>";
}

// Groups of ten uses of the group before: shallow, but each level draws ten times the last.
std::string useFan(int levels) {
    std::string svg = kSlowSvgHead + "<defs><g id=\"l0\">";
    for (int i = 0; i < 100; ++i) svg += "<rect width=\"1\" height=\"1\"/>";
    svg += "</g>";
    for (int level = 1; level <= levels; ++level) {
        svg += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i) svg += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>";
        svg += "</g>";
    }
    return svg + "</defs><use xlink:href=\"#l" + std::to_string(levels) + "\"/></svg>";
}

std::string styleRules(int n) {
    std::string svg = kSlowSvgHead + "<style>";
    for (int i = 0; i < n; ++i) svg += ".c" + std::to_string(i) + " { fill: #102030; }\n";
    svg += "</style>";
    for (int i = 0; i < n; ++i)
        svg += "<rect class=\"c" + std::to_string(i) + "\" x=\"" + std::to_string(i % 100) + "\" width=\"1\" height=\"1\"/>";
    return svg + "</svg>";
}

std::string pathSegments(int n, bool polyline) {
    std::string points;
    for (int i = 1; i <= n; ++i) points += " " + std::to_string(i * 37 % 100) + " " + std::to_string(i * 53 % 50);
    if (polyline) return kSlowSvgHead + "<polyline fill=\"none\" stroke=\"black\" points=\"0 0" + points + "\"/></svg>";
    return kSlowSvgHead + "<path fill=\"none\" stroke=\"black\" stroke-width=\"0.5\" d=\"M0 0 L" + points + "\"/></svg>";
}

// A picture as a drawing program writes one: thousands of elements, a few
// gradients, rules and reused symbols, long traced outlines.
std::string everydayPicture() {
    std::string svg = kSlowSvgHead + "<style>";
    for (int i = 0; i < 40; ++i) svg += ".s" + std::to_string(i) + " { fill: #334455; stroke: none; }\n";
    svg += "</style><defs><radialGradient id=\"r\">";
    for (int i = 0; i < 64; ++i) svg += "<stop offset=\"" + std::to_string(i / 64.0) + "\" stop-color=\"#abcdef\"/>";
    svg += "</radialGradient><g id=\"leaf\"><circle r=\"1\"/><circle cx=\"1\" r=\"1\"/></g>"
           "<g id=\"twig\"><use xlink:href=\"#leaf\"/><use xlink:href=\"#leaf\" x=\"2\"/></g></defs>";
    for (int i = 0; i < 3000; ++i)
        svg += "<rect class=\"s" + std::to_string(i % 40) + "\" x=\"" + std::to_string(i % 100) + "\" y=\"" +
               std::to_string(i / 100) + "\" width=\"0.5\" height=\"0.5\" fill=\"url(#r)\"/>";
    for (int i = 0; i < 200; ++i) svg += "<use xlink:href=\"#twig\" x=\"" + std::to_string(i % 100) + "\"/>";
    std::string outline = "M0 0";
    for (int i = 0; i < 20000; ++i) outline += " c0.01 0.02 0.03 0.01 0.004 0.002";
    return svg + "<path d=\"" + outline + "z\"/></svg>";
}

std::string designWith(const std::string& svg) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(svg.data());
    return "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
           "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
           "<path d=\"M0 0 L10 10\" crafting-type=\"cut\"/>"
           "<image width=\"100\" height=\"50\" type=\"printing\" opacity=\"1\" name=\"Slow one\" "
           "xlink:href=\"data:image/svg+xml;base64," +
           document::Base64::Encode(std::span(bytes, svg.size())) + "\"/></kyx>";
}

struct SlowPicture {
    const char* what;
    std::string svg;
    std::string holds;
};

std::vector<SlowPicture> slowPictures() {
    return {
        {"gradient stops", gradientStops(20'000), "a gradient of 20,000 stops (at most 10,000)"},
        {"use chain", useChain(3'000), "<use> elements that draw one another 2,999 deep (at most 1,000)"},
        {"use chain past the drawn cap", useChain(4'000),
         "<use> elements that draw one another at least 3,161 deep (at most 1,000)"},
        {"use fan", useFan(5), "<use> elements that draw more than 5,000,000 elements"},
        {"style rules", styleRules(4'000),
         "4,000 style rules over 4,002 elements (at most 10,000,000 rules times elements)"},
        {"path segments", pathSegments(60'000, false), "a path of 60,001 segments (at most 50,000)"},
        {"polyline points", pathSegments(60'000, true), "a path of 60,001 segments (at most 50,000)"},
    };
}

std::string slowMessage(const std::string& holds) {
    return "The SVG picture holds " + holds + ", which would take too long to draw.";
}

TEST(SlowPicturesTest, InsertingRefusesThemSayingWhy) {
    for (const SlowPicture& slow : slowPictures()) {
        std::string whyNot;
        bool tooSlow = false;
        EXPECT_EQ(geometry::EmbeddedSvgElement::Create(slow.svg, std::nullopt, &whyNot, &tooSlow), nullptr) << slow.what;
        EXPECT_EQ(whyNot, slowMessage(slow.holds)) << slow.what;
        EXPECT_TRUE(tooSlow) << slow.what;
    }
}

TEST(SlowPicturesTest, AnOpenedDesignKeepsThemAsPlaceholdersAndSavesTheirDataUnchanged) {
    for (const SlowPicture& slow : slowPictures()) {
        const std::string text = designWith(slow.svg);
        auto doc = document::test::emptyDocument(1, 1);
        ASSERT_NO_THROW(slowext::OpenKYX(*doc, text)) << slow.what;
        const auto children = doc->RootElement()->Children();
        ASSERT_EQ(children.size(), 2u) << slow.what;
        const auto* picture = dynamic_cast<const geometry::EmbeddedSvgElement*>(children[1].get());
        ASSERT_NE(picture, nullptr) << slow.what;
        EXPECT_EQ(picture->PlaceholderReason(), slowMessage(slow.holds)) << slow.what;
        EXPECT_EQ(picture->SvgDocument(), nullptr) << slow.what;
        EXPECT_EQ(picture->WidthInMm(), 100) << slow.what;
        EXPECT_EQ(picture->HeightInMm(), 50) << slow.what;
        ASSERT_TRUE(picture->GetPicture()) << slow.what;
        EXPECT_EQ(picture->GetPicture()->cullRect(), (gfx::Rect{0, 0, 100, 50})) << slow.what;
        const std::string saved = slowext::SaveKYX(*doc, false);
        const std::size_t data = text.find("data:image/svg+xml;base64,");
        const std::string uri = text.substr(data, text.find('"', data) - data);
        EXPECT_NE(saved.find(uri), std::string::npos) << slow.what;
    }
}

TEST(SlowPicturesTest, EverydayPicturesAndTheFixturesStillDraw) {
    const std::string everyday = everydayPicture();
    EXPECT_EQ(geometry::svg::TooSlowToDraw(geometry::svg::SvgDocument::FromSource(
                  std::span(reinterpret_cast<const std::uint8_t*>(everyday.data()), everyday.size()))->Root()),
              std::nullopt);
    auto doc = document::test::emptyDocument(1, 1);
    ASSERT_NO_THROW(slowext::OpenKYX(*doc, designWith(everyday)));
    const auto* picture = dynamic_cast<const geometry::EmbeddedSvgElement*>(doc->RootElement()->Children()[1].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PlaceholderReason(), "");
    EXPECT_NE(picture->SvgDocument(), nullptr);

    // Every SVG of ours that reads today, as a file or inside a design, is none of them.
    QDirIterator files(testing_support::TestDataPath(), {QStringLiteral("*.svg"), QStringLiteral("*.kyx")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int looked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (file.fileName().endsWith(QLatin1String(".svg"))) {
            const geometry::svg::SvgReadResult read = geometry::svg::SvgDocument::Read(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
            EXPECT_FALSE(read.tooSlow) << file.fileName().toStdString() << ": " << read.error;
            ++looked;
            continue;
        }
        auto design = document::test::emptyDocument(1, 1);
        try {
            slowext::OpenKYX(*design, bytes.toStdString());
        } catch (const std::exception&) {
            continue; // the damaged ones of other tests
        }
        for (document::ICraftingDocumentElement* element :
             document::CraftingExtensions::Enumerate(design->RootElement())) {
            if (const auto* svg = dynamic_cast<const geometry::EmbeddedSvgElement*>(element)) {
                EXPECT_EQ(svg->PlaceholderReason(), "") << file.fileName().toStdString();
                ++looked;
            }
        }
    }
    EXPECT_GT(looked, 10);
}

TEST(SlowPicturesTest, PathSegmentsAreCountedAsTheCommandsTakeTheirNumbers) {
    const struct {
        const char* d;
        std::size_t segments;
    } cases[] = {
        {"M0 0 L1 1 2 2", 3},
        {"M0,0h10v10h-10z", 5},
        {"m1-2.5e-3.5.5c1 2 3 4 5 6 1 2 3 4 5 6", 4},
        {"M0 0a1 1 0 0010 10A1 1 0 1 1 5 5", 3},
        {"M0 0 Q1 1 2 2 T4 4 S1 1 2 2", 4},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(geometry::svg::CountPathSegments(c.d), c.segments) << c.d;
}

} // namespace
