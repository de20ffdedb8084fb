#pragma once
// One style of a system font: fontconfig's style and its name for it. Its style
// key ("width=5, weight=700, slant=Italic") is what lettering elements store.
#include "document/ICraftingFontStyleInfo.h"
#include "gfx/FontManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace editor {

class SystemFontStyleInfo final : public document::ICraftingFontStyleInfo {
public:
    SystemFontStyleInfo(gfx::FontStyle style, std::string styleSetName);

    std::optional<std::string> StyleName() const override { return m_styleName; }
    std::optional<std::string> SystemSkiaFontStyleSet() const override { return m_key; }
    std::optional<std::string> InstalledFontStyleNameKey() const override { return std::nullopt; }
    std::optional<std::string> ActiveFontStyle() const override { return m_key; }

    const gfx::FontStyle& FontStyle() const { return m_style; }
    const std::string& FontKey() const { return m_key; }

    static std::string FontStyleKeyFromStyle(const gfx::FontStyle& style);
    // "Bold Italic", "Normal", "Normal Oblique": the weight's name and the slant; never the width.
    static std::string InterpolateStyleName(const gfx::FontStyle& style);
    // The style a key of FontStyleKeyFromStyle's form names, as a person reads it
    // ("Condensed Bold Italic"): for a style this machine lacks. None for another form.
    static std::optional<std::string> StoredStyleName(std::string_view key);

private:
    gfx::FontStyle m_style;
    std::string m_key;
    std::string m_styleName;
};

} // namespace editor
