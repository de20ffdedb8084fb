// The last-used colours: most recent first, one entry per colour, no limit,
// and order and count kept when four threads record and read at once.
#include "shell/colours/CraftingLastUsedColors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

using shell::ColorRGB;

TEST(LastUsedColors, MostRecentFirstOneEntryPerColourAndNoLimit) {
    shell::CraftingLastUsedColors store;
    EXPECT_TRUE(store.GetMostRecentColors(6).empty());
    for (int i = 0; i < 300; ++i)
        store.AddColor({std::uint8_t(i % 256), std::uint8_t(i / 256), 7});
    store.AddColor({5, 0, 7}); // again: to the front, no second entry
    const std::vector<ColorRGB> all = store.GetMostRecentColors(1000);
    ASSERT_EQ(all.size(), 300u);
    EXPECT_EQ(all[0], (ColorRGB{5, 0, 7}));
    EXPECT_EQ(all[1], (ColorRGB{299 % 256, 1, 7}));
    EXPECT_EQ(all.back(), (ColorRGB{0, 0, 7}));
    EXPECT_EQ(store.GetMostRecentColors(2), (std::vector<ColorRGB>{{5, 0, 7}, {299 % 256, 1, 7}}));
    EXPECT_TRUE(store.GetMostRecentColors(0).empty());
}

TEST(LastUsedColors, FourThreadsKeepOrderAndCount) {
    shell::CraftingLastUsedColors store;
    constexpr int threads = 4, colorsPerThread = 50, rounds = 20;
    std::vector<std::thread> workers;
    std::atomic<bool> readsBad = false;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round) {
                for (int i = 0; i < colorsPerThread; ++i) {
                    store.AddColor({std::uint8_t(t), std::uint8_t(i), 0});
                    const std::vector<ColorRGB> recent = store.GetMostRecentColors(6);
                    if (recent.empty() || recent.size() > 6 ||
                        std::set<ColorRGB>(recent.begin(), recent.end()).size() != recent.size())
                        readsBad = true;
                }
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_FALSE(readsBad);

    const std::vector<ColorRGB> all = store.GetMostRecentColors(1000);
    ASSERT_EQ(all.size(), std::size_t(threads * colorsPerThread));
    EXPECT_EQ(std::set<ColorRGB>(all.begin(), all.end()).size(), all.size());
    // Each thread's colours stand in the reverse order of its own last uses.
    for (int t = 0; t < threads; ++t) {
        std::vector<int> order;
        for (const ColorRGB& c : all)
            if (c[0] == t)
                order.push_back(c[1]);
        std::vector<int> expected;
        for (int i = colorsPerThread - 1; i >= 0; --i)
            expected.push_back(i);
        EXPECT_EQ(order, expected) << "thread " << t;
    }
}

} // namespace
