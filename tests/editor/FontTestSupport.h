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

// count families, each a copy of a small face under a name of its own
// ("Bench Font <n>"), in the folder's configuration.
inline void CraftFamilies(SystemFontFolder& system, int count) {
    const QString base = kVendoredFonts + QStringLiteral("PoppinsLatinRegular.ttf");
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Bench Font %1").arg(i);
        system.Crafted(QStringLiteral("face-%1.ttf").arg(i),
                       NameTable(FaceNames(name, QStringLiteral("bench-%1").arg(i), name)), base);
    }
}

} // namespace
