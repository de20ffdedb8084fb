#pragma once
// One style of a crafting font. Each text may be absent; the lettering helper
// matches a lettering's style key against ActiveFontStyle.
#include <optional>
#include <string>

namespace document {

class ICraftingFontStyleInfo {
public:
    virtual ~ICraftingFontStyleInfo() = default;

    virtual std::optional<std::string> StyleName() const = 0;
    virtual std::optional<std::string> SystemSkiaFontStyleSet() const = 0;
    virtual std::optional<std::string> InstalledFontStyleNameKey() const = 0;
    virtual std::optional<std::string> ActiveFontStyle() const = 0;
};

} // namespace document
