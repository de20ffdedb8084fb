#include "FontTestSupport.h"
#include "pages/editor/FontSampleFitting.h"

#include <gtest/gtest.h>

namespace {

using editor::FitSampleText;
using editor::SampleFitCache;

// Every character 10 px wide whatever the size, '.' `dotWidth`; ink as high as
// `inkRatio` times the size, sitting on the baseline.
struct FakeMeasurer final : editor::SampleTextMeasurer {
    float dotWidth = 4;
    float ellipsisWidth = 10;
    float inkRatio = 0.5f;
    bool hasEllipsisGlyph = true;
    mutable int measured = 0;

    gfx::Rect InkBounds(const QString& text, float size) const override {
        ++measured;
        float width = 0;
        for (const QChar ch : text)
            width += ch == u'.' ? dotWidth : ch == QChar(0x2026) ? ellipsisWidth : 10;
        return gfx::Rect::fromLTRB(0, -inkRatio * size, width, 0);
    }
    std::vector<std::uint16_t> GlyphIds(const QString& text) const override {
        std::vector<std::uint16_t> ids;
        for (const QChar ch : text)
            ids.push_back(ch == QChar(0x2026) && !hasEllipsisGlyph ? 0 : ch == QChar(0xFFFD) ? 0 : ch.unicode());
        return ids;
    }
};

struct FitCase {
    const char* name;
    QString text;
    float width;
    float height;
    float preferredSize;
    float inkRatio;
    bool hasEllipsisGlyph;
    QString expectedText;
    float expectedSize;
    int expectedMeasures;
};

class SampleFitting : public testing::TestWithParam<FitCase> {};

TEST_P(SampleFitting, ChoosesTextAndSize) {
    const FitCase& c = GetParam();
    FakeMeasurer measurer;
    measurer.inkRatio = c.inkRatio;
    measurer.hasEllipsisGlyph = c.hasEllipsisGlyph;
    const editor::SampleFit fit = FitSampleText(measurer, c.preferredSize, c.text, c.width, c.height);
    const int measured = measurer.measured;
    if (c.expectedMeasures > 0) {
        EXPECT_EQ(measured, c.expectedMeasures);
    }
    EXPECT_EQ(fit.TextToShow, c.expectedText);
    EXPECT_FLOAT_EQ(fit.TextSize, c.expectedSize);
    EXPECT_EQ(fit.TextBounds, measurer.InkBounds(fit.TextToShow, fit.TextSize));
}

const QString kEllipsis = QString(QChar(0x2026));

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleFitting,
    testing::Values(
        // One height check and the two passes, no shortening.
        FitCase{"FitsAtOnce", "ABCDEFGHIJ", 200, 40, 20, 0.5f, true, "ABCDEFGHIJ", 20, 3},
        FitCase{"OneCharacter", "A", 20, 40, 20, 0.5f, true, "A", 20, 3},
        FitCase{"ThreeCharactersWithDots", "ABC", 40, 40, 20, 0.5f, false, "ABC", 20, 3},
        // Ink 30 of 40 into 20: floor(40 * 20 / 30) = 26, whose 19.5 is low enough.
        FitCase{"ShrinksByInkRatio", "AB", 200, 20, 40, 0.75f, true, "AB", 26, 4},
        FitCase{"FloorOfOne", "AB", 200, 0.5f, 20, 0.5f, true, "AB", 1, 0},
        FitCase{"HeightZero", "AB", 200, 0, 20, 0.5f, true, "AB", 1, 0},
        FitCase{"Bisection", "ABCDEFGHIJ", 95, 40, 20, 0.5f, true, "ABCDEFGH" + kEllipsis, 20, 0},
        FitCase{"ShortensWithCharacter", "Font Sample", 100, 40, 20, 0.5f, true, "Font Sam" + kEllipsis, 20, 0},
        FitCase{"ShortensWithDots", "Font Sample", 100, 40, 20, 0.5f, false, "Font S...", 20, 0},
        FitCase{"WidthZero", "ABCDEFGHIJ", 0, 40, 20, 0.5f, true, kEllipsis, 20, 0}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(SampleFitting, DotsSearchRunsAllRoundsWithoutShorteningTheBadText) {
    // 'Font Samp...' (102 px) misses but is longer than the sample, so the
    // search keeps trying it: 2 passes, 10 rounds, and the two glyph lists.
    FakeMeasurer measurer;
    measurer.hasEllipsisGlyph = false;
    const editor::SampleFit fit = FitSampleText(measurer, 20, "Font Sample", 100, 40);
    EXPECT_EQ(fit.TextToShow, "Font S...");
    EXPECT_EQ(measurer.measured, 1 + 2 + 10);
}

TEST(SampleFitCache, SameKeyMeasuresNothingAndAnotherSizeAddsAnEntry) {
    FakeMeasurer measurer;
    SampleFitCache cache;
    const editor::SampleFit& first = cache.Get(measurer, "Font", "ABCDEFGHIJ", 20, 95, 40);
    const int measured = measurer.measured;
    const editor::SampleFit& again = cache.Get(measurer, "Font", "ABCDEFGHIJ", 20, 95, 40);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(measurer.measured, measured);
    EXPECT_EQ(cache.size(), 1u);

    cache.Get(measurer, "Font", "ABCDEFGHIJ", 30, 95, 40);
    EXPECT_GT(measurer.measured, measured);
    EXPECT_EQ(cache.size(), 2u);
    cache.Get(measurer, "Other", "ABCDEFGHIJ", 20, 95, 40);
    EXPECT_EQ(cache.size(), 3u);
}

TEST(SampleFitting, RealFaceFitsACellAndCutsALongSample) {
    const gfx::TypefacePtr face = gfx::Typeface::fromFile((kDejaVuFolder + "DejaVuSans.ttf").toStdString());
    ASSERT_TRUE(face);
    const editor::TypefaceMeasurer measurer(face);
    // The cell's sample area at density 1: 149.6 x 28, fitted at 26 high.
    const editor::SampleFit fit = FitSampleText(measurer, 20, "Font Sample", 149.6f, 26);
    EXPECT_EQ(fit.TextToShow, "Font Sample");
    EXPECT_LT(fit.TextBounds.height(), 26);
    EXPECT_GT(fit.TextBounds.height(), 10);

    const editor::SampleFit cut = FitSampleText(measurer, 20, "The quick brown fox jumps over the lazy dog", 149.6f, 26);
    EXPECT_TRUE(cut.TextToShow.endsWith(kEllipsis)) << cut.TextToShow.toStdString();
    EXPECT_LT(cut.TextBounds.right, 149.6f);
    EXPECT_GT(cut.TextToShow.size(), 5);

    // A tall preferred size comes down until the ink is lower than the area.
    const editor::SampleFit tall = FitSampleText(measurer, 80, "Hg", 149.6f, 26);
    EXPECT_LT(tall.TextSize, 80);
    EXPECT_LT(tall.TextBounds.height(), 26);
}

} // namespace
