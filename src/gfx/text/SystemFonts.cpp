#include "gfx/text/SystemFonts.h"

#include "gfx/text/Fontconfig.h"

#include <array>
#include <memory>
#include <mutex>

namespace gfx::text {

namespace fc {

bool isGenericFamily(const std::string& family) {
    static constexpr std::array generic{"sans-serif", "sans", "serif", "monospace", "mono",
                                        "cursive",    "fantasy", "system-ui"};
    for (const char* name : generic)
        if (FcStrCmpIgnoreCase(fcString(family), reinterpret_cast<const FcChar8*>(name)) == 0)
            return true;
    return false;
}

namespace {

// A font may list several family names (e.g. "DejaVu Sans" and "DejaVu Sans Condensed").
bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, fcString(family)) == 0)
            return true;
    return false;
}

} // namespace

std::optional<FontFile> matchPattern(FcConfig* config, FcPattern* pattern, const std::string& family,
                                     bool requireFamily) {
    FcPatternAddString(pattern, FC_FAMILY, fcString(family));
    // Outlines are needed; bitmap-only faces would give no glyph paths.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (!FcConfigSubstitute(config, pattern, FcMatchPattern))
        return std::nullopt;
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(config, pattern, &result));
    if (!font || result != FcResultMatch)
        return std::nullopt;
    if (requireFamily && !isGenericFamily(family) && !hasFamily(font.get(), family))
        return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(font.get(), FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;
    return FontFile{reinterpret_cast<const char*>(file), index};
}

} // namespace fc

std::optional<FontFile> SystemFonts::match(std::string_view familyView, std::string_view styleView,
                                           bool requireFamily) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!FcInit())
        return std::nullopt;
    fc::PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    const std::string style(styleView);
    if (!style.empty())
        FcPatternAddString(pattern.get(), FC_STYLE, fc::fcString(style));
    return fc::matchPattern(nullptr, pattern.get(), std::string(familyView), requireFamily);
}

} // namespace gfx::text
