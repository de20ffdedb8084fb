#include "editor/catalogue/MaterialSizeItem.h"

namespace editor {

MaterialSizeItem::MaterialSizeItem(QString key, float heightInMm, float widthInMm, QString text, QObject* parent)
    : shell::BindableBase(parent), m_key(std::move(key)), m_heightInMm(heightInMm), m_widthInMm(widthInMm),
      m_text(std::move(text)) {}

void MaterialSizeItem::SetHeightInMm(float value) {
    SetProperty(m_heightInMm, value, &MaterialSizeItem::HeightInMmChanged);
}

void MaterialSizeItem::SetWidthInMm(float value) { SetProperty(m_widthInMm, value, &MaterialSizeItem::WidthInMmChanged); }

void MaterialSizeItem::SetText(const QString& value) { SetProperty(m_text, value, &MaterialSizeItem::TextChanged); }

} // namespace editor
