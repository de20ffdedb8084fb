#include "editor/packages/CraftingFontDownloaderService.h"

#include "shell/preferences/PreferencesKeys.h"

namespace editor {

CraftingPackageKind CraftingFontDownloaderService::Kind() {
    return {QStringLiteral("installed-fonts"), QString::fromLatin1(shell::PreferencesKeys::CraftingFontVersion),
            QStringLiteral("/updatecheck/cfonts/"), QStringLiteral("/qa/updatecheck/cfonts/"),
            QStringLiteral("font-style-list.json"), false};
}

CraftingFontDownloaderService::CraftingFontDownloaderService(PackageServiceContext context)
    : m_downloader(std::move(context), Kind()) {}

} // namespace editor
