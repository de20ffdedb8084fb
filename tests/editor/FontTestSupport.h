#pragma once
// What the lettering font tests add to the font fixtures: an installed-fonts
// folder with its list file, in a local data folder of its own.
#include "../support/FontFixtures.h"
#include "editor/packages/CraftingFontDownloaderService.h"
#include "shell/preferences/SettingsPreferences.h"

namespace {

// A local data folder whose "installed-fonts" the test fills.
struct InstalledFontFolder {
    QTemporaryDir dir;
    std::shared_ptr<editor::CraftingFontDownloaderService> downloader = [this] {
        editor::PackageServiceContext context;
        context.preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        context.localDataFolder = dir.filePath(QStringLiteral("local"));
        return std::make_shared<editor::CraftingFontDownloaderService>(context);
    }();
    QString folder = downloader->CraftingFontLocation();

    void Copy(const QString& source, const QString& name) { WriteBytes(QDir(folder).filePath(name), ReadBytes(source)); }
    void List(const QByteArray& json) { WriteBytes(QDir(folder).filePath(QStringLiteral("font-style-list.json")), json); }
};

} // namespace
