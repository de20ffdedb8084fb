#pragma once
// Named regions inside pages (a RegionHost with a regionName) show one
// registered region view at a time.
#include "shell/navigation/NavigationParameters.h"
#include "shell/navigation/NavigationResult.h"

namespace shell {

class IRegionManager {
public:
    virtual ~IRegionManager() = default;
    virtual NavigationResult RequestNavigate(const QString& regionName, const QString& viewName,
                                             const NavigationParameters& parameters = {}) = 0;
    // Empties the region; false when no such region is shown.
    virtual bool Remove(const QString& regionName) = 0;
};

} // namespace shell
