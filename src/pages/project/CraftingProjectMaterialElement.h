#pragma once
// The entry type of the project page's material list; it adds nothing to the
// item but names what the material cell shows.
#include "pages/project/CraftingProjectMaterialItem.h"

namespace editor {

class CraftingProjectMaterialElement : public CraftingProjectMaterialItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the project page's view model")
public:
    using CraftingProjectMaterialItem::CraftingProjectMaterialItem;
};

} // namespace editor
