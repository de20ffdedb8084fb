#include "editor/lettering/SystemFontStyleInfo.h"

#include <array>

namespace editor {

namespace {

const char* slantName(gfx::FontSlant slant) {
    switch (slant) {
    case gfx::FontSlant::Italic: return "Italic";
    case gfx::FontSlant::Oblique: return "Oblique";
    case gfx::FontSlant::Upright: break;
    }
    return "Upright";
}

const char* weightName(int weight) {
    static constexpr std::array<const char*, 11> names{"Invisible",  "Thin", "Extra Light", "Light",
                                                       "Normal",     "Medium", "Semi Bold", "Bold",
                                                       "Extra Bold", "Black", "Extra Black"};
    if (weight < 0 || weight > 1000 || weight % 100 != 0) return "Normal";
    return names[std::size_t(weight / 100)];
}

} // namespace

SystemFontStyleInfo::SystemFontStyleInfo(gfx::FontStyle style, std::string styleSetName)
    : m_style(style),
      m_key(FontStyleKeyFromStyle(style)),
      m_styleName(styleSetName.empty() ? InterpolateStyleName(style) : std::move(styleSetName)) {}

std::string SystemFontStyleInfo::FontStyleKeyFromStyle(const gfx::FontStyle& style) {
    return "width=" + std::to_string(style.width) + ", weight=" + std::to_string(style.weight) +
           ", slant=" + slantName(style.slant);
}

std::string SystemFontStyleInfo::InterpolateStyleName(const gfx::FontStyle& style) {
    std::string name = weightName(style.weight);
    if (style.slant != gfx::FontSlant::Upright) name += std::string(" ") + slantName(style.slant);
    return name;
}

} // namespace editor
