#include "editor/packages/CraftingFontDownloaderService.h"

namespace editor {

CraftingPackageKind CraftingFontDownloaderService::Kind() {
    return {QStringLiteral("installed-fonts"), QStringLiteral("crafting-font-version"),
            QStringLiteral("/updatecheck/cfonts/"), QStringLiteral("/qa/updatecheck/cfonts/"),
            QStringLiteral("font-style-list.json"), false};
}

CraftingFontDownloaderService::CraftingFontDownloaderService(PackageServiceContext context)
    : m_downloader(std::move(context), Kind()) {}

} // namespace editor
