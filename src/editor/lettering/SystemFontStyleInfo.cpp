#include "editor/lettering/SystemFontStyleInfo.h"

#include <array>
#include <charconv>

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

// The width classes' names; the normal width (5) is not named.
const char* widthName(int width) {
    static constexpr std::array<const char*, 9> names{"Ultra Condensed", "Extra Condensed", "Condensed",
                                                      "Semi Condensed",  "",                "Semi Expanded",
                                                      "Expanded",        "Extra Expanded",  "Ultra Expanded"};
    return names[std::size_t(width - 1)];
}

// A whole decimal number and nothing else.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<gfx::FontStyle> styleOfKey(std::string_view key) {
    static constexpr std::string_view widthPart = "width=", weightPart = ", weight=", slantPart = ", slant=";
    const std::size_t weightAt = key.find(weightPart);
    const std::size_t slantAt = key.find(slantPart);
    if (!key.starts_with(widthPart) || weightAt == std::string_view::npos || slantAt == std::string_view::npos ||
        slantAt < weightAt)
        return std::nullopt;
    const std::optional<int> width = wholeNumber(key.substr(widthPart.size(), weightAt - widthPart.size()));
    const std::string_view weightText = key.substr(weightAt + weightPart.size(), slantAt - weightAt - weightPart.size());
    const std::optional<int> weight = wholeNumber(weightText);
    const std::string_view slant = key.substr(slantAt + slantPart.size());
    if (!width || *width < 1 || *width > 9 || !weight || *weight < 0 || *weight > 1000)
        return std::nullopt;
    gfx::FontStyle style;
    style.width = *width;
    // A weight between the named ones takes the nearest name.
    style.weight = (*weight + 50) / 100 * 100;
    if (slant == "Italic")
        style.slant = gfx::FontSlant::Italic;
    else if (slant == "Oblique")
        style.slant = gfx::FontSlant::Oblique;
    else if (slant != "Upright")
        return std::nullopt;
    return style;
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

std::optional<std::string> SystemFontStyleInfo::StoredStyleName(std::string_view key) {
    const std::optional<gfx::FontStyle> style = styleOfKey(key);
    if (!style)
        return std::nullopt;
    const std::string width = widthName(style->width);
    const std::string rest = InterpolateStyleName(*style);
    return width.empty() ? rest : width + " " + rest;
}

} // namespace editor
