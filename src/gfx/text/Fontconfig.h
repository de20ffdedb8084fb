#pragma once
// What the fontconfig users of gfx share: owning pointers and one match step.
#include "gfx/text/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gfx::text::fc {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

inline const FcChar8* fcString(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// "sans-serif", "serif", "monospace" and the other names that stand for a kind of face.
bool isGenericFamily(const std::string& family);

// The best scalable match for a pattern that names `family` (the configuration's
// substitutions applied). With requireFamily, none unless the match really has
// that family, or the family is a generic name: fontconfig otherwise falls back
// to any font. A null config is the process's current one.
std::optional<FontFile> matchPattern(FcConfig* config, FcPattern* pattern, const std::string& family,
                                     bool requireFamily);

} // namespace gfx::text::fc
