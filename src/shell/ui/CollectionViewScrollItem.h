#pragma once
// What a view model gives a list to scroll to (ListViewExtensions.scrollTo).
#include <optional>

namespace shell {

enum class ScrollToPosition { MakeVisible, Start, Center, End };

struct CollectionViewScrollItem {
    // Qt's views have no groups: the group index is carried and not used.
    std::optional<int> GroupIndex;
    // Nothing happens without it.
    std::optional<int> ItemIndex;
    // Absent: the start.
    std::optional<ScrollToPosition> ScrollPos;
    // positionViewAtIndex jumps: the scroll is never animated.
    bool Animate = false;

    friend bool operator==(const CollectionViewScrollItem&, const CollectionViewScrollItem&) = default;
};

} // namespace shell
