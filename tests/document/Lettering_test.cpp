#include "LetteringTestHelper.h"
#include "TreeBuilders.h"

#include "document/kyx/ElementFactory.h"
#include "document/kyx/KyxXmlWriter.h"
#include "document/lettering/TextShaper.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

namespace document {
namespace {

using test::letteringProperties;
using test::makeLettering;

class LetteringTest : public ::testing::Test {
protected:
    void SetUp() override { test::installDejaVuLetteringHelper(); }

    static float lineWidth(std::string_view text, float size, float gap = 0) {
        return TextShaper(test::DejaVuLetteringHelper::typeface()).Shape(text, 0, 0, gap, size).Width;
    }
    static float lineSpacing(float size) { return test::DejaVuLetteringHelper::typeface()->metrics(size).lineSpacing(); }

    static std::vector<gfx::Rect> glyphBounds(LetteringElement& element, std::string text, const LetteringProperties& p,
                                              gfx::Rect bounds = {}) {
        std::vector<gfx::Rect> result;
        for (const gfx::Path& glyph : element.CreateLettering(std::move(text), p, bounds))
            result.push_back(*glyph.computeTightBounds());
        return result;
    }
    static int contours(const LetteringElement& element) {
        const gfx::Path path = *gfx::Path::fromSvgString(*element.SvgPathData());
        return static_cast<int>(std::count(path.verbs().begin(), path.verbs().end(), gfx::PathVerb::Move));
    }
};

TEST_F(LetteringTest, SplitLinesBreaksOnCrLfCrAndLfKeepingEmptyLines) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\r\nB", {"A", "B"}},
        {"A\n\nB", {"A", "", "B"}},
        {"A\rB\n", {"A", "B", ""}},
        {"\r\r\n", {"", "", ""}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(LetteringElement::SplitLines(c.text), c.lines) << c.text;
}

TEST_F(LetteringTest, LinesAdvanceByLineHeightTimesLineSpacingFromTheFirstBaseline) {
    LetteringElement element;
    const float ascent = test::DejaVuLetteringHelper::typeface()->metrics(10).ascent;
    const struct {
        double lineHeight;
        float expectedStep;
    } cases[] = {{1.0, lineSpacing(10)}, {1.5, 1.5f * lineSpacing(10)}, {0.0, 0.0f}};
    for (const auto& c : cases) {
        // "I" sits on the baseline: its bottom is the baseline itself.
        const auto glyphs = glyphBounds(element, "I\n\nI", letteringProperties("10", LetteringAlignment::left, 0, c.lineHeight));
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_NEAR(glyphs[0].bottom, -ascent, 1e-3);
        EXPECT_NEAR(glyphs[1].bottom - glyphs[0].bottom, 2 * c.expectedStep, 1e-3) << c.lineHeight;
    }
}

TEST_F(LetteringTest, AlignmentAnchorsLinesAndLetterBoundsSpanTheWidestLine) {
    const float wide = lineWidth("WWWW", 10);
    const float narrow = lineWidth("W", 10);
    const struct {
        LetteringAlignment alignment;
        float left, right;          // expected LetterBounds after shaping
        float narrowLineStart;      // where the one-letter line begins
    } cases[] = {
        {LetteringAlignment::left, 100, 100 + wide, 100},
        {LetteringAlignment::center, 150 - wide / 2, 150 + wide / 2, 150 - narrow / 2},
        {LetteringAlignment::right, 200 - wide, 200, 200 - narrow},
    };
    for (const auto& c : cases) {
        LetteringElement element;
        element.SetLetterBounds({100, 7, 200, 9});
        ASSERT_TRUE(element.SetLetteringProperties("WWWW\nW", letteringProperties("10", c.alignment)));
        const gfx::Rect b = element.LetterBounds();
        EXPECT_NEAR(b.left, c.left, 1e-3);
        EXPECT_NEAR(b.right, c.right, 1e-3);
        EXPECT_EQ(b.top, 7);
        EXPECT_EQ(b.bottom, 9);
        // The second line's W starts at its line start plus the side bearing
        // the first line's W shows at the wide line's start.
        const auto glyphs = glyphBounds(element, "WWWW\nW", letteringProperties("10", c.alignment), {100, 7, 200, 9});
        const float sideBearing = glyphs.front().left - c.left;
        EXPECT_NEAR(glyphs.back().left - sideBearing, c.narrowLineStart, 1e-3) << static_cast<int>(c.alignment);
    }
}

TEST_F(LetteringTest, GapAddsAnEmAfterEveryGlyphButNotAfterTheLast) {
    const float plain = lineWidth("A A", 10);
    EXPECT_NEAR(lineWidth("A A", 10, 512), plain + 2 * 10, 1e-3);
    EXPECT_NEAR(lineWidth("A", 10, 512), lineWidth("A", 10), 1e-4);
    EXPECT_EQ(lineWidth("", 10, 512), 0);
}

TEST_F(LetteringTest, OverlappingGlyphsAreUnitedIntoOneOutline) {
    // "l" is one contour; with a gap of minus most of its advance the two overlap.
    auto apart = makeLettering("ll", letteringProperties("10"));
    auto overlapping = makeLettering("ll", letteringProperties("10", LetteringAlignment::left, -100));
    EXPECT_EQ(contours(*apart), 2);
    EXPECT_EQ(contours(*overlapping), 1);
    EXPECT_EQ(overlapping->FillRule(), FillRule::evenodd);
    // Holes survive the union: "o" is an outer contour and its counter.
    EXPECT_EQ(contours(*makeLettering("o", letteringProperties("10"))), 2);
}

TEST_F(LetteringTest, BlankOrGlyphlessTextKeepsTheLettersAndTakesTheNewSettings) {
    for (const char* text : {"", "   ", "\r\n", "\t"}) {
        auto element = makeLettering("AB", letteringProperties("10"));
        const float before = element->TightTransformedBoundingRect()->width();
        EXPECT_TRUE(element->SetLetteringProperties(text, letteringProperties("20", LetteringAlignment::right, 50)));
        EXPECT_EQ(element->Letters(), "AB");
        EXPECT_EQ(element->LetterProperties().SizeInMm.toString(), "20");
        EXPECT_EQ(element->LetterProperties().Gap, 50);
        EXPECT_GT(element->TightTransformedBoundingRect()->width(), 1.9f * before);
    }
    // A new element given blank text has nothing to shape and stays empty.
    LetteringElement fresh;
    EXPECT_FALSE(fresh.SetLetteringProperties("  ", letteringProperties("10")));
    EXPECT_FALSE(fresh.Letters());
    EXPECT_FALSE(fresh.SvgPathData());
}

TEST_F(LetteringTest, SameRecordAndTextIsNoChangeButTheLongFormAlwaysReshapes) {
    auto element = makeLettering("Hi", letteringProperties("10"));
    EXPECT_FALSE(element->SetLetteringProperties("Hi", element->LetterProperties()));
    EXPECT_FALSE(element->SetLetteringProperties("", element->LetterProperties()));
    EXPECT_TRUE(element->SetLetteringProperties("Hi", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt));
    EXPECT_TRUE(element->SetLetteringProperties("Ho", std::nullopt, std::nullopt, core::Decimal(12), std::nullopt,
                                                std::nullopt, std::nullopt));
    EXPECT_EQ(element->Letters(), "Ho");
    EXPECT_EQ(element->LetterProperties().SizeInMm, core::Decimal(12));
    EXPECT_EQ(element->LetterProperties().FontFamilyKey, "DejaVu Sans");
}

TEST_F(LetteringTest, AttributeReadersFallBackAsTheFileFormatSays) {
    const struct {
        const char* text;
        const char* size;
    } sizes[] = {{"12.50", "12.50"}, {"20", "20"}, {"-5", "21"}, {" 12", "21"}, {"1,000", "21"}, {"abc", "21"}, {".5", "0.5"}};
    for (const auto& c : sizes) {
        LetteringProperties p;
        p.SetLettersSize(c.text);
        EXPECT_EQ(p.SizeText(), c.size) << c.text;
    }
    const struct {
        const char* text;
        std::int32_t gap;
    } gaps[] = {{" 7 ", 7}, {"-3", -3}, {"+4", 4}, {"1.5", 0}, {"x", 0}, {"99999999999", 0}};
    for (const auto& c : gaps) {
        LetteringProperties p;
        p.SetLettersGap(c.text);
        EXPECT_EQ(p.Gap, c.gap) << c.text;
    }
    const struct {
        const char* text;
        double lineHeight;
    } heights[] = {{"1.2", 1.2000000476837158}, {" 2 ", 2.0}, {"1e1", 10.0}, {"1.2.3", 1.2000000476837158},
                   {"", 1.2000000476837158}};
    for (const auto& c : heights) {
        LetteringProperties p;
        p.SetLineHeight(c.text);
        EXPECT_EQ(p.LineHeight, c.lineHeight) << c.text;
    }
    const struct {
        std::optional<std::string_view> text;
        LetteringAlignment alignment;
    } alignments[] = {{"center", LetteringAlignment::center}, {"right", LetteringAlignment::right},
                      {"Right", LetteringAlignment::left}, {std::nullopt, LetteringAlignment::left}};
    for (const auto& c : alignments) {
        LetteringProperties p;
        p.Alignment = LetteringAlignment::right;
        p.SetAlignment(c.text);
        EXPECT_EQ(p.Alignment, c.alignment);
    }
}

TEST_F(LetteringTest, PositionAndWidthAttributesSetTheBounds) {
    LetteringElement element;
    element.SetLetterBounds({1, 2, 3, 4});
    element.SetLetteringPosition("bad");
    EXPECT_EQ(element.LetterBounds(), (gfx::Rect{1, 2, 3, 4}));
    element.SetLetteringPosition("10.5");
    element.SetLetteringWidth("20");
    EXPECT_EQ(element.LetterBounds(), (gfx::Rect{10.5f, 0, 30.5f, 0}));
}

TEST_F(LetteringTest, CloneCopiesTheLetteringButNotItsPlace) {
    auto element = makeLettering("Hi", letteringProperties("10"));
    element->SetIsSelected(true);
    element->SetIsOutsideCanvas(true);
    element->SetTransform(test::translation(5, 6));
    auto copy = element->Clone();
    auto& lettering = dynamic_cast<LetteringElement&>(*copy);
    EXPECT_EQ(lettering.Letters(), "Hi");
    EXPECT_EQ(lettering.SvgPathData(), element->SvgPathData());
    EXPECT_EQ(lettering.LetterBounds(), element->LetterBounds());
    EXPECT_EQ(lettering.Transform(), element->Transform());
    EXPECT_TRUE(lettering.IsSelected());
    EXPECT_FALSE(lettering.IsOutsideCanvas());
    lettering.SetIsLocked(true);
    EXPECT_FALSE(dynamic_cast<LetteringElement&>(*lettering.Clone()).IsSelected());
}

TEST_F(LetteringTest, WithoutAHelperTheDefaultFaceShapesButNoLetteringPathsAreGiven) {
    CraftingDocument().SetCraftingLetteringHelper(nullptr);
    auto element = makeLettering("Hi", letteringProperties("10"));
    EXPECT_FALSE(element->GetLetteringPaths());
    if (gfx::Typeface::makeDefault()) {
        EXPECT_TRUE(element->SvgPathData());
    }
    test::installDejaVuLetteringHelper();
    EXPECT_EQ(element->GetLetteringPaths()->size(), 2u);
}

TEST_F(LetteringTest, SelectionSummaryAndUpdate) {
    CraftingDocument doc;
    auto& root = dynamic_cast<RootElement&>(*doc.RootElement());
    auto* a = test::add(root, makeLettering("Same", letteringProperties("10")));
    auto* b = test::add(root, makeLettering("Same", letteringProperties("12")));
    auto* path = test::add(root, test::makePath("M0 0 L1 1"));
    a->SetIsSelected(true);
    path->SetIsSelected(true);

    SelectedLetteringProperties one = doc.GetSelectedLetteringProperties();
    EXPECT_EQ(one.Text, "Same");
    EXPECT_EQ(one.SizeInMm, core::Decimal(10));

    b->SetIsSelected(true);
    SelectedLetteringProperties two = doc.GetSelectedLetteringProperties();
    EXPECT_FALSE(two.Text);
    EXPECT_FALSE(two.SizeInMm);
    EXPECT_EQ(two.FontFamilyKey, "DejaVu Sans");
    EXPECT_EQ(two.Gap, 0);
    EXPECT_EQ(two.Alignment, LetteringAlignment::left);

    EXPECT_TRUE(doc.UpdateLettering("", std::nullopt, std::nullopt, core::Decimal(15), std::nullopt, std::nullopt,
                                    LetteringAlignment::center));
    EXPECT_EQ(a->LetterProperties().SizeInMm, core::Decimal(15));
    EXPECT_EQ(b->LetterProperties().Alignment, LetteringAlignment::center);
    EXPECT_EQ(b->Letters(), "Same");
    EXPECT_EQ(doc.GetSelectedLetteringProperties().SizeInMm, core::Decimal(15));

    a->SetIsSelected(false);
    b->SetIsSelected(false);
    EXPECT_FALSE(doc.UpdateLettering("x", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt));
    EXPECT_FALSE(doc.GetSelectedLetteringProperties().FontFamilyKey);
}

TEST_F(LetteringTest, KyxRoundTripKeepsTextSizeDigitsAndOutline) {
    auto element = makeLettering("Two\nlines", letteringProperties("12.50", LetteringAlignment::center, 30, 1.5));
    element->SetPathType(CraftingPathType::score);
    std::ostringstream out;
    {
        KyxXmlWriter writer(out, {});
        element->Write(writer, true);
        writer.Flush();
    }
    EXPECT_NE(out.str().find("letters-size=\"12.50\""), std::string::npos) << out.str();
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(out.str().c_str()));
    auto read = ElementFactory::Create(xml.document_element());
    auto& copy = dynamic_cast<LetteringElement&>(*read);
    EXPECT_EQ(copy.Letters(), "Two\nlines");
    EXPECT_EQ(copy.LetterProperties().SizeText(), "12.50");
    EXPECT_EQ(copy.LetterProperties().Gap, 30);
    EXPECT_EQ(copy.LetterProperties().LineHeight, 1.5);
    EXPECT_EQ(copy.LetterProperties().Alignment, LetteringAlignment::center);
    EXPECT_EQ(copy.SvgPathData(), element->SvgPathData());
    EXPECT_EQ(copy.PathType(), CraftingPathType::score);
    EXPECT_NEAR(copy.LetterBounds().left, element->LetterBounds().left, 1e-4);
    EXPECT_NEAR(copy.LetterBounds().right, element->LetterBounds().right, 1e-3);

    // Absent attributes take the reader's defaults, bad ones the fallbacks.
    ASSERT_TRUE(xml.load_string("<lettering d=\"\" letters-gap=\"x\" line-height=\"?\"/>"));
    auto defaults = ElementFactory::Create(xml.document_element());
    const LetteringProperties& p = dynamic_cast<LetteringElement&>(*defaults).LetterProperties();
    EXPECT_EQ(p.SizeText(), "20");
    EXPECT_EQ(p.Gap, 0);
    EXPECT_EQ(p.LineHeight, 1.2000000476837158);
    ASSERT_TRUE(xml.load_string("<lettering d=\"\" letters-size=\"-5\"/>"));
    EXPECT_EQ(dynamic_cast<LetteringElement&>(*ElementFactory::Create(xml.document_element())).LetterProperties().SizeText(), "21");
}

} // namespace
} // namespace document
