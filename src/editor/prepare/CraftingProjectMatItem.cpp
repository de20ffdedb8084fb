#include "CraftingProjectMatItem.h"

namespace editor {

CraftingProjectMatItem::CraftingProjectMatItem(const QString& key, float height, float width, const QString& matIcon,
                                               const QString& matImage, const QString& text,
                                               const QString& metricText, QObject* parent)
    : BindableBase(parent),
      m_craftingMat(key, height, width, matIcon, matImage, text),
      m_matIcon(matIcon),
      m_text(text),
      m_metricText(metricText) {}

bool CraftingProjectMatItem::FitsMachineSize(cutter::CraftingMachineSize machineSize) const {
    const float width = m_craftingMat.WidthInMm();
    switch (machineSize) {
    case cutter::CraftingMachineSize::unknown:
        return true;
    case cutter::CraftingMachineSize::_12inch:
        return width <= 304.8f;
    case cutter::CraftingMachineSize::_24inch:
        return width <= 609.6f;
    default:
        return false;
    }
}

} // namespace editor
