#include "editor/catalogue/MaterialSizeItem.h"

namespace editor {

std::span<const MaterialSizeItem::Preset> MaterialSizeItem::Presets() {
    // Heights and widths in millimetres.
    static constexpr Preset presets[] = {
        {"custom", -1.f, -1.f, "crafting_project_material_size_custom"},
        {"12-inch-by-12-inch", 304.8f, 304.8f, "crafting_project_material_size_12_inch_by_12_inch"},
        {"8-inch-by-8-inch", 203.2f, 203.2f, "crafting_project_material_size_8_inch_by_8_inch"},
        {"6-inch-by-6-inch", 152.4f, 152.4f, "crafting_project_material_size_6_inch_by_6_inch"},
        {"letter-portrait", 279.4f, 215.9f, "crafting_project_material_size_letter_portrait"},
        {"letter-landscape", 215.9f, 279.4f, "crafting_project_material_size_letter_landscape"},
        {"a3-portrait", 420.f, 297.f, "crafting_project_material_size_a3_portrait"},
        {"a3-landscape", 297.f, 420.f, "crafting_project_material_size_a3_landscape"},
        {"a4-portrait", 297.f, 210.f, "crafting_project_material_size_a4_portrait"},
        {"a4-landscape", 210.f, 297.f, "crafting_project_material_size_a4_landscape"},
        {"a5-portrait", 210.f, 148.f, "crafting_project_material_size_a5_portrait"},
        {"a5-landscape", 148.f, 210.f, "crafting_project_material_size_a5_landscape"},
    };
    return presets;
}

MaterialSizeItem::MaterialSizeItem(QString key, float heightInMm, float widthInMm, QString text, QObject* parent)
    : shell::BindableBase(parent), m_key(std::move(key)), m_heightInMm(heightInMm), m_widthInMm(widthInMm),
      m_text(std::move(text)) {}

void MaterialSizeItem::SetHeightInMm(float value) {
    SetProperty(m_heightInMm, value, &MaterialSizeItem::HeightInMmChanged);
}

void MaterialSizeItem::SetWidthInMm(float value) { SetProperty(m_widthInMm, value, &MaterialSizeItem::WidthInMmChanged); }

void MaterialSizeItem::SetText(const QString& value) { SetProperty(m_text, value, &MaterialSizeItem::TextChanged); }

} // namespace editor
