#include "controls/help/HelpViewId.h"

#include <algorithm>
#include <array>
#include <utility>

namespace controls::HelpViewIds {

namespace {

constexpr std::array<std::string_view, Count> kNames = {
#define STITCHWORK_HELP_VIEW_ID(name) #name,
#include "controls/help/HelpViewIds.def"
#undef STITCHWORK_HELP_VIEW_ID
};

// Names in byte order with their values, for the lookup by name.
const std::array<std::pair<std::string_view, int>, Count>& SortedNames() {
    static const auto sorted = [] {
        std::array<std::pair<std::string_view, int>, Count> entries;
        for (int i = 0; i < Count; ++i)
            entries[static_cast<std::size_t>(i)] = {kNames[static_cast<std::size_t>(i)], i};
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return sorted;
}

} // namespace

std::string_view Name(HelpViewId id) {
    const int value = static_cast<int>(id);
    return value >= 0 && value < Count ? kNames[static_cast<std::size_t>(value)] : std::string_view();
}

QString NameText(HelpViewId id) {
    const std::string_view name = Name(id);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<HelpViewId> FromName(QStringView name) {
    // Every name is plain ASCII: anything else is no topic.
    std::string key;
    key.reserve(static_cast<std::size_t>(name.size()));
    for (const QChar c : name) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        key.push_back(static_cast<char>(c.unicode()));
    }
    const auto& sorted = SortedNames();
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), std::string_view(key),
                                        [](const auto& entry, std::string_view k) { return entry.first < k; });
    if (found == sorted.end() || found->first != key)
        return std::nullopt;
    return static_cast<HelpViewId>(found->second);
}

} // namespace controls::HelpViewIds
