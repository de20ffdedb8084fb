#include "geometry/tracing/BorderTracer.h"
#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "geometry/tracing/Vector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace geometry;

namespace {

// Rows of '#' (set) and '.' (unset), all the same length.
struct Bits {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
};

Bits bits(const std::vector<std::string>& rows, std::uint8_t set = 1) {
    Bits b;
    b.height = static_cast<int>(rows.size());
    b.width = b.height ? static_cast<int>(rows[0].size()) : 0;
    for (const std::string& row : rows)
        for (const char c : row) b.bytes.push_back(c == '#' ? set : 0);
    return b;
}

std::vector<geometry::BorderTracerShape> trace(const Bits& b, int leastPointsForHole = 30) {
    geometry::BorderTracerAlgorithm tracer;
    return tracer.Convert01BitmapToPathEdges(b.bytes, b.width, b.height, leastPointsForHole);
}

std::vector<std::pair<int, int>> xy(const geometry::BorderTracerContour& contour) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : contour) out.emplace_back(p.x, p.y);
    return out;
}

// A 9 x 9 square ring around a 3 x 3 hole, with a dot in the hole.
const std::vector<std::string> kRingWithDot{
    "#########", "#########", "##.....##", "##.....##", "##..#..##",
    "##.....##", "##.....##", "#########", "#########",
};

} // namespace

TEST(Tracing, SmallBitmaps) {
    EXPECT_TRUE(trace(bits({"....", "...."})).empty());
    EXPECT_TRUE(trace({{}, 0, 0}).empty());

    const auto one = trace(bits({"...", ".#.", "..."}));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].pathData, "z");
    ASSERT_EQ(one[0].contours.size(), 1u);
    EXPECT_EQ(xy(one[0].contours[0]), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(one[0].fillRule, geometry::BorderTracerFillRule::evenodd);

    const auto two = trace(bits({"##"}));
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(xy(two[0].contours[0]), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 0}}));
}

TEST(Tracing, BitmapShorterThanItsSizeGivesNothing) {
    Bits b = bits({"###", "###"});
    b.bytes.pop_back();
    EXPECT_TRUE(trace(b).empty());
}

TEST(Tracing, OutlineIsClosedAndClockwise) {
    const auto shapes = trace(bits({"....", ".##.", ".##.", "...."}));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(xy(shapes[0].contours[0]),
              (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}));
}

TEST(Tracing, HoleKeptFromItsThreshold) {
    // The hole border of a 5 x 5 gap runs round 20 pixels and closes on its start.
    const std::vector<std::string> ring{
        "#########", "##.....##", "##.....##", "##.....##", "##.....##", "##.....##", "#########",
    };
    struct Case {
        int least;
        std::size_t contours;
    };
    for (const Case c : {Case{1, 2}, Case{21, 2}, Case{22, 1}, Case{2147483647, 1}}) {
        const auto shapes = trace(bits(ring), c.least);
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_EQ(shapes[0].contours.size(), c.contours) << "threshold " << c.least;
        if (c.contours == 2) {
            const auto& hole = shapes[0].contours[1];
            EXPECT_EQ(hole.size(), 21u);
            EXPECT_EQ(xy(hole).front(), xy(hole).back());
            // the hole's path data follows the outline's in the same text
            EXPECT_EQ(std::count(shapes[0].pathData.begin(), shapes[0].pathData.end(), 'M'), 2);
        }
    }
}

TEST(Tracing, ShapesInScanOrderWithTheirHoles) {
    const auto shapes = trace(bits(kRingWithDot), 1);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].contours.size(), 2u);  // ring: outline then hole
    EXPECT_EQ(xy(shapes[1].contours[0]), (std::vector<std::pair<int, int>>{{4, 4}}));

    // Top-most first pixel first, then left-most.
    const auto blobs = trace(bits({".....##", "##...##", "##.....", "....##.", "....##."}));
    ASSERT_EQ(blobs.size(), 3u);
    EXPECT_EQ(xy(blobs[0].contours[0]).front(), (std::pair<int, int>{5, 0}));
    EXPECT_EQ(xy(blobs[1].contours[0]).front(), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(xy(blobs[2].contours[0]).front(), (std::pair<int, int>{4, 3}));
}

TEST(Tracing, CornersAreMarkedOnContours) {
    std::vector<std::string> rows(12, std::string(22, '.'));
    for (int y = 1; y <= 10; ++y) rows[std::size_t(y)].replace(1, 20, std::string(20, '#'));
    const auto shapes = trace(bits(rows));
    ASSERT_EQ(shapes.size(), 1u);
    std::vector<std::pair<int, int>> corners;
    for (const auto& p : shapes[0].contours[0])
        if (p.corner) corners.emplace_back(p.x, p.y);
    EXPECT_EQ(corners, (std::vector<std::pair<int, int>>{{1, 1}, {20, 1}, {20, 10}, {1, 10}, {1, 1}}));
    // Straight runs along each side are written as one "L" each.
    EXPECT_EQ(shapes[0].pathData, "M1,1 L20,1 L20,10 L1,10 L1,1 z");
}

TEST(Tracing, CurvedOutlineUsesCubics) {
    std::vector<std::string> rows;
    for (int y = 0; y < 41; ++y) {
        std::string row;
        for (int x = 0; x < 41; ++x) row += (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 18 * 18 ? '#' : '.';
        rows.push_back(row);
    }
    const auto shapes = trace(bits(rows));
    ASSERT_EQ(shapes.size(), 1u);
    const std::string& d = shapes[0].pathData;
    EXPECT_EQ(d.rfind("M", 0), 0u);
    EXPECT_NE(d.find('C'), std::string::npos);
    EXPECT_EQ(d.back(), 'z');
    EXPECT_EQ(d.find(';'), std::string::npos);
}

// Generated bitmaps traced whole, fingerprinted (path text and contours) so
// that any change to the output shows: overlapping discs and rings (shapes
// inside holes inside shapes, arms joined below their tops) and pixel noise.
TEST(Tracing, GeneratedBitmapsTraceToKnownOutput) {
    auto fingerprint = [](const std::vector<geometry::BorderTracerShape>& shapes) {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
        for (const auto& shape : shapes) {
            for (const char c : shape.pathData) mix(c);
            for (const auto& contour : shape.contours)
                for (const auto& p : contour) mix(p.x), mix(p.y), mix(p.corner);
            mix(-1);
        }
        return h;
    };
    std::uint32_t seed = 99;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    Bits discs{std::vector<std::uint8_t>(240 * 180), 240, 180};
    for (int k = 0; k < 60; ++k) {
        const int cx = int(next() % 240), cy = int(next() % 180), r = 2 + int(next() % 30), inner = int(next() % r);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 240; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d <= r * r && d >= inner * inner) discs.bytes[std::size_t(y * 240 + x)] ^= 1;
            }
    }
    Bits noise{std::vector<std::uint8_t>(160 * 120), 160, 120};
    for (auto& b : noise.bytes) b = next() % 100 < 45 ? 1 : 0;
    struct Case {
        const char* name;
        const Bits& bits;
        int least;
        std::size_t shapes;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {"discs, every hole", discs, 1, 32, 11115509910581313136ull},
        {"discs, large holes", discs, 30, 32, 11819182177432934501ull},
        {"noise, every hole", noise, 1, 146, 11065178279129599647ull},
        {"noise, large holes", noise, 30, 146, 4854572549844720697ull},
    };
    for (const Case& c : cases) {
        const auto shapes = trace(c.bits, c.least);
        EXPECT_EQ(shapes.size(), c.shapes) << c.name;
        EXPECT_EQ(fingerprint(shapes), c.fingerprint) << c.name;
    }
}

TEST(Tracing, SimpleTracerGivesTheBoundingRectangle) {
    const Bits b = bits({"......", "..#...", ".....#", "......"});
    const auto shapes = geometry::BorderTracer::Create().Convert01BitmapToPathEdges(b.bytes, b.width, b.height, 30);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].pathData, "M2,1 L5,1 L5,2 L2,2z");
    EXPECT_EQ(xy(shapes[0].contours[0]), (std::vector<std::pair<int, int>>{{2, 1}, {5, 1}, {5, 2}, {2, 2}, {2, 1}}));
    for (const auto& p : shapes[0].contours[0]) EXPECT_EQ(p.corner, 1);

    const Bits twos = bits({"#.", ".#"}, 2);
    EXPECT_TRUE(geometry::BorderTracer::Create().Convert01BitmapToPathEdges(twos.bytes, 2, 2, 30).empty());
}

TEST(Tracing, VectorErrors) {
    geometry::Vector<int> a(3, 7);
    geometry::Vector<int> b(2, 1);
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { a.insert(a.begin(), a.begin(), b.end()); }),
              "srcBegin and srcEnd point to different containers.");
    EXPECT_EQ(message([&] { a.insert(a.begin(), a.begin(), a.end()); }),
              "insert and srcBegin/srcEnd cannot be the same container.");
    EXPECT_EQ(message([&] { a.insert(b.begin(), b.begin(), b.end()); }),
              "insert and srcBegin/srcEnd cannot be the same container.");
    geometry::Vector<int> c;
    EXPECT_EQ(message([&] { a.insert(c.begin(), b.begin(), b.end()); }), "insert.src must be same as this container.");
    EXPECT_EQ(message([] { geometry::Vector<int>(-1, 0); }), "count");
    EXPECT_EQ(message([&] { a.insert(4, std::vector<int>{1}); }), "index");
    EXPECT_EQ(message([&] { a.insert(-1, std::vector<int>{1}); }), "index");

    a.insert(a.begin(1), b.begin(), b.end());
    a.insert(5, std::vector<int>{9});
    EXPECT_EQ(a.as_list(), (std::vector<int>{7, 1, 1, 7, 7, 9}));
    const geometry::IIndexable<int> view = a.ToEnd(3);
    view.Item(1, 5);
    EXPECT_EQ(a.get_Item(4), 5);
    a.erase(a.begin(1));
    EXPECT_EQ(a.as_list(), (std::vector<int>{7, 1, 7, 5, 9}));
}
