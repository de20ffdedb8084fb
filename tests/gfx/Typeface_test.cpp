#include "gfx/Typeface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include "TestPaths.h"

using namespace gfx;

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kCubicCff = testing_support::TestDataPath().toStdString() + "/gfx/cubic.cff";

struct Contour {
    std::vector<PathVerb> verbs;
    std::vector<Point> points; // every point, controls included
    // Shoelace area with y down: positive means clockwise on screen.
    double signedArea() const {
        double sum = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i], b = points[(i + 1) % points.size()];
            sum += double(a.x) * b.y - double(b.x) * a.y;
        }
        return sum / 2;
    }
};

std::vector<Contour> contours(const Path& path) {
    std::vector<Contour> out;
    size_t p = 0;
    auto take = [&](int n) {
        for (int i = 0; i < n; ++i)
            out.back().points.push_back(path.points()[p++]);
    };
    for (PathVerb v : path.verbs()) {
        if (v == PathVerb::Move)
            out.emplace_back();
        out.back().verbs.push_back(v);
        switch (v) {
        case PathVerb::Move: case PathVerb::Line: take(1); break;
        case PathVerb::Quad: case PathVerb::Conic: take(2); break;
        case PathVerb::Cubic: take(3); break;
        default: break;
        }
    }
    return out;
}

int count(const std::vector<PathVerb>& verbs, PathVerb v) { return int(std::count(verbs.begin(), verbs.end(), v)); }

TypefacePtr dejaVu() {
    static TypefacePtr face = Typeface::fromFile(kDejaVu);
    return face;
}

} // namespace

TEST(Typeface, LoadsDejaVuByPath) {
    auto face = dejaVu();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->familyName(), "DejaVu Sans");
    EXPECT_EQ(face->styleName(), "Book");
    EXPECT_EQ(face->unitsPerEm(), 2048);
    EXPECT_EQ(face->faceIndex(), 0);
    EXPECT_GT(face->glyphCount(), 1000);
}

// TrueType outer contours run clockwise on screen (positive y-down area), holes
// the other way; quads stay quads; every contour is closed; origin on the baseline.
TEST(Typeface, GlyphOutlineOfOKeepsQuadsAndOrientation) {
    auto face = dejaVu();
    ASSERT_TRUE(face);
    auto path = face->glyphPath(face->glyphForChar(U'O'), 100);
    ASSERT_TRUE(path);
    auto parts = contours(*path);
    ASSERT_EQ(parts.size(), 2u);
    for (const auto& c : parts) {
        EXPECT_EQ(c.verbs.back(), PathVerb::Close);
        EXPECT_EQ(count(c.verbs, PathVerb::Close), 1);
        EXPECT_GT(count(c.verbs, PathVerb::Quad), 0);
        EXPECT_EQ(count(c.verbs, PathVerb::Cubic), 0);
    }
    const auto& outer = std::abs(parts[0].signedArea()) > std::abs(parts[1].signedArea()) ? parts[0] : parts[1];
    const auto& hole = &outer == &parts[0] ? parts[1] : parts[0];
    EXPECT_GT(outer.signedArea(), 0);
    EXPECT_LT(hole.signedArea(), 0);

    auto bounds = path->bounds();
    ASSERT_TRUE(bounds);
    EXPECT_LT(bounds->top, -70);          // above the baseline: y down
    EXPECT_NEAR(bounds->bottom, 0, 2.5);  // overshoot only
    EXPECT_GT(bounds->left, 0);
}

TEST(Typeface, OutlineScalesLinearlyWithSize) {
    auto face = dejaVu();
    ASSERT_TRUE(face);
    const auto glyph = face->glyphForChar(U'g');
    auto small = face->glyphPath(glyph, 10);
    auto large = face->glyphPath(glyph, 1000);
    ASSERT_TRUE(small && large);
    ASSERT_EQ(small->verbs(), large->verbs());
    for (size_t i = 0; i < small->points().size(); ++i) {
        EXPECT_NEAR(small->points()[i].x * 100, large->points()[i].x, 1e-2);
        EXPECT_NEAR(small->points()[i].y * 100, large->points()[i].y, 1e-2);
    }
}

TEST(Typeface, BlankUnknownAndMissingGlyphs) {
    auto face = dejaVu();
    ASSERT_TRUE(face);
    auto space = face->glyphPath(face->glyphForChar(U' '), 12);
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->isEmpty());
    EXPECT_GT(face->glyphAdvance(face->glyphForChar(U' '), 12), 0);

    EXPECT_FALSE(face->glyphPath(std::uint16_t(face->glyphCount()), 12));
    EXPECT_EQ(face->glyphAdvance(std::uint16_t(face->glyphCount()), 12), 0);
    EXPECT_EQ(face->glyphForChar(0x10FFFD), 0); // private use: not in the font
}

TEST(Typeface, MetricsAreYDownAndScale) {
    auto face = dejaVu();
    ASSERT_TRUE(face);
    // At size = units per em the metrics are the font's own units (hhea).
    auto units = face->metrics(2048);
    EXPECT_FLOAT_EQ(units.ascent, -1901);
    EXPECT_FLOAT_EQ(units.descent, 483);
    EXPECT_GE(units.leading, 0);
    auto m = face->metrics(10);
    EXPECT_NEAR(m.ascent, -1901 * 10 / 2048.0, 1e-4);
    EXPECT_NEAR(m.lineSpacing(), units.lineSpacing() * 10 / 2048, 1e-4);
    EXPECT_NEAR(face->glyphAdvance(face->glyphForChar(U'O'), 2048) * 0.5f,
                face->glyphAdvance(face->glyphForChar(U'O'), 1024), 1e-3);
}

TEST(Typeface, CffCubicsStayCubics) {
    auto face = Typeface::fromFile(kCubicCff);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->unitsPerEm(), 1000);
    auto path = face->glyphPath(1, 1000);
    ASSERT_TRUE(path);
    auto parts = contours(*path);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(count(parts[0].verbs, PathVerb::Cubic), 1);
    EXPECT_EQ(count(parts[0].verbs, PathVerb::Quad), 0);
    EXPECT_EQ(parts[0].verbs.back(), PathVerb::Close);
    // Drawn counter-clockwise in font units, so counter-clockwise on screen.
    EXPECT_LT(parts[0].signedArea(), 0);
    EXPECT_EQ(path->points().front(), (Point{100, 0}));
    EXPECT_EQ(path->points()[2], (Point{600, -400}));
}

TEST(Typeface, BytesRoundTripAndBadInput) {
    auto face = dejaVu();
    ASSERT_TRUE(face);
    std::vector<std::uint8_t> bytes(face->data().begin(), face->data().end());
    auto copy = Typeface::fromBytes(bytes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->familyName(), face->familyName());
    EXPECT_EQ(copy->glyphPath(copy->glyphForChar(U'a'), 20), face->glyphPath(face->glyphForChar(U'a'), 20));

    EXPECT_FALSE(Typeface::fromBytes(bytes, 1)); // no second face in a .ttf
    bytes.resize(bytes.size() / 50);
    EXPECT_FALSE(Typeface::fromBytes(bytes));
    EXPECT_FALSE(Typeface::fromBytes({}));
    EXPECT_FALSE(Typeface::fromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}));
    EXPECT_FALSE(Typeface::fromFile("/nonexistent/font.ttf"));
}

TEST(Typeface, SystemFontsThroughFontconfig) {
    struct Case {
        const char* family;
        const char* style;
        const char* expectFamily; // nullptr: no typeface
        const char* expectStyle;
    };
    const Case cases[] = {
        {"DejaVu Sans", "", "DejaVu Sans", "Book"},
        {"dejavu sans", "Bold", "DejaVu Sans", "Bold"},
        {"DejaVu Serif", "Italic", "DejaVu Serif", "Italic"},
        {"DejaVu Sans", "No Such Style", "DejaVu Sans", nullptr},
        {"No Such Family 12345", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family + std::string("/") + c.style);
        auto face = Typeface::fromFamily(c.family, c.style);
        if (!c.expectFamily) {
            EXPECT_FALSE(face);
            continue;
        }
        ASSERT_TRUE(face);
        EXPECT_EQ(face->familyName(), c.expectFamily);
        if (c.expectStyle) {
            EXPECT_EQ(face->styleName(), c.expectStyle);
        }
    }
    auto fallback = Typeface::makeDefault();
    ASSERT_TRUE(fallback);
    EXPECT_FALSE(fallback->familyName().empty());
    auto a = fallback->glyphPath(fallback->glyphForChar(U'A'), 12);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isEmpty());
    EXPECT_EQ(Typeface::makeDefault(), fallback); // shared, not reloaded
}

TEST(Typeface, ConcurrentLoadingAndOutlines) {
    auto face = dejaVu();
    ASSERT_TRUE(face);
    const auto expected = face->glyphPath(face->glyphForChar(U'&'), 50);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                auto own = Typeface::fromFile(kDejaVu);
                if (!own || face->glyphPath(face->glyphForChar(U'&'), 50) != expected)
                    ++failures;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
}
