#pragma once
#include "editor/packages/CraftingPackageDownloader.h"
#include "editor/packages/ICraftingFontDownloaderService.h"

namespace editor {

class CraftingFontDownloaderService : public ICraftingFontDownloaderService {
public:
    explicit CraftingFontDownloaderService(PackageServiceContext context);

    QString CraftingFontLocation() const override { return m_downloader.Folder(); }
    CraftingDownloaderStages DownloadAndUpdate() override { return m_downloader.DownloadAndUpdate(); }

    static CraftingPackageKind Kind();

private:
    CraftingPackageDownloader m_downloader;
};

} // namespace editor
