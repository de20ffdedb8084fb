#pragma once
// The catalogue read from the remote-configuration values
// "crafting_material_settings" and "crafting_pen_types" (JSON arrays).
#include "editor/catalogue/ICraftingMaterialsService.h"

#include <memory>

namespace shell {
class II18n;
class IRemoteConfig;
} // namespace shell

namespace editor {

class CraftingMaterialsService final : public ICraftingMaterialsService {
public:
    static constexpr const char* MaterialSettingsKey = "crafting_material_settings";
    static constexpr const char* PenTypesKey = "crafting_pen_types";

    // Without a localisation service the entries' names are their text keys.
    CraftingMaterialsService(std::shared_ptr<const shell::IRemoteConfig> remoteConfig,
                             std::shared_ptr<const shell::II18n> i18n);

    std::vector<CraftingMaterialSettings> GetCraftingMaterialSettings() const override;
    std::vector<CraftingPenTypeSetting> GetCraftingPenTypeSettings() const override;

private:
    std::shared_ptr<const shell::IRemoteConfig> m_remoteConfig;
    std::shared_ptr<const shell::II18n> m_i18n;
};

} // namespace editor
