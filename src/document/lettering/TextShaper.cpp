#include "document/lettering/TextShaper.h"

#include <hb-ot.h>
#include <hb.h>

#include <memory>
#include <stdexcept>

namespace document {

namespace {

struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

} // namespace

TextShaper::TextShaper(gfx::TypefacePtr typeface) : m_typeface(std::move(typeface)) {
    if (!m_typeface) throw std::invalid_argument("typeface");
    const auto data = m_typeface->data();
    // The typeface keeps its bytes alive for as long as this shaper holds it.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data.data()), static_cast<unsigned>(data.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(m_typeface->faceIndex()));
    hb_face_set_index(face, static_cast<unsigned>(m_typeface->faceIndex()));
    hb_face_set_upem(face, static_cast<unsigned>(m_typeface->unitsPerEm()));
    m_font = hb_font_create(face);
    hb_font_set_scale(m_font, FONT_SIZE_SCALE, FONT_SIZE_SCALE);
    hb_ot_font_set_funcs(m_font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

TextShaper::~TextShaper() {
    hb_font_destroy(m_font);
}

TextShaper::Result TextShaper::Shape(std::string_view text, float xOffset, float yOffset, float letterSpacing,
                                     float textSize) const {
    if (text.empty()) return {};
    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    return Shape(buffer.get(), xOffset, yOffset, letterSpacing, textSize);
}

TextShaper::Result TextShaper::Shape(hb_buffer_t* buffer, float xOffset, float yOffset, float letterSpacing,
                                     float textSize) const {
    if (!buffer) throw std::invalid_argument("buffer");
    hb_shape(m_font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

    const float scaleY = textSize * 0.001953125f;
    const float scaleX = scaleY;
    const float spacing = letterSpacing * scaleY;
    Result result;
    result.Codepoints.reserve(count);
    result.Clusters.reserve(count);
    result.Points.reserve(count);
    float x = xOffset;
    float y = yOffset;
    float end = xOffset;
    for (unsigned i = 0; i < count; ++i) {
        result.Codepoints.push_back(infos[i].codepoint);
        result.Clusters.push_back(infos[i].cluster);
        // HarfBuzz y grows upwards, element space downwards.
        result.Points.push_back({x + positions[i].x_offset * scaleX, y - positions[i].y_offset * scaleY});
        end = x + positions[i].x_advance * scaleX;
        x += positions[i].x_advance * scaleX + spacing;
        y += positions[i].y_advance * scaleY;
    }
    result.Width = end - xOffset;
    return result;
}

} // namespace document
