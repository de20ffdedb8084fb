#include "KyxTestDocuments.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/image/RasterImageElement.h"
#include "document/PathElement.h"
#include "document/StreamBytes.h"
#include "document/lettering/LetteringElement.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "document/kyx/KyxDocumentReader.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"
#include "document/kyx/WriteXmlToString.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "gfx/Bitmap.h"
#include "gfx/PngEncoder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include "TestPaths.h"

using namespace document;
using namespace document::test;
namespace ext = document::ICraftingDocumentExtensions;

namespace {

std::string fixture(const std::string& name) {
    std::ifstream file(testing_support::TestDataPath().toStdString() + "/document/kyx/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void buildNestedGroups(RootElement& root) {
    GroupElement* outer = add(root, makeGroup(translation(10, 20), true));
    outer->SetName(std::string("Outer"));
    GroupElement* inner = add(*outer, makeGroup());
    add(*inner, makePath("M0 0 L10 0 L10 10 Z"));
    add(*outer, makePath("M20 0 L30 5", CraftingPathType::pen));
    add(root, makePath("M0 50 L5 60", CraftingPathType::score));
}

void buildEscapes(RootElement& root) {
    GroupElement* group = add(root, makeGroup());
    // A tab is written as a character reference, as line breaks are: as it
    // stands, reading would turn it into a space (attribute-value normalisation).
    group->SetName(std::string("A & B <\"x\"> 'y'\ttab"));
    PathElement* path = add(*group, makePath("M0 0 L1 1"));
    path->SetName(std::string("line\nbreak\r\x01" "bell"));
}

// The same document written, read back and written again.
void expectRoundTrip(ICraftingDocument& doc, const std::string& text) {
    auto reopened = emptyDocument(1, 1);
    ext::OpenKYX(*reopened, text);
    EXPECT_EQ(reopened->WidthInMm(), doc.WidthInMm());
    EXPECT_EQ(reopened->HeightInMm(), doc.HeightInMm());
    EXPECT_EQ(ext::SaveKYX(*reopened, false), text);
}

// The message, cause and nested error of a failed open; the document must not change.
struct OpenFailure {
    std::string message;
    std::optional<CraftingDocumentOpenSaveException::ECause> cause;
    bool nestedFormatError = false;
};

OpenFailure openFailure(ICraftingDocument& doc, const std::string& text) {
    try {
        ext::OpenKYX(doc, text);
    } catch (const CraftingDocumentOpenSaveException& e) {
        OpenFailure failure{e.what(), e.Cause()};
        try {
            std::rethrow_if_nested(e);
        } catch (const KyxFormatException&) {
            failure.nestedFormatError = true;
        } catch (...) {
        }
        return failure;
    }
    ADD_FAILURE() << "opened: " << text;
    return {};
}

std::string kyx(const std::string& rootAttributes, const std::string& children = "") {
    return "<kyx " + rootAttributes + ">" + children + "</kyx>";
}

const std::string kGoodRoot = R"(version="1.0" width="300mm" height="200mm")";

std::string withChild(const std::string& child) {
    return kyx(kGoodRoot, child);
}

// Noise barely compresses: the file's data is about 4 bytes a pixel.
std::vector<std::uint8_t> noisePng(int width, int height) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(width, height, gfx::ColorType::RGBA8888Premul);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            bitmap.setPixel(x, y, gfx::Color(0xff000000u | (state >> 8)));
        }
    return gfx::PngEncoder::encode(bitmap, gfx::PngEncoderOptions::makeDefault()).value();
}

// The text with one byte in the middle of each long run of base64-like bytes
// written as a character reference: it reads the same, but no run is long.
std::string withRunsBroken(const std::string& text) {
    const auto plain = [](char ch) { return ch >= '+' && ch <= 'z' && ch != '<' && ch != '>'; };
    std::string broken;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && plain(text[end])) ++end;
        if (end - at >= 1000) {
            const std::size_t middle = at + (end - at) / 2;
            broken += text.substr(at, middle - at) + "&#" + std::to_string(int(text[middle])) + ";";
            broken += text.substr(middle + 1, end - middle - 1);
        } else {
            broken += text.substr(at, end - at);
        }
        if (end < text.size()) broken += text[end];
        at = end + 1;
    }
    return broken;
}

// The message of the parser's error that a failed open carries.
std::string nestedMessage(const std::string& text) {
    auto doc = emptyDocument();
    try {
        ext::OpenKYX(*doc, text);
    } catch (const CraftingDocumentOpenSaveException& e) {
        try {
            std::rethrow_if_nested(e);
        } catch (const std::exception& nested) {
            return std::string(e.what()) + " / " + nested.what();
        }
        return e.what();
    }
    return "opened";
}

} // namespace

TEST(Kyx, GoldenTextsRoundTrip) {
    const struct {
        const char* fixture;
        std::function<void(RootElement&)> build;
    } cases[] = {
        {"empty.kyx", [](RootElement&) {}},
        {"path-full.kyx", [](RootElement& root) { root.Add(fullPath()); }},
        {"nested-groups.kyx", buildNestedGroups},
        {"escapes.kyx", buildEscapes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        auto doc = emptyDocument();
        c.build(rootOf(*doc));
        const std::string text = ext::SaveKYX(*doc, false);
        EXPECT_EQ(withoutThumbnailData(text), fixture(c.fixture));
        expectRoundTrip(*doc, text);
    }
}

TEST(Kyx, EscapedNamesReadBackWithoutDroppedControls) {
    auto doc = emptyDocument();
    buildEscapes(rootOf(*doc));
    auto reopened = emptyDocument();
    ext::OpenKYX(*reopened, ext::SaveKYX(*doc, false));
    const auto& group = *reopened->RootElement()->Children()[0];
    EXPECT_EQ(group.Name(), "A & B <\"x\"> 'y'\ttab");
    EXPECT_EQ(group.Children()[0]->Name(), "line\nbreak\rbell");
}

// Values as a file may hold them, white space and bytes XML cannot carry
// included: what opens is what saving writes, and that reads back the same.
// Path data takes a form feed as white space (a space once read); elsewhere
// what a file cannot carry is left out on reading, as writing leaves it out.
TEST(Kyx, WhatOpensSavesAndReadsBackAsTheSameDesign) {
    const struct {
        const char* name;
        std::string d;       // as written in the file
        std::string pathName; // as written in the file
        std::string openedD;
        std::string openedName;
    } cases[] = {
        {"a form feed between two numbers", "M0 0 L10\f5", "cut", "M0 0 L10 5", "cut"},
        {"a form feed as a reference", "M0 0&#xC;L10 5", "cut", "M0 0 L10 5", "cut"},
        {"a raw tab and line break", "M0 0\tL10\n5", "a\tb\nc", "M0 0 L10 5", "a b c"},
        {"referenced white space", "M0 0&#x9;L10&#xA;5&#xD;", "a&#x9;b&#xA;c&#xD;", "M0 0\tL10\n5\r", "a\tb\nc\r"},
        {"control bytes in a name", "M0 0 L1 1", "bell\x07, form\ffeed, escape\x1b", "M0 0 L1 1", "bell, formfeed, escape"},
        {"non-characters in a name", "M0 0 L1 1", "a\xEF\xBF\xBF" "b\xEF\xBF\xBE" "c\xEF\xBB\xBF", "M0 0 L1 1",
         "abc\xEF\xBB\xBF"},
        // The parser decodes references: what they give is left out as the bytes are.
        {"referenced control bytes and non-characters", "M0 0 L1 1",
         "a&#x1;b&#7;c&#xFFFE;d&#65535;e&#x1f;f&#0031;g&#xFFFD;h&#x20;", "M0 0 L1 1", "abcdefg\xEF\xBF\xBDh "},
        {"one dropped byte past many plain ones", "M0 0 L1 1", std::string(200, 'x') + "\x02", "M0 0 L1 1",
         std::string(200, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = withChild("<g><path crafting-type=\"cut\" d=\"" + c.d + "\" name=\"" + c.pathName +
                                           "\"/><lettering letters=\"" + c.pathName + "\" d=\"" + c.d + "\"/></g>");
        auto doc = emptyDocument();
        ext::OpenKYX(*doc, file);
        const auto& group = *doc->RootElement()->Children()[0];
        const auto& path = dynamic_cast<const PathElement&>(*group.Children()[0]);
        const auto& lettering = dynamic_cast<const LetteringElement&>(*group.Children()[1]);
        EXPECT_EQ(path.SvgPathData(), c.openedD);
        EXPECT_EQ(path.Name(), c.openedName);
        EXPECT_EQ(lettering.SvgPathData(), c.openedD);
        EXPECT_EQ(lettering.Letters(), c.openedName);
        const std::string saved = ext::SaveKYX(*doc, false);
        auto reopened = emptyDocument();
        ext::OpenKYX(*reopened, saved);
        const auto& again = *reopened->RootElement()->Children()[0];
        EXPECT_EQ(dynamic_cast<const PathElement&>(*again.Children()[0]).SvgPathData(), c.openedD);
        EXPECT_EQ(again.Children()[0]->Name(), c.openedName);
        EXPECT_EQ(dynamic_cast<const LetteringElement&>(*again.Children()[1]).Letters(), c.openedName);
        EXPECT_EQ(ext::SaveKYX(*reopened, false), saved);
    }
    // Any other control byte in path data is outside its syntax, as before.
    auto doc = emptyDocument();
    EXPECT_EQ(openFailure(*doc, withChild("<path d=\"M0 0 L10\v5\"/>")).message, "Unable to parse svg.path.d data.");
}

TEST(Kyx, AttributeConditionsAndQuotes) {
    const struct {
        const char* name;
        std::function<void(PathElement&)> setup;
        std::string expected;
    } cases[] = {
        {"defaults", [](PathElement&) {},
         R"(<path crafting-type="cut" fill="none" fill-rule="nonzero" stroke="none" material-color="#ffffff" d="M0 0 L1 1" />)"},
        {"stroke colour without width is no stroke",
         [](PathElement& p) { p.SetStroke(CraftingDocumentRGB{1, 2, 3}); },
         R"(<path crafting-type="cut" fill="none" fill-rule="nonzero" stroke="none" material-color="#ffffff" d="M0 0 L1 1" />)"},
        {"cut and gap only on perforated cuts, opacity only on guides",
         [](PathElement& p) {
             p.SetStrokeCutLength(1.0f);
             p.SetStrokeGapLength(2.0f);
             p.SetStrokeOpacity(0.5f);
         },
         R"(<path crafting-type="cut" fill="none" fill-rule="nonzero" stroke="none" material-color="#ffffff" d="M0 0 L1 1" />)"},
        {"guide with stroke opacity",
         [](PathElement& p) {
             p.SetPathType(CraftingPathType::guide);
             p.SetStrokeOpacity(0.5f);
         },
         R"(<path crafting-type="guide" fill="none" fill-rule="nonzero" stroke="none" stroke-opacity="0.5" material-color="#ffffff" d="M0 0 L1 1" />)"},
        {"no path data is the empty text",
         [](PathElement& p) { p.SetSvgPathData(std::nullopt); },
         R"(<path crafting-type="cut" fill="none" fill-rule="nonzero" stroke="none" material-color="#ffffff" d="" />)"},
        {"a non-finite transform is refused, so none is written",
         [](PathElement& p) { p.SetTransform(CraftingMatrix{1, 0, 0, 1, std::numeric_limits<float>::infinity(), 2}); },
         R"(<path crafting-type="cut" fill="none" fill-rule="nonzero" stroke="none" material-color="#ffffff" d="M0 0 L1 1" />)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = makePath("M0 0 L1 1");
        c.setup(*path);
        EXPECT_EQ(CraftingExtensions::WriteXmlToString(*path), c.expected);
    }
}

TEST(Kyx, SingleQuotesEscapeApostrophes) {
    auto doc = emptyDocument();
    add(rootOf(*doc), makeGroup())->SetName(std::string("it's \"here\""));
    const std::string text = ext::SaveKYX(*doc, true);
    EXPECT_NE(text.find("<g attached='false' name='it&apos;s \"here\"' />"), std::string::npos) << text;
    EXPECT_EQ(text.find('"'), text.find("\"here")) << "only the name holds double quotes";
    expectRoundTrip(*doc, ext::SaveKYX(*doc, false));
}

TEST(Kyx, ReaderMessagesInCheckOrderLeaveTheDocumentAlone) {
    using Cause = CraftingDocumentOpenSaveException::ECause;
    const std::string structure = "Failed in OpenKYX - bad kyx structure - ";
    const std::string notXml = "Failed in OpenKYX - not valid xml.";
    const std::string format(KyxReadErrors::kBadDataFormat);
    const struct {
        std::string text;
        std::string message;
        std::optional<Cause> cause;
        bool nestedFormatError;
    } cases[] = {
        {"\x89PNG\r\n\x1a\n", notXml, {}, false},
        {"<kyx version='1.0'", notXml, {}, false},
        {"<!DOCTYPE kyx [<!ENTITY e 'x'>]>" + withChild(""), notXml, {}, false},
        {"<kyx/><kyx/>", notXml, {}, false},
        {"<svg version='1.0' width='1mm' height='1mm'/>", structure + "missing kyx element", {}, false},
        {"<KYX/>", structure + "missing kyx element", {}, false},
        {kyx(R"(version="9" width="300" height="x")"), structure + "missing or bad kyx.width", {}, false},
        {kyx(R"(version="9" width="300MM" height="1mm")"), structure + "missing or bad kyx.width", {}, false},
        {kyx(R"(width="300 mm" height="mm")"), structure + "missing or bad kyx.height", {}, false},
        {kyx(R"(width="300mm" height="200mm")"), structure + "missing kyx.version", {}, false},
        {kyx(R"(version=" 1.0" width="300mm" height="200mm")"), structure + "bad kyx.version", {}, false},
        {kyx(R"(version="1,0" width="300mm" height="200mm")"), structure + "bad kyx.version", {}, false},
        {kyx(R"(version="-1" width="300mm" height="200mm")"), structure + "bad kyx.version", {}, false},
        {kyx(R"(version="1.1" width="300mm" height="200mm")"), "Failed in OpenKYX - kyx.version is newer", Cause::newerVersion, false},
        {kyx(R"(version="0.9" width="300mm" height="200mm")"), structure + "bad kyx.version", {}, false},
        {kyx(R"(version=".5" width="300mm" height="200mm")"), structure + "bad kyx.version", {}, false},
        {kyx(R"(version="2" width="300mm" height="200mm")", "<bad/>"), "Failed in OpenKYX - kyx.version is newer", Cause::newerVersion, false},
        {withChild("<g/><!-- note --><g/>"), structure + "bad child element - cannot decode.", {}, false},
        {withChild("<g><!-- note --></g>"), structure + "bad child element - cannot decode.", {}, false},
        {withChild("text"), structure + "bad child element - cannot decode.", {}, false},
        {withChild("<image width='1' height='1'/>"), structure + "bad child element - cannot decode.", {}, false},
        {withChild("<path/>"), "Bad kyx.path element data.", {}, false},
        {withChild("<g><path d='M0 0 L1'/></g>"), "Unable to parse svg.path.d data.", {}, false},
        {withChild("<path d='' stroke-width='wide'/>"), format, {}, true},
        {withChild("<path d='' fill='#12zz45'/>"), format, {}, true},
        {withChild("<path d='' stroke='#xyz'/>"), format, {}, true},
        {withChild("<path d='' material-color='red'/>"), format, {}, true},
        {withChild("<g transform='matrix(1 0 0 1 x 0)'/>"), format, {}, true},
    };
    auto doc = emptyDocument(123, 45);
    buildNestedGroups(rootOf(*doc));
    rootOf(*doc).Children()[1]->SetIsSelected(true);
    const std::string before = ext::SaveKYX(*doc, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const OpenFailure failure = openFailure(*doc, c.text);
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.cause, c.cause);
        EXPECT_EQ(failure.nestedFormatError, c.nestedFormatError);
        EXPECT_EQ(ext::SaveKYX(*doc, false), before);
        EXPECT_TRUE(rootOf(*doc).Children()[1]->IsSelected());
    }
}

TEST(Kyx, AcceptedRootValues) {
    const struct {
        std::string attributes;
        float width;
    } cases[] = {
        {R"(version="1" width="300mm" height="20mm")", 300},
        {R"(version="1.00" width="300 mm" height="20mm")", 300},
        {R"(version="1." width=" -1.5e2mm" height="20mm")", -150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto doc = emptyDocument();
        ext::OpenKYX(*doc, "<?xml version='1.0'?><!--c--><?pi x?>\r\n" + kyx(c.attributes, "\r\n  <g/>\r\n") + "<!--c-->");
        EXPECT_EQ(doc->WidthInMm(), c.width);
        EXPECT_EQ(doc->HeightInMm(), 20);
        EXPECT_EQ(doc->RootElement()->Children().size(), 1u);
    }
}

TEST(Kyx, TransformForms) {
    const struct {
        const char* transform;
        std::optional<CraftingMatrix> expected;
    } cases[] = {
        {"matrix(1,2,3,4,5,6)", CraftingMatrix{1, 2, 3, 4, 5, 6}},
        {"  matrix( 1 , 2 ,3 4 5  6 )  ", CraftingMatrix{1, 2, 3, 4, 5, 6}},
        {"matrix(1 2 3 4 5)", std::nullopt},
        {"translate(5 6)", std::nullopt},
        {"Matrix(1 2 3 4 5 6)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        auto doc = emptyDocument();
        ext::OpenKYX(*doc, withChild(std::string("<g attached='TRUE' transform='") + c.transform + "'/>"));
        const auto& group = *doc->RootElement()->Children()[0];
        EXPECT_EQ(group.Transform(), c.expected);
        EXPECT_FALSE(dynamic_cast<const GroupElement&>(group).IsAttached());
    }
}

TEST(Kyx, PathWithOnlyDataGetsDefaults) {
    auto doc = emptyDocument();
    ext::OpenKYX(*doc, withChild("<path d='M0 0 L5 5' fill='red' fill-opacity='0.5'/><path d='M0 0' stroke-cut-length='x'/>"));
    const auto& path = dynamic_cast<const PathElement&>(*doc->RootElement()->Children()[0]);
    EXPECT_EQ(path.PathType(), CraftingPathType::cut);
    EXPECT_EQ(path.MaterialColor(), (CraftingDocumentRGB{255, 255, 255}));
    EXPECT_EQ(path.Fill(), std::nullopt);
    EXPECT_EQ(path.Stroke(), std::nullopt);
    EXPECT_EQ(path.FillOpacity(), 0.5f);
    EXPECT_EQ(path.Parent(), doc->RootElement());
    const auto& second = dynamic_cast<const PathElement&>(*doc->RootElement()->Children()[1]);
    EXPECT_EQ(second.FillOpacity(), 1.0f);
    EXPECT_EQ(second.StrokeCutLength(), std::nullopt);
}

TEST(Kyx, DeepNestingIsRefusedNotRecursed) {
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<g>";
    for (int i = 0; i < 10000; ++i) deep += "</g>";
    auto doc = emptyDocument();
    EXPECT_EQ(openFailure(*doc, withChild(deep)).message,
              "Failed in OpenKYX - bad kyx structure - bad child element - cannot decode.");
}

// A file beyond the cap is refused from its size, before a byte is read (a
// sparse file: nothing of it is on disk).
TEST(Kyx, FileAboveTheCapIsRefusedUnread) {
    QTemporaryDir dir;
    const std::string name = dir.filePath("huge.kyx").toStdString();
    {
        std::ofstream file(name, std::ios::binary);
        file << kyx(kGoodRoot, "<!--");
    }
    std::filesystem::resize_file(name, KyxDocumentReader::kMaxFileBytes + 1);
    auto doc = emptyDocument(123, 45);
    std::ifstream file(name, std::ios::binary);
    try {
        doc->OpenKYX(file);
        ADD_FAILURE() << "opened";
    } catch (const CraftingDocumentOpenSaveException& e) {
        EXPECT_EQ(std::string(e.what()), KyxDocumentReader::kTooLarge);
        EXPECT_FALSE(e.Cause());
    }
    EXPECT_EQ(doc->WidthInMm(), 123);
}

// Whole-stream reads take the rest of the stream up to the cap, in one piece
// when the stream tells its size and in growing pieces when it cannot (an
// endless device); beyond the cap they give none.
TEST(Kyx, WholeStreamReadsStopAtTheCap) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<std::istream>()> open;
        std::size_t skip;
        std::size_t cap;
        std::optional<std::string> expected;
    } cases[] = {
        {"text at the cap", [] { return std::make_unique<std::istringstream>("abcdef"); }, 0, 6, "abcdef"},
        {"text above the cap", [] { return std::make_unique<std::istringstream>("abcdef"); }, 0, 5, std::nullopt},
        {"rest of a read stream", [] { return std::make_unique<std::istringstream>("abcdef"); }, 2, 4, "cdef"},
        {"endless device", [] { return std::make_unique<std::ifstream>("/dev/zero", std::ios::binary); }, 0, 300000,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<std::istream> stream = c.open();
        stream->ignore(std::streamsize(c.skip));
        const std::optional<StreamBuffer> read = ReadStreamBuffer(*stream, c.cap);
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_EQ(std::string(read->data.get(), read->size), *c.expected);
            EXPECT_EQ(read->data[read->size], '\0');
        }
    }
}

// Long values take the writer's fast path for plain runs: escapes at the
// edges of its blocks, in long runs and beside dropped bytes all come out as
// the byte-by-byte escaping gives them, and the block test that says whether
// a value needs escaping at all agrees.
TEST(Kyx, LongAttributeValuesEscapeAsShortOnes) {
    const std::string run(70000, 'A');
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"plain", run},
        {"specials at block edges", "&" + run.substr(0, 30) + "<>" + run.substr(0, 31) + "\"'" + run},
        {"line breaks and tabs", run.substr(0, 40) + "\n\r\t" + run.substr(0, 64) + "\t"},
        {"tabs only", run.substr(0, 40) + "\t" + run.substr(0, 64) + "\t"},
        {"dropped bytes", run.substr(0, 31) + "\x01\xEF\xBF\xBF" + run.substr(0, 33) + "\xEF\xBB\xBF\x1f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool single : {false, true}) {
            const char quote = single ? '\'' : '"';
            std::ostringstream out;
            {
                KyxXmlWriter writer(out, {.indent = false, .useSingleQuote = single});
                writer.WriteStartElement("g");
                writer.WriteAttributeString("name", "x&", c.value);
                writer.Flush();
            }
            const std::string expected =
                std::string("<g name=") + quote + "x&amp;" + KyxXmlWriter::EscapeAttributeValue(c.value, quote) + quote + " />";
            EXPECT_EQ(out.str(), expected);
            EXPECT_EQ(KyxXmlWriter::NeedsEscaping(c.value), KyxXmlWriter::EscapeAttributeValue(c.value, quote) != c.value);
        }
    }
}

TEST(Kyx, UnparsablePathDataIsRefusedWhenSet) {
    PathElement path;
    EXPECT_TRUE(path.SetSvgPathData(std::string("M0 0 L1 1")));
    EXPECT_FALSE(path.SetSvgPathData(std::string("M0 0 L1")));
    EXPECT_EQ(path.SvgPathData(), "M0 0 L1 1");
}

// Long values of base64-like bytes are read as the whole text reads them,
// wherever they stand: a picture's data, a thumbnail, a name, an embedded
// drawing, text in comments, values next to each other.
TEST(Kyx, LongValuesReadAsTheirText) {
    const std::vector<std::uint8_t> png = noisePng(120, 100);
    const std::string name(20000, 'N');
    auto doc = emptyDocument();
    add(rootOf(*doc), makeGroup())->SetName(name);
    rootOf(*doc).Add(RasterImageElement::CreateFromImageFileBytes(png));
    std::string drawing = "<rect width='1' height='1'/><!--";
    for (int i = 0; i < 2000; ++i) drawing += "padding ";
    rootOf(*doc).Add(geometry::EmbeddedSvgElement::Create(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10mm' height='10mm'>" + drawing + "--></svg>"));
    const std::string saved = ext::SaveKYX(*doc, false);
    ASSERT_GT(saved.size(), 100000u);
    const std::string picture = "data:image/png;base64," + Base64::Encode(png);
    ASSERT_NE(saved.find(picture), std::string::npos);
    const std::string other(30000, 'O');
    const std::string comment = "<!--\"" + other + "\"--><?note '" + other + "'?>";
    const std::string image = "<image width='120' height='100' xlink:href='" + picture + "'/>";
    const struct {
        const char* name;
        std::string text;
        std::string groupName;
    } cases[] = {
        {"as saved", saved, name},
        {"in single quotes", ext::SaveKYX(*doc, true), name},
        {"after a comment and an instruction", comment + saved, name},
        {"two long values side by side", withChild("<g x='" + other + "' name='" + name + "'/>" + image), name},
        {"a value that ends in the other quote", withChild("<g name='" + name + "\" x=\"1'/>" + image),
         name + "\" x=\"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto opened = emptyDocument();
        ext::OpenKYX(*opened, c.text);
        EXPECT_EQ(opened->RootElement()->Children()[0]->Name(), c.groupName);
        const auto& image = dynamic_cast<const RasterImageElement&>(*opened->RootElement()->Children()[1]);
        EXPECT_EQ("data:image/png;base64," + std::string(image.ImageData()), picture);
        EXPECT_EQ(image.Image().width(), 120);
        auto spelled = emptyDocument();
        ext::OpenKYX(*spelled, withRunsBroken(c.text));
        EXPECT_EQ(ext::SaveKYX(*opened, false), ext::SaveKYX(*spelled, false));
    }
    // The file's own text: the first save writes it again byte for byte.
    auto reopened = emptyDocument();
    ext::OpenKYX(*reopened, saved);
    EXPECT_EQ(ext::SaveKYX(*reopened, false), saved);
    EXPECT_EQ(dynamic_cast<const geometry::EmbeddedSvgElement&>(*reopened->RootElement()->Children()[2]).ImageDataUri(),
              dynamic_cast<const geometry::EmbeddedSvgElement&>(*doc->RootElement()->Children()[2]).ImageDataUri());
}

// A file that does not parse tells where, in its own offsets, also past long values.
TEST(Kyx, ParseErrorsPastLongValuesTellTheFileOffset) {
    const std::string picture = "data:image/png;base64," + Base64::Encode(noisePng(120, 100));
    const std::string image = "<image width='120' height='100' xlink:href='" + picture + "'";
    const std::string notXml = "Failed in OpenKYX - not valid xml. / ";
    const struct {
        const char* name;
        std::string text;
        std::string message;
        std::string at; // what stands at the offset told
    } cases[] = {
        {"end tag mismatch", withChild(image + "/></kyz>"), "Start-end tags mismatch", "kyz>"},
        {"no space after the value", withChild(image + "x='1'/>"), "Error parsing element attribute", "x='1'"},
        {"a quoted value where a name stands", withChild("<g '" + picture + "'/>"), "Error parsing start element tag",
         "'" + picture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nestedMessage(c.text), notXml + c.message + " at offset " + std::to_string(c.text.find(c.at)));
    }
}

namespace {

// A 64 x 64 noise picture (about 16.5 KB as Base64) that differs for each seed.
std::string orderNoisePicture(std::uint32_t seed) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(64, 64, gfx::ColorType::RGBA8888Premul);
    std::uint32_t state = seed * 2654435761u + 1u;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            state = state * 1664525u + 1013904223u;
            bitmap.setPixel(x, y, gfx::Color(0xff000000u | (state >> 8)));
        }
    return Base64::Encode(gfx::PngEncoder::encode(bitmap, gfx::PngEncoderOptions::makeDefault()).value());
}

} // namespace

// The long values are found in the order the file holds them: every picture
// and every long name reads back as its own element's, however they lie.
TEST(Kyx, ManyLongValuesEachReadBackToTheirOwnElement) {
    constexpr int kPictures = 240;
    std::vector<std::string> pictures;
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i) {
        pictures.push_back(orderNoisePicture(static_cast<std::uint32_t>(i)));
        ASSERT_GT(pictures.back().size(), 16u * 1024);
        names.push_back(std::to_string(i) + std::string(17 * 1024, 'n'));
    }
    const auto image = [&](int i, char quote) {
        const std::string q(1, quote);
        return "<image width=" + q + "64" + q + " height=" + q + "64" + q + " xlink:href=" + q +
               "data:image/png;base64," + pictures[i] + q + " name=" + q + names[i] + q + "/>";
    };
    const auto design = [&](const std::function<std::string(int)>& each, const std::string& before = "") {
        std::string children;
        for (int i = 0; i < kPictures; ++i) children += each(i);
        return before + withChild(children);
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"side by side", design([&](int i) { return image(i, '"'); })},
        {"in single quotes", design([&](int i) { return image(i, '\''); })},
        {"in groups of their own, some nested",
         design([&](int i) { return i % 3 ? "<g><g>" + image(i, '"') + "</g></g>" : "<g>" + image(i, '"') + "</g>"; })},
        {"data after the name", design([&](int i) {
             return "<image width='64' height='64' name='" + names[i] + "' xlink:href='data:image/png;base64," +
                    pictures[i] + "'/>";
         })},
        {"after a long quoted run no attribute holds",
         design([&](int i) { return image(i, '"'); }, "<!--\"" + std::string(20000, 'c') + "\"-->")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto opened = emptyDocument();
        ASSERT_NO_THROW(ext::OpenKYX(*opened, c.text));
        std::vector<const RasterImageElement*> read;
        for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(opened->RootElement()))
            if (const auto* picture = dynamic_cast<const RasterImageElement*>(element)) read.push_back(picture);
        ASSERT_EQ(read.size(), std::size_t(kPictures));
        for (int i = 0; i < kPictures; ++i) {
            ASSERT_EQ(read[i]->ImageData(), pictures[i]) << "picture " << i;
            ASSERT_EQ(read[i]->Name(), names[i]) << "picture " << i;
        }
    }
}
