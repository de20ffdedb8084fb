#pragma once
#include "editor/packages/CraftingDownloaderStage.h"

#include <QString>

namespace editor {

// The crafting font package in "installed-fonts".
class ICraftingFontDownloaderService {
public:
    virtual ~ICraftingFontDownloaderService() = default;
    virtual QString CraftingFontLocation() const = 0;
    virtual CraftingDownloaderStages DownloadAndUpdate() = 0;
};

} // namespace editor
