#include "editor/lettering/InstalledStyleItem.h"

#include "shell/json/JsonRules.h"

namespace editor {

namespace {

std::optional<std::string> member(const nlohmann::json& record, std::string_view name) {
    const std::optional<QString> text = shell::JsonRules::Text(record, name);
    if (!text) return std::nullopt;
    return text->toStdString();
}

} // namespace

InstalledStyleItem::InstalledStyleItem(nlohmann::json record)
    : m_record(std::move(record)),
      m_filename(member(m_record, "filename")),
      m_style(member(m_record, "style")),
      m_styleNameKey(member(m_record, "style_name_key")) {}

} // namespace editor
