#include "gfx/FontManager.h"

#include "gfx/text/Fontconfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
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

// Which faces draw, decided here alone. Lettering shapes from a face's sfnt
// tables (HarfBuzz reads nothing else), so only TrueType and OpenType files
// count (a Type 1 file of the same style would give every letter the blank
// missing glyph), and of those only a face with outlines to shape
// (Typeface::hasShapableOutlines: not a bitmap-only colour face); the format
// is fontconfig's word, the outlines are known once the face is open.
bool drawableFormat(FcPattern* font) {
    const std::string format = stringOf(font, FC_FONTFORMAT);
    return format == "TrueType" || format == "CFF";
}

// The family's faces that lettering can draw, in fontconfig's order, with what
// matching and the style list read of them.
fc::FontSetPtr drawableFaces(FcConfig* config, std::string_view family) {
    fc::PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, fc::fcString(std::string(family)));
    const fc::FontSetPtr listed =
        listFonts(config, std::move(pattern),
                  fc::ObjectSetPtr(FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_WIDTH, FC_SLANT, FC_FILE,
                                                    FC_INDEX, FC_FONTFORMAT, nullptr)));
    fc::FontSetPtr faces(FcFontSetCreate());
    if (!listed || !faces)
        return nullptr;
    for (int i = 0; i < listed->nfont; ++i)
        if (drawableFormat(listed->fonts[i]))
            FcFontSetAdd(faces.get(), FcPatternDuplicate(listed->fonts[i]));
    return faces;
}

// What a match asks for: the family in the style, scalable, with the
// configuration's substitutions applied.
fc::PatternPtr stylePattern(FcConfig* config, std::string_view family, const FontStyle& style) {
    fc::PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, fc::fcString(std::string(family)));
    FcPatternAddDouble(pattern.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(style.weight));
    FcPatternAddInteger(pattern.get(), FC_WIDTH, kWidthValues[std::clamp(style.width, 1, 9) - 1]);
    FcPatternAddInteger(pattern.get(), FC_SLANT, fcSlant(style.slant));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// Index in `faces` of the face fontconfig's matching rules find closest to the style; -1 for none.
int closestFace(FcConfig* config, FcFontSet* faces, std::string_view family, const FontStyle& style) {
    if (!faces || faces->nfont == 0)
        return -1;
    const fc::PatternPtr pattern = stylePattern(config, family, style);
    if (!pattern)
        return -1;
    FcResult result = FcResultNoMatch;
    FcFontSet* sets[] = {faces};
    const fc::PatternPtr match(FcFontSetMatch(config, sets, 1, pattern.get(), &result));
    if (!match || result != FcResultMatch)
        return -1;
    // The match is a prepared copy: find its face again by file and index.
    const std::string file = stringOf(match.get(), FC_FILE);
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    for (int i = 0; i < faces->nfont; ++i) {
        int faceIndex = 0;
        FcPatternGetInteger(faces->fonts[i], FC_INDEX, 0, &faceIndex);
        if (stringOf(faces->fonts[i], FC_FILE) == file && faceIndex == index)
            return i;
    }
    return -1;
}

// A generic name ("sans-serif") through the configuration's aliases: the first
// drawable face of fontconfig's ranking.
std::optional<text::FontFile> matchGeneric(FcConfig* config, std::string_view family, const FontStyle& style) {
    const fc::PatternPtr pattern = stylePattern(config, family, style);
    if (!pattern)
        return std::nullopt;
    FcResult result = FcResultNoMatch;
    const fc::FontSetPtr ranked(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    if (!ranked)
        return std::nullopt;
    for (int i = 0; i < ranked->nfont; ++i) {
        FcPattern* font = ranked->fonts[i];
        FcBool scalable = FcFalse;
        if (!drawableFormat(font) || FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
            continue;
        text::FontFile file{stringOf(font, FC_FILE), 0};
        FcPatternGetInteger(font, FC_INDEX, 0, &file.faceIndex);
        if (!file.path.empty())
            return file;
    }
    return std::nullopt;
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

namespace {

// The drawable faces' family names: the first of each face, and the others with the first beside them.
struct FacesFamilies {
    std::vector<std::string> families;
    std::vector<FontManager::OtherFamilyName> others;
};

FacesFamilies facesFamilies(FcConfig* config) {
    const fc::FontSetPtr fonts = listFonts(config, fc::PatternPtr(FcPatternCreate()),
                                           fc::ObjectSetPtr(FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr)));
    FacesFamilies names;
    if (!fonts)
        return names;
    std::set<std::string> seen;
    for (int i = 0; i < fonts->nfont; ++i) {
        if (!drawableFormat(fonts->fonts[i]))
            continue;
        std::string family = stringOf(fonts->fonts[i], FC_FAMILY, 0);
        if (family.empty())
            continue;
        for (int n = 1;; ++n) {
            std::string name = stringOf(fonts->fonts[i], FC_FAMILY, n);
            if (name.empty())
                break;
            names.others.push_back({std::move(name), family});
        }
        if (seen.insert(family).second)
            names.families.push_back(std::move(family));
    }
    // A name that is some face's family is that family; each other name once.
    std::erase_if(names.others, [&seen](const FontManager::OtherFamilyName& other) {
        return !seen.insert(other.name).second;
    });
    return names;
}

} // namespace

std::vector<std::string> FontManager::familyNames() const {
    std::lock_guard lock(m_config->mutex);
    return facesFamilies(m_config->config).families;
}

std::vector<FontManager::OtherFamilyName> FontManager::otherFamilyNames() const {
    std::lock_guard lock(m_config->mutex);
    return facesFamilies(m_config->config).others;
}

std::vector<FontStyleEntry> FontManager::styleSet(std::string_view family) const {
    std::lock_guard lock(m_config->mutex);
    const fc::FontSetPtr faces = drawableFaces(m_config->config, family);
    std::vector<FontStyleEntry> styles;
    if (!faces)
        return styles;
    const int regular = closestFace(m_config->config, faces.get(), family, FontStyle{});
    auto add = [&](FcPattern* face) {
        FontStyleEntry entry{styleOf(face), stringOf(face, FC_STYLE)};
        // A style in several files (OpenType and TrueType copies) is one style.
        if (std::none_of(styles.begin(), styles.end(), [&](const FontStyleEntry& e) { return e.style == entry.style; }))
            styles.push_back(std::move(entry));
    };
    if (regular >= 0)
        add(faces->fonts[regular]);
    for (int i = 0; i < faces->nfont; ++i)
        add(faces->fonts[i]);
    return styles;
}

TypefacePtr FontManager::matchFamilyStyle(std::string_view family, const FontStyle& style) const {
    std::optional<text::FontFile> file;
    {
        std::lock_guard lock(m_config->mutex);
        if (fc::isGenericFamily(std::string(family))) {
            file = matchGeneric(m_config->config, family, style);
        } else {
            const fc::FontSetPtr faces = drawableFaces(m_config->config, family);
            if (const int closest = closestFace(m_config->config, faces.get(), family, style); closest >= 0) {
                file = text::FontFile{stringOf(faces->fonts[closest], FC_FILE), 0};
                FcPatternGetInteger(faces->fonts[closest], FC_INDEX, 0, &file->faceIndex);
            }
        }
    }
    if (!file)
        return nullptr;
    TypefacePtr face = Typeface::fromFile(file->path, file->faceIndex);
    return face && face->hasShapableOutlines() ? face : nullptr;
}

} // namespace gfx
