#pragma once
// One style of an installed font: a record of "font-style-list.json".
#include "document/ICraftingFontStyleInfo.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace editor {

class InstalledStyleItem final : public document::ICraftingFontStyleInfo {
public:
    explicit InstalledStyleItem(nlohmann::json record);

    std::optional<std::string> StyleName() const override { return m_style; }
    std::optional<std::string> SystemSkiaFontStyleSet() const override { return std::nullopt; }
    std::optional<std::string> InstalledFontStyleNameKey() const override { return m_styleNameKey; }
    std::optional<std::string> ActiveFontStyle() const override { return m_styleNameKey; }

    const nlohmann::json& JsonItem() const { return m_record; }
    // The record's "filename", relative to the installed-fonts folder.
    const std::optional<std::string>& filename() const { return m_filename; }

private:
    nlohmann::json m_record;
    std::optional<std::string> m_filename;
    std::optional<std::string> m_style;
    std::optional<std::string> m_styleNameKey;
};

} // namespace editor
