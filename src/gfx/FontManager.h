#pragma once
// The system's fonts as fontconfig knows them: family names, each family's
// styles, and the typeface of a family in a style. It alone decides which
// faces lettering can draw: only TrueType and OpenType faces count (lettering
// shapes from their tables, and a Type 1 copy of a style would draw nothing),
// and a face it matches has outlines to shape. Thread-safe.
#include "gfx/Typeface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

enum class FontSlant { Upright, Italic, Oblique };

// Weight on the 0-1000 scale (400 normal, 700 bold), width class 1-9 (5 normal).
struct FontStyle {
    int weight = 400;
    int width = 5;
    FontSlant slant = FontSlant::Upright;
    bool operator==(const FontStyle&) const = default;
};

// One style of a family: its style and fontconfig's name for it (may be empty).
struct FontStyleEntry {
    FontStyle style;
    std::string name;
};

class FontManager {
public:
    // The process's fontconfig configuration (the system's fonts).
    static std::shared_ptr<FontManager> makeDefault();
    // A configuration of its own, read from a fontconfig file; null when it does not load.
    static std::shared_ptr<FontManager> fromConfigFile(const std::string& path);

    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // The family of every scalable face, in fontconfig's order, each once: a
    // face's first family name (fontconfig's family), never the other names
    // it carries ("DejaVu Sans Condensed" is a style of "DejaVu Sans").
    std::vector<std::string> familyNames() const;
    // The other family names the faces carry that are no face's first, each
    // once, with the family of the first face that carries it: the families
    // a listing of every name would have offered besides.
    struct OtherFamilyName {
        std::string name;
        std::string family;
    };
    std::vector<OtherFamilyName> otherFamilyNames() const;
    // The family's styles, each once however many files hold it: first the one
    // the regular style matches, then the others in fontconfig's order; empty
    // for an unknown family.
    std::vector<FontStyleEntry> styleSet(std::string_view family) const;
    // The family's face closest to the style, by fontconfig's rules; null when
    // no face has the family or that face has no outlines to shape. A generic
    // name ("sans-serif") goes through the configuration's aliases.
    TypefacePtr matchFamilyStyle(std::string_view family, const FontStyle& style) const;

private:
    struct Config;
    explicit FontManager(std::unique_ptr<Config> config);
    std::unique_ptr<Config> m_config;
};

} // namespace gfx
