#include "editor/catalogue/CraftingMaterialColorSettings.h"

#include "editor/catalogue/CraftingMatItem.h"

namespace editor {
namespace {

constexpr float k12Inches = 304.8f;
constexpr float k24Inches = 609.6f;

} // namespace

CraftingMaterialColorSettings::CraftingMaterialColorSettings(QString materialSize)
    : CraftingMat(QString::fromLatin1(CraftingMatItem::keyMat12InchBy12Inch)), MaterialSize(std::move(materialSize)) {}

bool CraftingMaterialColorSettings::MaterialFitsInCraftingMat(const CraftingMatItem* mat,
                                                              cutter::CraftingMachineSize machineSize) const {
    const float width = MaterialSizeWidthInMm;
    if (!mat || mat->IsNoMat()) {
        // Without a mat only the width is limited, by what the machine feeds.
        if (width > k24Inches)
            return false;
        return width <= k12Inches || machineSize == cutter::CraftingMachineSize::_24inch;
    }
    return width <= mat->WidthInMm() && MaterialSizeHeightInMm <= mat->HeightInMm();
}

} // namespace editor
