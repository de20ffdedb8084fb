#include "controls/colorpicker/SweepHues.h"

#include "controls/colorpicker/ColorF.h"

#include <algorithm>

namespace controls::colorpicker {

std::array<gfx::Color, 256> SweepHueColors() {
    std::array<gfx::Color, 256> colors{};
    for (int i = 0; i < 256; ++i) {
        const int k = 128 - i;
        const float hue = std::clamp(static_cast<float>(k >= 0 ? k : k + 255) / 255, 0.f, 1.f);
        colors[static_cast<std::size_t>(i)] = ColorF::FromHsla(hue, 1, 0.5f, 1).ToCanvasColor();
    }
    return colors;
}

} // namespace controls::colorpicker
