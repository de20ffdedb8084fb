#pragma once
// The materials and pens the cutter can work with. Each call reads the
// catalogue anew; an unreadable catalogue gives an empty list, never an error.
#include "editor/catalogue/CraftingMaterialSettings.h"
#include "editor/catalogue/CraftingPenTypeSetting.h"

#include <vector>

namespace editor {

class ICraftingMaterialsService {
public:
    virtual ~ICraftingMaterialsService() = default;
    virtual std::vector<CraftingMaterialSettings> GetCraftingMaterialSettings() const = 0;
    virtual std::vector<CraftingPenTypeSetting> GetCraftingPenTypeSettings() const = 0;
};

} // namespace editor
