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

#include <zlib.h>

#include <functional>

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
        {"use chain", useChain(1'200), "<use> elements that draw one another 1,199 deep (at most 1,000)"},
        {"use chain past the drawn cap", useChain(4'000),
         "<use> elements that draw one another at least 1,411 deep (at most 1,000)"},
        {"use fan", useFan(5), "<use> elements that draw more than 1,000,000 elements"},
        {"style rules", styleRules(4'000),
         "style rules of 4,000 selectors and 4,000 declarations over 4,000 elements (at most 10,000,000 selectors "
         "and declarations times elements)"},
        {"path segments", pathSegments(60'000, false), "paths of 60,000 segments in all (at most 50,000)"},
        {"polyline points", pathSegments(60'000, true), "paths of 60,000 segments in all (at most 50,000)"},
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
        {"M0 0 L1 1 2 2", 2},
        {"M0,0h10v10h-10z", 4},
        {"m1-2.5e-3.5.5c1 2 3 4 5 6 1 2 3 4 5 6", 3},
        {"M0 0a1 1 0 0010 10A1 1 0 1 1 5 5", 2},
        {"M0 0 Q1 1 2 2 T4 4 S1 1 2 2", 3},
        {"M0 0 L1 1 M5 5 6 6 7 7", 3},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(geometry::svg::CountPathSegments(c.d), c.segments) << c.d;
}

} // namespace

namespace {

std::string costSvg(const std::string& body) { return kSlowSvgHead + body + "</svg>"; }

std::string costRects(int n, const std::string& cls) {
    std::string rects;
    for (int i = 0; i < n; ++i) rects += "<rect class=\"" + cls + "\" width=\"1\" height=\"1\"/>";
    return rects;
}

std::string costBase64(const std::string& bytes) {
    return document::Base64::Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string costGzip(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string packed(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string costImage(const std::string& url) {
    return "<image width=\"100\" height=\"50\" xlink:href=\"" + url + "\"/>";
}

std::string costStops(int n) {
    std::string stops = "<defs><linearGradient id=\"g\">";
    for (int i = 0; i < n; ++i) stops += "<stop offset=\"" + std::to_string(double(i) / n) + "\" stop-color=\"#102030\"/>";
    return stops + "</linearGradient></defs><rect width=\"100\" height=\"50\" fill=\"url(#g)\"/>";
}

std::string costXmlIdChain(int n) {
    std::string chain = "<rect xml:id=\"u0\" width=\"1\" height=\"1\" fill=\"red\"/>";
    for (int i = 1; i < n; ++i)
        chain += "<use xml:id=\"u" + std::to_string(i) + "\" xlink:href=\"#u" + std::to_string(i - 1) + "\"/>";
    return chain;
}

std::string costLines(int paths, int segments) {
    std::string d = "M0 0";
    for (int i = 1; i <= segments; ++i) d += " L" + std::to_string(i * 37 % 100) + " " + std::to_string(i * 53 % 50);
    std::string all;
    for (int i = 0; i < paths; ++i) all += "<path fill=\"none\" stroke=\"black\" d=\"" + d + "\"/>";
    return all;
}

} // namespace

// Each kind of picture Qt's reader takes too long over, counted over the
// whole picture: at the limit it passes, one step above it is refused saying
// exactly what it holds. The limits are lowered so the pictures stay small.
TEST(SlowPicturesTest, CountsAreTotalsOverTheWholePictureAndSaidExactly) {
    using Limits = geometry::svg::SvgCostLimits;
    const auto with = [](auto set) {
        Limits limits;
        set(limits);
        return limits;
    };
    const Limits styles = with([](Limits& l) { l.styleMatches = 1'000; });
    const Limits segments = with([](Limits& l) { l.pathSegments = 1'000; });
    const Limits dashes = with([](Limits& l) { l.dashes = 1'000; });
    const Limits stops = with([](Limits& l) { l.gradientStops = 100; });
    const Limits uses = with([](Limits& l) { l.useDepth = 100; });
    const Limits elements = with([](Limits& l) { l.elements = 1'000; });
    const Limits nesting = with([](Limits& l) { l.nestedPictures = 1; });
    const Limits nestedBytes = with([](Limits& l) { l.nestedPictureBytes = 2u << 20; });

    const auto declarations = [](int n) {
        std::string rule = "rect{";
        for (int i = 0; i < n; ++i) rule += "fill:#f00;";
        return costSvg("<style>" + rule + "}</style>" + costRects(10, "a"));
    };
    const auto selectors = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? ",.c" : ".c") + std::to_string(i);
        return costSvg("<style>" + list + "{fill:red;}</style>" + costRects(20, "c0"));
    };
    // Dash arrays of 1-unit entries along one 100-unit line.
    const auto dashArray = [](int entries) {
        std::string array = "1";
        for (int i = 1; i < entries; ++i) array += " 1";
        return costSvg("<path fill=\"none\" stroke=\"black\" stroke-dasharray=\"" + array + "\" d=\"M0 0 H100\"/>");
    };
    // An odd array is drawn twice over: "0.5" is a dash and a gap a unit, along the
    // rectangle's outline (the dash and the stroke inherited from the group).
    const auto shortDash = [](double length) {
        return costSvg("<g stroke=\"black\" style=\"stroke-dasharray: 0.5\"><rect width=\"" + std::to_string(length) +
                       "\" height=\"25\"/></g>");
    };
    const auto svgInImage = [](int n) {
        return costSvg(costImage("data:image/svg+xml;base64," + costBase64(costSvg(costStops(n)))));
    };
    const auto percentInImage = [](int n) {
        std::string inner = costSvg(costStops(n));
        std::string encoded;
        for (const char ch : inner)
            encoded += ch == '<' ? std::string("%3C") : ch == '>' ? std::string("%3E") : ch == '"' ? "%22" : std::string(1, ch);
        return costSvg(costImage("data:image/svg+xml," + encoded));
    };
    // Qt reads Base64 past the characters that are not of it, and a picture by its content, whatever its label.
    const auto spacedPngLabel = [](int n) {
        std::string data = costBase64(costSvg(costStops(n)));
        for (std::size_t at = 76; at < data.size(); at += 77) data.insert(at, " ");
        return costSvg(costImage("data:image/png;base64," + data));
    };
    const auto compressedInImage = [](int n) {
        return costSvg(costImage("data:image/svg+xml;base64," + costBase64(costGzip(costSvg(costStops(n))))));
    };
    const auto nested = [](int depth) {
        std::string svg = costSvg("<rect width=\"1\" height=\"1\"/>");
        for (int i = 0; i < depth; ++i) svg = costSvg(costImage("data:image/svg+xml;base64," + costBase64(svg)));
        return svg;
    };
    const auto largeInImage = [](int kib) {
        return costSvg(costImage("data:image/svg+xml;base64," +
                                 costBase64(costSvg("<!--" + std::string(std::size_t(kib) * 1024, 'x') + "-->"))));
    };
    // One gradient's stops, taken again by each gradient that names it.
    const auto sharedStops = [](int n) {
        std::string gradients = "<defs><linearGradient id=\"g0\">";
        for (int i = 0; i < 10; ++i) gradients += "<stop offset=\"0." + std::to_string(i) + "\" stop-color=\"#102030\"/>";
        gradients += "</linearGradient>";
        for (int i = 1; i < n; ++i)
            gradients += "<radialGradient id=\"g" + std::to_string(i) + "\" xlink:href=\"#g" + std::to_string(i - 1) + "\"/>";
        return costSvg(gradients + "</defs><rect width=\"10\" height=\"10\" fill=\"url(#g9)\"/>");
    };
    // One outline drawn again by each <use>.
    const auto usedOutline = [](const std::string& looks) {
        return [looks](int uses) {
            std::string svg = "<defs><path id=\"p\" " + looks + " d=\"M0 0";
            for (int i = 1; i <= 100; ++i) svg += " L" + std::to_string(i % 2) + " " + std::to_string(i);
            svg += "\"/></defs>";
            for (int i = 0; i < uses; ++i) svg += "<use xlink:href=\"#p\" x=\"" + std::to_string(i) + "\"/>";
            return costSvg(svg);
        };
    };
    const auto emptyGroups = [](int n) {
        std::string groups;
        for (int i = 0; i < n; ++i) groups += "<g/>";
        return costSvg(groups);
    };
    const auto nestedElements = [](int n) {
        std::string groups;
        for (int i = 0; i < n; ++i) groups += "<g/>";
        // 499 in the picture itself, its <image> one of them; the inner picture's root is one more.
        return costSvg(std::string(costRects(498, "r")) +
                       costImage("data:image/svg+xml;base64," + costBase64(costSvg(groups))));
    };

    const struct {
        const char* what;
        std::function<std::string(int)> svg;
        int under;
        int over;
        const Limits& limits;
        std::string holds;
    } cases[] = {
        {"one rule of many declarations", declarations, 99, 100, styles,
         "style rules of 1 selector and 100 declarations over 10 elements (at most 1,000 selectors and declarations "
         "times elements)"},
        {"one rule of many selectors", selectors, 49, 50, styles,
         "style rules of 50 selectors and 1 declaration over 20 elements (at most 1,000 selectors and declarations "
         "times elements)"},
        {"many paths each under the limit", [](int n) { return costSvg(costLines(20, n)); }, 50, 51, segments,
         "paths of 1,020 segments in all (at most 1,000)"},
        {"a path drawn again by <use> elements", usedOutline("fill=\"none\""), 9, 10, segments,
         "<use> elements that draw paths of more than 1,000 segments"},
        {"a dashed path drawn again by <use> elements", usedOutline("stroke=\"red\" stroke-dasharray=\"1.5\""), 9,
         10, dashes, "<use> elements that draw dashed strokes of more than 1,000 dashes and gaps"},
        {"dashes a style sheet gives", [](int length) {
             return costSvg("<path d=\"M0 0 H" + std::to_string(length) +
                            "\"/><style>path { stroke: black; stroke-dasharray: 1 1 !important }</style>");
         },
         1'000, 1'002, dashes, "dashed strokes of 1,002 dashes and gaps (at most 1,000)"},
        {"a long dash array", dashArray, 1'000, 1'002, dashes, "dashed strokes of 1,002 dashes and gaps (at most 1,000)"},
        {"short dashes along a long outline", [&](int n) { return shortDash(n); }, 225, 226, dashes,
         "dashed strokes of 1,004 dashes and gaps (at most 1,000)"},
        {"gradients that take another's stops", sharedStops, 10, 11, stops,
         "110 stops in 11 gradients (at most 100 in all)"},
        {"an SVG inside an <image>", svgInImage, 100, 101, stops, "a gradient of 101 stops (at most 100)"},
        {"a percent-encoded SVG inside an <image>", percentInImage, 100, 101, stops, "a gradient of 101 stops (at most 100)"},
        {"an SVG labelled PNG, its Base64 spaced", spacedPngLabel, 100, 101, stops, "a gradient of 101 stops (at most 100)"},
        {"a compressed SVG inside an <image>", compressedInImage, 100, 101, stops, "a gradient of 101 stops (at most 100)"},
        {"SVG pictures inside one another", nested, 1, 2, nesting,
         "SVG pictures inside <image> elements more than 1 deep"},
        {"a large SVG inside an <image>", largeInImage, 2'000, 2'100, nestedBytes,
         "SVG pictures inside <image> elements of more than 2 MB in all"},
        {"a <use> chain named by xml:id", [](int n) { return costSvg(costXmlIdChain(n)); }, 101, 102, uses,
         "<use> elements that draw one another 101 deep (at most 100)"},
        {"many empty elements", emptyGroups, 1'000, 1'001, elements, "1,001 elements (at most 1,000)"},
        {"elements of the picture and one inside it", nestedElements, 500, 501, elements,
         "1,001 elements (at most 1,000)"},
    };
    const auto verdict = [](const std::string& svg, const Limits& limits) {
        // Parsed as the program parses it; the program's own check is the last case below.
        pugi::xml_document document;
        EXPECT_TRUE(document.load_buffer(svg.data(), svg.size()));
        return geometry::svg::TooSlowToDraw(document.document_element(), limits);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(verdict(c.svg(c.under), c.limits), std::nullopt);
        EXPECT_EQ(verdict(c.svg(c.over), c.limits), std::optional<std::string>(c.holds));
        // Under the program's own limits each of these small ones draws.
        const std::string small = c.svg(c.over);
        const geometry::svg::SvgReadResult read =
            geometry::svg::SvgDocument::Read(std::span(reinterpret_cast<const std::uint8_t*>(small.data()), small.size()));
        EXPECT_NE(read.document, nullptr) << read.error;
    }
}
