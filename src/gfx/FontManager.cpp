#include "gfx/FontManager.h"

#include "gfx/text/Fontconfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>

namespace gfx {

namespace fc = text::fc;

struct FontManager::Config {
    FcConfig* config = nullptr; // null: the process's current configuration
    mutable std::mutex mutex;
    ~Config() {
        if (config)
            FcConfigDestroy(config);
    }
};

namespace {

// fontconfig's widths of the nine OpenType width classes.
constexpr std::array<int, 9> kWidthValues{FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
                                          FC_WIDTH_SEMICONDENSED,  FC_WIDTH_NORMAL,         FC_WIDTH_SEMIEXPANDED,
                                          FC_WIDTH_EXPANDED,       FC_WIDTH_EXTRAEXPANDED,  FC_WIDTH_ULTRAEXPANDED};

int widthClass(int fcWidth) {
    int best = 0;
    for (int i = 1; i < int(kWidthValues.size()); ++i)
        if (std::abs(kWidthValues[i] - fcWidth) < std::abs(kWidthValues[best] - fcWidth))
            best = i;
    return best + 1;
}

FontSlant slantOf(int fcSlant) {
    if (fcSlant >= FC_SLANT_OBLIQUE)
        return FontSlant::Oblique;
    if (fcSlant >= FC_SLANT_ITALIC)
        return FontSlant::Italic;
    return FontSlant::Upright;
}

int fcSlant(FontSlant slant) {
    switch (slant) {
    case FontSlant::Italic: return FC_SLANT_ITALIC;
    case FontSlant::Oblique: return FC_SLANT_OBLIQUE;
    case FontSlant::Upright: break;
    }
    return FC_SLANT_ROMAN;
}

FontStyle styleOf(FcPattern* font) {
    double weight = FC_WEIGHT_REGULAR;
    FcPatternGetDouble(font, FC_WEIGHT, 0, &weight);
    int width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(font, FC_WIDTH, 0, &width);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    return {int(std::lround(FcWeightToOpenTypeDouble(weight))), widthClass(width), slantOf(slant)};
}

std::string stringOf(FcPattern* font, const char* object, int index = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, index, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

// The scalable fonts whose pattern matches `pattern`, with the objects asked for.
fc::FontSetPtr listFonts(FcConfig* config, fc::PatternPtr pattern, fc::ObjectSetPtr objects) {
    if (!pattern || !objects)
        return nullptr;
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return fc::FontSetPtr(FcFontList(config, pattern.get(), objects.get()));
}

} // namespace

FontManager::FontManager(std::unique_ptr<Config> config) : m_config(std::move(config)) {}

FontManager::~FontManager() = default;

std::shared_ptr<FontManager> FontManager::makeDefault() {
    if (!FcInit())
        return nullptr;
    return std::shared_ptr<FontManager>(new FontManager(std::make_unique<Config>()));
}

std::shared_ptr<FontManager> FontManager::fromConfigFile(const std::string& path) {
    auto config = std::make_unique<Config>();
    config->config = FcConfigCreate();
    if (!config->config || !FcConfigParseAndLoad(config->config, fc::fcString(path), FcTrue) ||
        !FcConfigBuildFonts(config->config))
        return nullptr;
    return std::shared_ptr<FontManager>(new FontManager(std::move(config)));
}

std::vector<std::string> FontManager::familyNames() const {
    std::lock_guard lock(m_config->mutex);
    const fc::FontSetPtr fonts =
        listFonts(m_config->config, fc::PatternPtr(FcPatternCreate()), fc::ObjectSetPtr(FcObjectSetBuild(FC_FAMILY, nullptr)));
    std::vector<std::string> names;
    if (!fonts)
        return names;
    std::set<std::string> seen;
    for (int i = 0; i < fonts->nfont; ++i) {
        for (int n = 0;; ++n) {
            std::string name = stringOf(fonts->fonts[i], FC_FAMILY, n);
            if (name.empty())
                break;
            if (seen.insert(name).second)
                names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<FontStyleEntry> FontManager::styleSet(std::string_view family) const {
    std::lock_guard lock(m_config->mutex);
    fc::PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, fc::fcString(std::string(family)));
    const fc::FontSetPtr fonts =
        listFonts(m_config->config, std::move(pattern),
                  fc::ObjectSetPtr(FcObjectSetBuild(FC_STYLE, FC_WEIGHT, FC_WIDTH, FC_SLANT, FC_FILE, FC_INDEX, nullptr)));
    std::vector<FontStyleEntry> styles;
    if (!fonts)
        return styles;
    for (int i = 0; i < fonts->nfont; ++i)
        styles.push_back({styleOf(fonts->fonts[i]), stringOf(fonts->fonts[i], FC_STYLE)});
    return styles;
}

TypefacePtr FontManager::matchFamilyStyle(std::string_view family, const FontStyle& style) const {
    std::optional<text::FontFile> file;
    {
        std::lock_guard lock(m_config->mutex);
        fc::PatternPtr pattern(FcPatternCreate());
        if (!pattern)
            return nullptr;
        FcPatternAddDouble(pattern.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(style.weight));
        FcPatternAddInteger(pattern.get(), FC_WIDTH, kWidthValues[std::clamp(style.width, 1, 9) - 1]);
        FcPatternAddInteger(pattern.get(), FC_SLANT, fcSlant(style.slant));
        file = fc::matchPattern(m_config->config, pattern.get(), std::string(family), true);
    }
    if (!file)
        return nullptr;
    return Typeface::fromFile(file->path, file->faceIndex);
}

} // namespace gfx
