#pragma once
#include "editor/packages/CraftingDownloaderStage.h"
#include "editor/packages/CraftingSampleOrShapeItem.h"

#include <QString>

#include <vector>

namespace editor {

// The samples-and-shapes package in "samples" and its list file.
class ICraftingSamplesOrShapesService {
public:
    virtual ~ICraftingSamplesOrShapesService() = default;
    virtual QString FolderPath() const = 0;
    virtual CraftingDownloaderStages DownloadAndUpdate() = 0;
    // Samples and shapes in list order. Throws std::runtime_error for a list
    // file that does not parse and std::domain_error (not supported) for an
    // entry of an unknown type.
    virtual std::vector<CraftingSampleOrShapeItem> EnumerateItems() = 0;
};

} // namespace editor
