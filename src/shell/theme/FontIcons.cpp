#include "shell/theme/FontIcons.h"

#include <array>

namespace shell {

std::span<const FontIcons::Named> FontIcons::All() {
#define STITCHWORK_FONT_ICON_ROW(name, code) FontIcons::Named{#name, FontIcons::name},
    static constexpr std::array named = {STITCHWORK_FONT_ICONS(STITCHWORK_FONT_ICON_ROW)};
#undef STITCHWORK_FONT_ICON_ROW
    return named;
}

} // namespace shell
