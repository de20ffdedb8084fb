#pragma once
// One package's download: the update check, the question in between (the
// consumer's next pull), the package request and the install. The font and
// the samples-and-shapes services differ only in their CraftingPackageKind.
#include "editor/packages/CraftingDownloaderStage.h"
#include "editor/packages/PackageServiceContext.h"

#include <QString>

#include <functional>
#include <optional>

namespace editor {

struct CraftingPackageKind {
    QString folderName;     // under the local data folder
    QString versionKey;     // preference holding the installed version
    QString checkPath;      // update-check path on the download host
    QString qaCheckPath;    // the same with the download QA switch on
    QString listFileName;
    bool listFileByEnding;  // the lower-cased name ends with it, else equals it
};

class CraftingPackageDownloader {
public:
    // Creates the folder. onExtract runs before and after each unpacking.
    CraftingPackageDownloader(PackageServiceContext context, CraftingPackageKind kind,
                              std::function<void()> onExtract = {});

    const QString& Folder() const { return m_folder; }
    CraftingDownloaderStages DownloadAndUpdate() const;

    QString FormUrlForDownloadCheck(const std::optional<QString>& storedVersion) const;
    std::optional<QString> GetPrefsFontVersion() const;
    void StorePrefsFontVersion(const QString& version) const;
    void ClearPrefsFontVersion() const;
    bool IsListFile(const QString& fileName) const;

    // The tester preference: "&mode=dev" on update checks.
    static constexpr const char* TesterPreferenceKey = "language_dev_default_display";

private:
    static CraftingDownloaderStages Run(CraftingPackageDownloader self);

    PackageServiceContext m_context;
    CraftingPackageKind m_kind;
    std::function<void()> m_onExtract;
    QString m_folder;
};

} // namespace editor
