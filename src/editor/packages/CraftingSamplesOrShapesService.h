#pragma once
#include "editor/packages/CraftingPackageDownloader.h"
#include "editor/packages/ICraftingSamplesOrShapesService.h"

#include <QMutex>

#include <memory>
#include <optional>

namespace editor {

// One entry of "shapes-samples-list.json".
struct SampleJsonItem {
    enum class SampleType { sample = 0, shape = 1 };
    QString sample_filename;
    int type = 0; // SampleType, or an unknown value that fails the enumeration
    QString name;
    std::optional<QStringList> shape_paths_data;
};

class CraftingSamplesOrShapesService : public ICraftingSamplesOrShapesService {
public:
    explicit CraftingSamplesOrShapesService(PackageServiceContext context);

    QString FolderPath() const override { return m_downloader.Folder(); }
    CraftingDownloaderStages DownloadAndUpdate() override { return m_downloader.DownloadAndUpdate(); }
    std::vector<CraftingSampleOrShapeItem> EnumerateItems() override;

    static CraftingPackageKind Kind();
    static constexpr const char* ListFileName = "shapes-samples-list.json";
    // A list file is small; a larger one is refused rather than parsed.
    static constexpr qint64 MaxListFileBytes = 8 * 1024 * 1024;

    // Throws std::runtime_error when the text is not a list of entries.
    static std::vector<SampleJsonItem> ParseList(const QByteArray& text);

private:
    struct Cache {
        QMutex mutex;
        std::optional<std::vector<SampleJsonItem>> _cachedItems;
        quint64 generation = 0; // counts unpackings
    };

    std::vector<SampleJsonItem> ReadList();

    std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
    CraftingPackageDownloader m_downloader;
};

} // namespace editor
