#pragma once
// Installed fonts found through fontconfig.
#include <optional>
#include <string>
#include <string_view>

namespace gfx::text {

struct FontFile {
    std::string path;
    int faceIndex = 0;
};

namespace SystemFonts {

// The best installed match for the family and style (an empty style means
// the regular one). With requireFamily, none unless the match really has
// that family (or the family is a generic name such as "sans-serif"):
// fontconfig otherwise falls back to any font.
std::optional<FontFile> match(std::string_view family, std::string_view style, bool requireFamily);

} // namespace SystemFonts

} // namespace gfx::text
