#pragma once
// The recently used colours, shared by every feature that records a colour.
// Safe to call from any thread.
#include <array>
#include <cstdint>
#include <vector>

namespace shell {

using ColorRGB = std::array<std::uint8_t, 3>;

class ICraftingLastUsedColors {
public:
    virtual ~ICraftingLastUsedColors() = default;
    // Counts one use of the colour.
    virtual void AddColor(ColorRGB color) = 0;
    // At most n colours, the most recently used first.
    virtual std::vector<ColorRGB> GetMostRecentColors(int n) const = 0;
};

} // namespace shell
