#include "pages/project/CraftingProjectMaterialItem.h"

#include "shell/theme/AppColors.h"

namespace editor {
namespace {

using Signal = void (CraftingProjectMaterialItem::*)();
constexpr Signal kIconSignals[CraftingProjectMaterialItem::IconSlots] = {
    &CraftingProjectMaterialItem::IconTopLeftChanged,      &CraftingProjectMaterialItem::IconTopMiddleChanged,
    &CraftingProjectMaterialItem::IconTopRightChanged,     &CraftingProjectMaterialItem::IconCenterLeftChanged,
    &CraftingProjectMaterialItem::IconCenterMiddleChanged, &CraftingProjectMaterialItem::IconCenterRightChanged,
    &CraftingProjectMaterialItem::IconBottomLeftChanged,   &CraftingProjectMaterialItem::IconBottomMiddleChanged,
    &CraftingProjectMaterialItem::IconBottomRightChanged,
};

} // namespace

CraftingProjectMaterialItem::CraftingProjectMaterialItem(QObject* parent)
    : BindableBase(parent),
      m_materialIconColor(shell::AppColors::GetColor(QStringLiteral("EmbroideryMenuButtonActiveIconColor"))) {}

void CraftingProjectMaterialItem::SetIcon(int index, const QString& icon) {
    if (index < 0 || index >= IconSlots)
        return;
    SetIconSlot(index, icon);
}

const QString& CraftingProjectMaterialItem::Icon(int index) const {
    static const QString none;
    return index < 0 || index >= IconSlots ? none : m_icons[index];
}

void CraftingProjectMaterialItem::SetIconSlot(int index, const QString& value) {
    SetProperty(m_icons[index], value, kIconSignals[index]);
}

} // namespace editor
