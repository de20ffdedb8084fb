#include "geometry/imaging/ImageWizard.h"
#include "geometry/imaging/Octtree.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <set>
#include <stdexcept>

using namespace geometry;
using geometry::ImageAlgorithms::Octtree;

namespace {

gfx::Image makeImage(int w, int h, const std::function<gfx::Color(int, int)>& pixel) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(w, h, gfx::ColorType::RGBA8888Unpremul);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap.setPixel(x, y, pixel(x, y));
    return gfx::Image::fromBitmap(std::move(bitmap));
}

std::set<gfx::Color> colorsOf(const gfx::Image& image) {
    std::set<gfx::Color> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colors.insert(image.getPixel(x, y));
    return colors;
}

// Runs the event loop until the wizard reports a new image or the time is up;
// records the thread that emitted the report.
bool waitForChange(geometry::ImageWizard& wizard, int timeoutMs, QThread** arrivedOn = nullptr) {
    QEventLoop loop;
    bool arrived = false;
    auto connection = QObject::connect(&wizard, &geometry::IImageWizard::ReducedColoursImageChanged, &loop, [&] {
        arrived = true;
        if (arrivedOn) *arrivedOn = QThread::currentThread();
        loop.quit();
    }, Qt::DirectConnection); // runs where the signal is emitted
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return arrived;
}

} // namespace

TEST(Octtree, MaskKeepsTheTopBitsOfEachChannelAndRefusesOtherLevels) {
    const std::pair<int, std::uint32_t> cases[] = {{1, 0x808080}, {4, 0xF0F0F0}, {7, 0xFEFEFE}, {8, 0xFFFFFF}};
    for (auto [level, mask] : cases) EXPECT_EQ(Octtree::MaskForLevel(static_cast<std::uint8_t>(level)), mask) << level;
    for (int level : {0, 9}) {
        try {
            Octtree tree(static_cast<std::uint8_t>(level));
            ADD_FAILURE() << "level " << level << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "level (" + std::to_string(level) + ") was not in [1,8]");
        }
    }
}

TEST(Octtree, NodePacksColourLevelAndDoneFlag) {
    Octtree::Node node;
    node.SetValue(0x9ABCDE, 4);
    EXPECT_EQ(node._00RRGGBB(), 0x90B0D0u);
    EXPECT_EQ(node.Level(), 4);
    EXPECT_FALSE(node.Done());
    node.MarkDone(true);
    node.SetValue(0x9ABCDE, 3); // keeps the flag
    EXPECT_TRUE(node.Done());
    EXPECT_EQ(node.value, 0x1380A0C0u);
    EXPECT_EQ(node.Parent(), (std::pair<std::uint32_t, std::uint8_t>{0x8080C0u, 2}));
    node.SetValue(0xFFFFFF, 1);
    EXPECT_EQ(node.Parent(), (std::pair<std::uint32_t, std::uint8_t>{0u, 0}));
}

TEST(Octtree, FoldingMovesTheSmallestNodesIntoTheirParents) {
    // Level 2 buckets: 0x000000 (1 pixel), 0x400000 (1), 0xC00000 (3); the
    // first two share the level-1 parent 0x000000.
    const std::vector<std::uint32_t> pixels = {0x000000, 0x400000, 0xC00000, 0xC00000, 0xC00000};
    struct Case {
        int take;
        int notDoneAfter;
        std::uint32_t parentCount;
    };
    for (const Case c : {Case{5, 2, 2}, Case{1, 3, 1}}) {
        Octtree tree(2);
        tree.Add(pixels);
        ASSERT_EQ(tree.CountNotDoneNodes(), 3);
        ASSERT_TRUE(tree.FoldSmallestNode(c.take));
        EXPECT_EQ(tree.CountNotDoneNodes(), c.notDoneAfter) << c.take;
        const auto& nodes = tree.Nodes();
        ASSERT_EQ(nodes.size(), 4u);
        EXPECT_TRUE(nodes[0].Done());
        EXPECT_EQ(nodes[0].up, 3);
        EXPECT_FALSE(nodes[2].Done()); // the larger bucket waits
        EXPECT_EQ(nodes[3].Level(), 1);
        EXPECT_EQ(nodes[3]._00RRGGBB(), 0u);
        EXPECT_EQ(nodes[3].count, c.parentCount);
        EXPECT_EQ(nodes[3].r, c.parentCount == 2 ? 0x40u : 0u);
    }
    Octtree tree(2);
    EXPECT_FALSE(tree.FoldSmallestNode(1)); // nothing to fold
    tree.Add(pixels);
    EXPECT_FALSE(tree.FoldSmallestNode(0));
}

TEST(Octtree, ProcessFoldsToTheTargetUnlessThePassCapStopsIt) {
    // Level 8 buckets of distinct sizes fold one per pass.
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t i = 1; i <= 4; ++i) pixels.insert(pixels.end(), i, i * 0x404040u);
    EXPECT_EQ(Octtree::Process(pixels, 1, 8).second.size(), 1u);
    EXPECT_EQ(Octtree::Process(pixels, 1, 8, 1).second.size(), 4u);
}

TEST(Octtree, PaletteHoldsRoundedBucketAveragesAndPixelsMapToThem) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> pixels;
        int target;
        std::vector<std::uint32_t> palette;
    };
    const Case cases[] = {
        // (sum + count / 2) / count: 2 / 3 rounds to 1, not down to 0
        {"rounded", {0x000000, 0x000000, 0x020202}, 8, {0x010101}},
        {"fewer buckets than the target", {0xFF0000, 0xF00000, 0x00FF00, 0x0000FF}, 8, {0x0000FF, 0x00FF00, 0xF80000}},
        {"target of one", {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF}, 1, {0x404080}},
    };
    for (const Case& c : cases) {
        const auto [mapped, palette] = Octtree::Process(c.pixels, c.target, 4);
        EXPECT_EQ(palette, c.palette) << c.name;
        ASSERT_EQ(mapped.size(), c.pixels.size()) << c.name;
        for (std::uint32_t m : mapped) EXPECT_NE(std::find(palette.begin(), palette.end(), m), palette.end()) << c.name;
    }
}

TEST(Octtree, LookupTakesTheNearestEntryAndTheFirstOnTies) {
    auto lookup = Octtree::MakeLookupFn({{0, 0, 0}, {0, 0, 10}, {200, 0, 0}});
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0x000005, 0x000000}, // equal distance: the smaller colour comes first
        {0x000006, 0x00000A}, {0x000005, 0x000000}, {0xC80101, 0xC80000}, {0x000006, 0x00000A}};
    for (auto [colour, expected] : cases) EXPECT_EQ(lookup(colour), expected) << std::hex << colour;
    EXPECT_EQ(Octtree::Distance({1, 2, 3}, 0x040608), 9 + 16 + 25);
}

TEST(Octtree, LookupAgreesWithASearchOfThePaletteAcrossTheColourCube) {
    // Remembered answers (by box of the cube and by colour) must be the
    // search's, also near the borders between entries and on ties.
    const std::vector<Octtree::_0RGB> palette = {{0, 0, 0},    {0, 0, 10},   {200, 0, 0},  {64, 128, 192},
                                                 {255, 255, 255}, {100, 100, 100}, {30, 220, 40}, {101, 100, 100}};
    auto lookup = Octtree::MakeLookupFn(palette);
    int wrong = 0;
    for (std::uint32_t r = 0; r < 256; r += 5)
        for (std::uint32_t g = 0; g < 256; g += 3)
            for (std::uint32_t b = 0; b < 256; b += 7) {
                const std::uint32_t colour = (r << 16) | (g << 8) | b;
                std::size_t best = 0;
                for (std::size_t i = 1; i < palette.size(); ++i)
                    if (Octtree::Distance(palette[i], colour) < Octtree::Distance(palette[best], colour)) best = i;
                if (lookup(colour) != palette[best].To00RRGGBB()) ++wrong;
            }
    EXPECT_EQ(wrong, 0);
}

TEST(ImageWizard, ReducedImageHasOnlyPaletteColoursAndTransparentWhite) {
    const gfx::Image source = makeImage(16, 8, [](int x, int y) {
        if (y == 0) return gfx::colorARGB(127, 10, 20, 30); // below half alpha: dropped
        return gfx::colorARGB(x % 2 ? 128 : 255, x * 16, 255 - x * 16, y * 32);
    });
    const gfx::Image reduced = geometry::ImageWizard::CreateReducedColoursImage(source, 3);
    ASSERT_FALSE(reduced.isNull());
    ASSERT_EQ(reduced.width(), 16);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(reduced.getPixel(x, 0), 0x00FFFFFFu);
    std::set<gfx::Color> opaque;
    for (gfx::Color c : colorsOf(reduced))
        if (c != 0x00FFFFFFu) opaque.insert(c);
    EXPECT_EQ(opaque.size(), 3u);
    for (gfx::Color c : opaque) EXPECT_EQ(gfx::colorGetA(c), 255u);

    const gfx::Image allClear = makeImage(4, 4, [](int, int) { return gfx::colorARGB(100, 1, 2, 3); });
    EXPECT_EQ(colorsOf(geometry::ImageWizard::CreateReducedColoursImage(allClear, 2)), std::set<gfx::Color>{0x00FFFFFFu});
    EXPECT_TRUE(geometry::ImageWizard::CreateReducedColoursImage(gfx::Image(), 2).isNull());
}

TEST(ImageWizard, NumbersImagesByIdentity) {
    geometry::ImageWizard wizard;
    const gfx::Image a = makeImage(2, 2, [](int, int) { return gfx::kColorBlack; });
    const gfx::Image b = makeImage(2, 2, [](int, int) { return gfx::kColorBlack; });
    EXPECT_EQ(wizard.IndexForImage(gfx::Image()), -1);
    EXPECT_EQ(wizard.IndexForImage(a), 1);
    EXPECT_EQ(wizard.IndexForImage(b), 2);
    const gfx::Image copyOfA = a;
    EXPECT_EQ(wizard.IndexForImage(copyOfA), 1);
}

TEST(ImageWizard, CacheHandsOutItsEntryOnlyForItsKey) {
    geometry::ImageWizard::Cache<geometry::ImageWizard::CacheKey, int> cache;
    int value = 7;
    EXPECT_FALSE(cache.Lookup({1, 2}, value));
    EXPECT_EQ(value, 0);
    cache.Set({1, 2}, 42);
    EXPECT_TRUE(cache.Lookup({1, 2}, value));
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(cache.Lookup({1, 3}, value));
    cache.Clear();
    EXPECT_FALSE(cache.Lookup({1, 2}, value));
}

TEST(ImageWizard, ReducesInTheBackgroundAndReportsOnItsOwnThread) {
    geometry::ImageWizard wizard;
    gfx::Image out;
    wizard.SetImage(makeImage(32, 32, [](int x, int y) { return gfx::colorARGB(255, x * 8, y * 8, 128); }));
    EXPECT_FALSE(wizard.TryGetImageForReducedColours(out, 0)); // no colour count yet: nothing scheduled
    EXPECT_FALSE(waitForChange(wizard, 100));

    wizard.SetReducedColours(4);
    EXPECT_FALSE(wizard.TryGetImageForReducedColours(out, 10));
    EXPECT_TRUE(out.isNull());
    QThread* arrivedOn = nullptr;
    ASSERT_TRUE(waitForChange(wizard, 10000, &arrivedOn));
    EXPECT_EQ(arrivedOn, QCoreApplication::instance()->thread());
    ASSERT_TRUE(wizard.TryGetImageForReducedColours(out));
    EXPECT_EQ(colorsOf(out).size(), 4u);

    wizard.SetReducedColours(4); // unchanged settings keep the entry
    EXPECT_TRUE(wizard.TryGetImageForReducedColours(out));
    wizard.SetReducedColours(5);
    EXPECT_FALSE(wizard.TryGetImageForReducedColours(out));
    wizard.SetReducedColours(4); // the stale entry was dropped
    EXPECT_FALSE(wizard.TryGetImageForReducedColours(out));
}

TEST(ImageWizard, ANewerRequestSupersedesAWaitingOne) {
    geometry::ImageWizard wizard;
    gfx::Image out;
    wizard.SetImage(makeImage(8, 8, [](int x, int y) { return gfx::colorARGB(255, x * 30, y * 30, 0); }));
    wizard.SetReducedColours(2);
    EXPECT_FALSE(wizard.TryGetImageForReducedColours(out, 50));
    wizard.SetReducedColours(3);
    EXPECT_FALSE(waitForChange(wizard, 300));
    EXPECT_FALSE(wizard.TryGetImageForReducedColours(out));
}

TEST(ImageWizard, AWizardDeletedWhileReducingIsNotTouched) {
    auto wizard = std::make_unique<geometry::ImageWizard>();
    wizard->SetImage(makeImage(600, 600, [](int x, int y) { return gfx::colorARGB(255, x, y, x ^ y); }));
    wizard->SetReducedColours(8);
    wizard->ScheduleReducedColoursUpdate(0);
    QCoreApplication::processEvents(); // the timer fires and the reduction starts
    wizard.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
