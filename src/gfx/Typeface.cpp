#include "gfx/Typeface.h"

#include "gfx/text/FreeTypeLibrary.h"
#include "gfx/text/SystemFonts.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace gfx {

namespace FreeTypeLibrary = text::FreeTypeLibrary;

struct Typeface::Face {
    FT_Face face = nullptr;
    ~Face() { FreeTypeLibrary::closeFace(face); }
};

namespace {

// Fonts larger than this are refused rather than read whole into memory.
constexpr std::streamoff kMaxFontFileBytes = 512LL * 1024 * 1024;
// Glyphs are loaded in font units, so no size state lives in the face and the
// outline is scaled exactly in float afterwards.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxFontFileBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

// Ascent/descent/line gap in font units, y down. Faces that ask for their
// typographic metrics (OS/2 USE_TYPO_METRICS) get them; others FreeType's
// (hhea, or OS/2 when hhea is empty).
FontMetrics unitMetrics(FT_Face face) {
    float ascender = face->ascender;
    float descender = face->descender;
    float height = face->height;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    constexpr FT_UShort kUseTypoMetrics = 1u << 7;
    if (os2 && os2->version != 0xFFFF && (os2->fsSelection & kUseTypoMetrics)) {
        ascender = os2->sTypoAscender;
        descender = os2->sTypoDescender;
        height = static_cast<float>(os2->sTypoAscender - os2->sTypoDescender + os2->sTypoLineGap);
    }
    return {-ascender, -descender, std::max(0.0f, height - (ascender - descender))};
}

// Builds a y-down path from FreeType's outline walk. The move of a contour is
// held back until it has a segment, so lone points give no contour.
struct OutlineSink {
    Path path;
    float scale = 1;
    Point pendingMove;
    bool contourOpen = false;
    bool hasMove = false;

    Point map(const FT_Vector* v) const {
        return {static_cast<float>(v->x) * scale, -static_cast<float>(v->y) * scale};
    }
    void closeContour() {
        if (contourOpen)
            path.close();
        contourOpen = false;
    }
    void startSegment() {
        if (!contourOpen && hasMove) {
            path.moveTo(pendingMove);
            contourOpen = true;
        }
    }

    static OutlineSink& of(void* user) { return *static_cast<OutlineSink*>(user); }
    static int moveTo(const FT_Vector* to, void* user) {
        auto& s = of(user);
        s.closeContour();
        s.pendingMove = s.map(to);
        s.hasMove = true;
        return 0;
    }
    static int lineTo(const FT_Vector* to, void* user) {
        auto& s = of(user);
        s.startSegment();
        s.path.lineTo(s.map(to));
        return 0;
    }
    static int quadTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto& s = of(user);
        s.startSegment();
        s.path.quadTo(s.map(control), s.map(to));
        return 0;
    }
    static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto& s = of(user);
        s.startSegment();
        s.path.cubicTo(s.map(c1), s.map(c2), s.map(to));
        return 0;
    }
};

// fontconfig answers the same few files again and again: share their typefaces.
TypefacePtr cachedSystemTypeface(const text::FontFile& file, TypefacePtr (*load)(const text::FontFile&)) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::weak_ptr<const Typeface>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[{file.path, file.faceIndex}];
    if (TypefacePtr existing = slot.lock())
        return existing;
    TypefacePtr loaded = load(file);
    slot = loaded;
    return loaded;
}

TypefacePtr loadSystemFont(std::optional<text::FontFile> file) {
    if (!file)
        return nullptr;
    return cachedSystemTypeface(*file, [](const text::FontFile& f) { return Typeface::fromFile(f.path, f.faceIndex); });
}

} // namespace

Typeface::Typeface(std::vector<std::uint8_t> data, int faceIndex, std::unique_ptr<Face> face)
    : m_data(std::move(data)), m_faceIndex(faceIndex), m_face(std::move(face)) {
    FT_Face f = m_face->face;
    m_familyName = f->family_name ? f->family_name : "";
    m_styleName = f->style_name ? f->style_name : "";
    m_unitsPerEm = f->units_per_EM;
    m_glyphCount = static_cast<int>(f->num_glyphs);
    m_unitMetrics = unitMetrics(f);
}

Typeface::~Typeface() = default;

TypefacePtr Typeface::create(std::vector<std::uint8_t> bytes, int faceIndex) {
    auto face = std::make_unique<Face>();
    // The vector's buffer does not move when the vector itself is moved.
    face->face = FreeTypeLibrary::openFace(bytes.data(), bytes.size(), faceIndex);
    if (!face->face)
        return nullptr;
    // Outlines and metrics need a scalable face with a sane em.
    if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0)
        return nullptr;
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return TypefacePtr(new Typeface(std::move(bytes), faceIndex, std::move(face)));
}

TypefacePtr Typeface::fromFile(const std::string& path, int faceIndex) {
    auto bytes = readFile(path);
    if (!bytes)
        return nullptr;
    return create(std::move(*bytes), faceIndex);
}

TypefacePtr Typeface::fromBytes(std::vector<std::uint8_t> bytes, int faceIndex) {
    return create(std::move(bytes), faceIndex);
}

TypefacePtr Typeface::fromFamily(std::string_view family, std::string_view style) {
    return loadSystemFont(text::SystemFonts::match(family, style, true));
}

TypefacePtr Typeface::makeDefault() {
    return loadSystemFont(text::SystemFonts::match("sans-serif", {}, false));
}

FontMetrics Typeface::metrics(float size) const {
    const float scale = size / static_cast<float>(m_unitsPerEm);
    return {m_unitMetrics.ascent * scale, m_unitMetrics.descent * scale, m_unitMetrics.leading * scale};
}

std::uint16_t Typeface::glyphForChar(char32_t codePoint) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::uint16_t>(FT_Get_Char_Index(m_face->face, codePoint));
}

float Typeface::glyphAdvance(std::uint16_t glyph, float size) const {
    std::lock_guard lock(m_mutex);
    FT_Face f = m_face->face;
    if (glyph >= f->num_glyphs || FT_Load_Glyph(f, glyph, kLoadFlags) != 0)
        return 0;
    return static_cast<float>(f->glyph->advance.x) * size / static_cast<float>(m_unitsPerEm);
}

std::optional<Path> Typeface::glyphPath(std::uint16_t glyph, float size) const {
    std::lock_guard lock(m_mutex);
    FT_Face f = m_face->face;
    if (glyph >= f->num_glyphs || FT_Load_Glyph(f, glyph, kLoadFlags) != 0)
        return std::nullopt;
    if (f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return std::nullopt;

    OutlineSink sink;
    sink.scale = size / static_cast<float>(m_unitsPerEm);
    static const FT_Outline_Funcs funcs{&OutlineSink::moveTo, &OutlineSink::lineTo, &OutlineSink::quadTo,
                                        &OutlineSink::cubicTo, 0, 0};
    if (FT_Outline_Decompose(&f->glyph->outline, &funcs, &sink) != 0)
        return std::nullopt;
    sink.closeContour();
    return std::move(sink.path);
}

bool Typeface::hasShapableOutlines() const {
    std::lock_guard lock(m_mutex);
    FT_Face f = m_face->face;
    const auto has = [f](std::uint32_t tag) {
        FT_ULong length = 0;
        return FT_Load_Sfnt_Table(f, tag, 0, nullptr, &length) == 0 && length > 0;
    };
    return FT_IS_SFNT(f) && has(tableTag("cmap")) &&
           (has(tableTag("glyf")) || has(tableTag("CFF ")) || has(tableTag("CFF2")));
}

std::optional<std::vector<std::uint8_t>> Typeface::table(std::uint32_t tag) const {
    std::lock_guard lock(m_mutex);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(m_face->face, tag, 0, nullptr, &length) != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(length);
    if (length > 0 && FT_Load_Sfnt_Table(m_face->face, tag, 0, bytes.data(), &length) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace gfx
