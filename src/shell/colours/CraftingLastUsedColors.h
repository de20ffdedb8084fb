#pragma once
// The last-used colours in memory: one entry per colour with the value of a
// use counter at its latest use, kept most recent first under one lock.
#include "shell/colours/ICraftingLastUsedColors.h"

#include <QMutex>

#include <atomic>
#include <cstdint>

namespace shell {

class CraftingLastUsedColors : public ICraftingLastUsedColors {
public:
    void AddColor(ColorRGB color) override;
    std::vector<ColorRGB> GetMostRecentColors(int n) const override;

private:
    struct Entry {
        ColorRGB color;
        std::int32_t counter;
    };
    mutable QMutex _mutex;
    std::atomic<std::int32_t> _counter = 0;
    std::vector<Entry> m_entries;
};

} // namespace shell
