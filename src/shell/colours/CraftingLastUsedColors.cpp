#include "shell/colours/CraftingLastUsedColors.h"

#include <algorithm>

namespace shell {

void CraftingLastUsedColors::AddColor(ColorRGB color) {
    const QMutexLocker lock(&_mutex);
    const std::int32_t counter = ++_counter;
    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& entry) { return entry.color == color; });
    if (same != m_entries.end())
        same->counter = counter;
    else
        m_entries.push_back({color, counter});
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.counter > b.counter; });
}

std::vector<ColorRGB> CraftingLastUsedColors::GetMostRecentColors(int n) const {
    const QMutexLocker lock(&_mutex);
    std::vector<ColorRGB> colors;
    for (const Entry& entry : m_entries) {
        if (int(colors.size()) >= n)
            break;
        colors.push_back(entry.color);
    }
    return colors;
}

} // namespace shell
